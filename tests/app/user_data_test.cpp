// The per-user data folder and the welcome setting in its Config.ini.
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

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

// Checks how the per-user folder follows from XDG_CONFIG_HOME and HOME, and how the welcome flag
// is read from and turned off in the Config.ini below it. The functions under test get their
// environment through a reader backed by a map, where an absent name returns false and leaves the
// output untouched. The fixture points XDG_CONFIG_HOME at a temporary folder of its own for each
// test. The tests then put a file, a link or nothing at the expected path, call the functions, and
// compare both the returned flag and what is on disk afterwards.
EnvironmentReader Env(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name, std::string& value) {
    const auto it = values.find(name);
    // Absent and empty are different answers: a name mapped to "" returns true with an empty
    // value, which the empty XDG_CONFIG_HOME case relies on.
    if (it == values.end()) return false;
    value = it->second;
    return true;
  };
}

std::string ReadAll(const fs::path& file) {
  // Binary mode keeps the line endings as stored, so the CRLF case can be compared byte for byte.
  // A missing file yields an empty string, not an error.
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
    // Compared as text, so the trailing slash is part of the expected result; an empty string
    // means that no folder could be determined.
    EXPECT_EQ(GetUserDataFolder(Env(c.env)).string(), c.expected);
  }
}

class WelcomeSetting : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  fs::path Root() const { return fs::path(dir_.path().toStdString()); }
  // The qualified name is needed because this member hides the free function Env inside the
  // fixture.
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
    // The temporary stream is closed at the end of this statement, so the contents are on disk
    // before the flag is read. Truncating drops the previous case's text.
    std::ofstream(ConfigFile(), std::ios::binary | std::ios::trunc) << c.contents;
    EXPECT_EQ(ReadWelcomeFlag(Env()), c.expected) << c.contents;
    // The program never writes the key itself.
    EXPECT_EQ(ReadAll(ConfigFile()), c.contents);
  }
}

TEST_F(WelcomeSetting, MissingFolderTreeIsCreatedWithTheKeySet) {
  ASSERT_FALSE(fs::exists(Root() / "Quorvan Corporation"));
  // A missing file counts as "show", unlike an existing file without the key, which reads as
  // false.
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

TEST_F(WelcomeSetting, TurningOffKeepsTheOtherEntries) {
  struct Case {
    const char* what;
    std::optional<std::string> before;  // no file at all when empty
  };
  const Case cases[] = {
      {"no folder yet", std::nullopt},
      {"key set", "[Config]\nIsNeedShowWelcomDialog=1\n"},
      {"other entries around it", "[Other]\nA=1\n[Config]\nB=2\nIsNeedShowWelcomDialog=1\nC=3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left a Config.ini with the flag off, so the tree is removed to give each
    // case its own starting state.
    fs::remove_all(Root() / "Quorvan Corporation");
    if (c.before) {
      fs::create_directories(ConfigFile().parent_path());
      std::ofstream(ConfigFile(), std::ios::binary) << *c.before;
    }
    ASSERT_TRUE(TurnOffWelcomeFlag(Env()));
    // In the first case this also shows that a file was written, since a missing one would read as
    // true.
    EXPECT_FALSE(ReadWelcomeFlag(Env()));
    const std::string after = ReadAll(ConfigFile());
    for (const char* kept : {"A=1", "B=2", "C=3"}) {
      // Looks only for entries the case started with: the first two cases have none, the third has
      // all three.
      if (c.before && c.before->find(kept) != std::string::npos) {
        EXPECT_NE(after.find(kept), std::string::npos) << kept << " lost:\n" << after;
      }
    }
  }
}

// Warnings logged while an object of this class lives.
class WarningLog {
 public:
  WarningLog() {
    lines_.clear();
    previous_ =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
          if (type == QtWarningMsg) lines_ << text;
        });
  }
  ~WarningLog() { qInstallMessageHandler(previous_); }
  const QStringList& Lines() const { return lines_; }

 private:
  // Static because a Qt message handler is a plain function pointer, so the lambda cannot capture
  // the object. The list is therefore shared, and each constructor empties it.
  static inline QStringList lines_;
  QtMessageHandler previous_ = nullptr;
};

TEST_F(WelcomeSetting, ConfigFileThatIsALinkIsLeftAloneAndLogged) {
  const fs::path profile = Root() / "profile";
  std::ofstream(profile, std::ios::binary) << "export EDITOR=vi\n";
  fs::create_directories(ConfigFile().parent_path());
  fs::create_symlink(profile, ConfigFile());

  WarningLog log;
  EXPECT_TRUE(ReadWelcomeFlag(Env()));
  EXPECT_FALSE(TurnOffWelcomeFlag(Env()));
  EXPECT_EQ(ReadAll(profile), "export EDITOR=vi\n");
  EXPECT_TRUE(fs::is_symlink(ConfigFile()));
  // One warning from the read and one from the attempt to turn the flag off.
  ASSERT_EQ(log.Lines().size(), 2) << log.Lines().join('\n').toStdString();
  for (const QString& line : log.Lines()) {
    EXPECT_TRUE(line.contains(QString::fromStdString(ConfigFile().string()) +
                              " is a symbolic link: it is neither read nor written"))
        << line.toStdString();
  }
}

TEST_F(WelcomeSetting, TurningOffFailsWhereNothingCanBeWritten) {
  // With neither variable set there is no folder to write to; the second half covers a folder that
  // is known but blocked by a file.
  EXPECT_FALSE(TurnOffWelcomeFlag(velmora::Env({})));
  std::ofstream(Root() / "Quorvan Corporation") << "in the way";
  EXPECT_FALSE(TurnOffWelcomeFlag(Env()));
}

}  // namespace
}  // namespace velmora
