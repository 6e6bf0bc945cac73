// The per-user data folder and the welcome setting in its Config.ini.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "ui/user_data.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

EnvironmentReader Env(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name, std::string& value) {
    const auto it = values.find(name);
    if (it == values.end()) return false;
    value = it->second;
    return true;
  };
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(UserDataFolder, FromEnvironment) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* expected;
  };
  const Case cases[] = {
      {{{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/u"}}, "/cfg/Quorvan Corporation/Trellisa/"},
      {{{"HOME", "/home/u"}}, "/home/u/.config/Quorvan Corporation/Trellisa/"},
      {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}},
       "/home/u/.config/Quorvan Corporation/Trellisa/"},
      // A relative XDG_CONFIG_HOME is not a valid setting and is ignored.
      {{{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/u"}},
       "/home/u/.config/Quorvan Corporation/Trellisa/"},
      {{{"HOME", "relative"}}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetUserDataFolder(Env(c.env)).string(), c.expected);
  }
}

class WelcomeSetting : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  fs::path Root() const { return fs::path(dir_.path().toStdString()); }
  EnvironmentReader Env() const { return velmora::Env({{"XDG_CONFIG_HOME", Root().string()}}); }
  fs::path ConfigFile() const { return Root() / "Quorvan Corporation" / "Trellisa" / "Config.ini"; }

  QTemporaryDir dir_;
};

TEST_F(WelcomeSetting, ValueOfTheKey) {
  struct Case {
    const char* contents;
    bool expected;
  };
  const Case cases[] = {
      {"[Config]\nIsNeedShowWelcomDialog=1\n", true},
      {"[Config]\r\nIsNeedShowWelcomDialog = 1\r\n", true},
      {"[Config]\nIsNeedShowWelcomDialog=0\n", false},
      {"[Config]\nIsNeedShowWelcomDialog=2\n", false},
      {"[Config]\nIsNeedShowWelcomDialog=\n", false},
      {"[Config]\n", false},
      {"", false},
      {"[Other]\nIsNeedShowWelcomDialog=1\n", false},
  };
  for (const Case& c : cases) {
    fs::create_directories(ConfigFile().parent_path());
    std::ofstream(ConfigFile(), std::ios::binary | std::ios::trunc) << c.contents;
    EXPECT_EQ(ReadWelcomeFlag(Env()), c.expected) << c.contents;
    // The program never writes the key itself.
    EXPECT_EQ(ReadAll(ConfigFile()), c.contents);
  }
}

TEST_F(WelcomeSetting, MissingFolderTreeIsCreatedWithTheKeySet) {
  ASSERT_FALSE(fs::exists(Root() / "Quorvan Corporation"));
  EXPECT_TRUE(ReadWelcomeFlag(Env()));
  ASSERT_TRUE(fs::is_regular_file(ConfigFile()));
  const std::string contents = ReadAll(ConfigFile());
  EXPECT_NE(contents.find("[Config]"), std::string::npos);
  EXPECT_NE(contents.find("IsNeedShowWelcomDialog=1"), std::string::npos);
  // Read again, the created file says the same.
  EXPECT_TRUE(ReadWelcomeFlag(Env()));
}

TEST_F(WelcomeSetting, UncreatableFolderLeavesTheFlagSet) {
  // A file where the folder should be.
  std::ofstream(Root() / "Quorvan Corporation") << "in the way";
  EXPECT_TRUE(ReadWelcomeFlag(Env()));
  EXPECT_FALSE(fs::exists(ConfigFile()));
}

TEST(WelcomeSettingWithoutFolder, NoHomeMeansShow) { EXPECT_TRUE(ReadWelcomeFlag(Env({}))); }

}  // namespace
}  // namespace velmora
