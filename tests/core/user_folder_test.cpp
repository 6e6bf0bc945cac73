/*
 * Checks the functions that look up paths, create folders and read the welcome flag from
 * Config.ini, all on real files. The fixture gives each test a fresh temporary folder and deletes
 * it afterwards, so tests share nothing. Put and Get write and read files byte for byte, which
 * lets a test prove both what was returned and what was left on disk. A flag that cannot be read
 * from a file or stored in one counts as set.
 */
#include "core/user_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace velmora {
namespace {

namespace fs = std::filesystem;

class UserFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so it needs a writable string of its own; the finished
    // name is then stored in dir_.
    std::string pattern = (fs::temp_directory_path() / "velmora-user-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code error;
    // The overload with an error code does not throw, so a failed cleanup does not fail the test.
    fs::remove_all(dir_, error);
  }
  static void Put(const fs::path& path, const std::string& contents) {
    // The stream is a temporary and closes at the end of the statement, so the contents are
    // written before the function returns. Binary mode keeps \r\n unchanged.
    std::ofstream(path, std::ios::binary) << contents;
  }
  static std::string Get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  fs::path dir_;
};

TEST_F(UserFolderTest, PathExistsForFilesAndFolders) {
  Put(dir_ / "file", "x");
  // The link itself exists but its target does not. PathExists follows links and must report
  // false.
  fs::create_symlink(dir_ / "nowhere", dir_ / "dangling");
  EXPECT_TRUE(PathExists(dir_));
  EXPECT_TRUE(PathExists(dir_ / "file"));
  EXPECT_FALSE(PathExists(dir_ / "missing"));
  EXPECT_FALSE(PathExists(dir_ / "file" / "below"));
  EXPECT_FALSE(PathExists(dir_ / "dangling"));
  EXPECT_FALSE(PathExists(fs::path()));
}

TEST_F(UserFolderTest, CreateFolderTreeMakesMissingParents) {
  const fs::path deep = dir_ / "Quorvan Corporation" / "Trellisa";
  EXPECT_TRUE(CreateFolderTree(deep));
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_TRUE(CreateFolderTree(deep)) << "an existing folder counts as success";
  EXPECT_TRUE(CreateFolderTree(dir_ / "a" / "b" / ""));  // trailing separator
  EXPECT_TRUE(fs::is_directory(dir_ / "a" / "b"));
}

TEST_F(UserFolderTest, CreateFolderTreeFailsWhereAFileIsInTheWay) {
  Put(dir_ / "file", "x");
  EXPECT_FALSE(CreateFolderTree(dir_ / "file"));
  EXPECT_FALSE(CreateFolderTree(dir_ / "file" / "sub"));
  EXPECT_FALSE(CreateFolderTree(fs::path()));
}

TEST_F(UserFolderTest, WelcomeSettingFollowsTheKey) {
  struct Case {
    const char* contents;
    bool flag;
  };
  // Section and key are matched without regard to case, spaces around the equals sign are allowed,
  // and a value is read up to its first non-digit: 1abc counts as 1. Anything other than 1 turns
  // the flag off.
  const Case cases[] = {
      {"[Config]\nIsNeedShowWelcomDialog=1\n", true},
      {"[config]\r\nisneedshowwelcomdialog = 1\r\n", true},
      {"[Config]\nIsNeedShowWelcomDialog=1abc\n", true},
      {"[Config]\nIsNeedShowWelcomDialog=0\n", false},
      {"[Config]\nIsNeedShowWelcomDialog=2\n", false},
      {"[Config]\nIsNeedShowWelcomDialog=\n", false},
      {"[Config]\nIsNeedShowWelcomDialog=yes\n", false},
      {"[Config]\n", false},  // missing key reads as -1
      {"", false},
  };
  const fs::path file = dir_ / "Config.ini";
  for (const auto& c : cases) {
    Put(file, c.contents);
    EXPECT_EQ(ReadWelcomeSetting(dir_), c.flag) << c.contents;
    EXPECT_EQ(Get(file), c.contents) << "an existing file is never rewritten";
  }
}

TEST_F(UserFolderTest, MissingFolderAndFileAreCreatedWithTheKeySet) {
  const fs::path folder =
      dir_ / "Quorvan Corporation" / "Trellisa" / "";  // with a trailing separator
  EXPECT_TRUE(ReadWelcomeSetting(folder));
  // Fixes the created file to the byte, including line ends and the spelling of the key.
  EXPECT_EQ(Get(folder / "Config.ini"), "[Config]\nIsNeedShowWelcomDialog=1\n");
  EXPECT_TRUE(ReadWelcomeSetting(folder)) << "the created file reads back as 1";
}

TEST_F(UserFolderTest, UncreatableFolderOrFileLeavesTheFlagSet) {
  Put(dir_ / "file", "x");
  EXPECT_TRUE(ReadWelcomeSetting(dir_ / "file" / "Trellisa"));  // folder cannot be created
  EXPECT_TRUE(ReadWelcomeSetting(dir_ / "file"));               // a file where the folder should be
  EXPECT_EQ(Get(dir_ / "file"), "x");
  // The blocking file is still the single entry, so the failed attempts left nothing behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

#ifndef _WIN32
// A link in place of Config.ini (to the shell profile, to someone else's
// file, to nowhere) is neither read nor written: the welcome step shows.
TEST_F(UserFolderTest, ConfigFileThatIsALinkIsLeftAlone) {
  struct Case {
    const char* what;
    const char* target;
    const char* contents;  // nullptr: the target does not exist
  };
  const Case cases[] = {
      {"the shell profile", "profile", "export PATH=$PATH:~/bin\n"},
      {"a settings file turned off", "other.ini", "[Config]\nIsNeedShowWelcomDialog=0\n"},
      {"nowhere", "missing", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir_ / c.what;
    fs::create_directory(folder);
    // The target lies beside the folder, not in it, so the count of entries below sees just the
    // link.
    const fs::path target = dir_ / (std::string(c.what) + "-" + c.target);
    if (c.contents != nullptr) Put(target, c.contents);
    fs::create_symlink(target, folder / "Config.ini");

    EXPECT_TRUE(ConfigFileIsLink(folder));
    EXPECT_TRUE(ReadWelcomeSetting(folder));
    // Turning the setting off reports failure instead of writing through the link or replacing it.
    EXPECT_FALSE(TurnOffWelcomeSetting(folder));
    EXPECT_TRUE(fs::is_symlink(folder / "Config.ini"));
    if (c.contents != nullptr) {
      EXPECT_EQ(Get(target), c.contents);
    } else {
      // Writing through the dangling link would have created its target.
      EXPECT_FALSE(fs::exists(target));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  }
  // A folder with no Config.ini at all is not mistaken for one with a link.
  EXPECT_FALSE(ConfigFileIsLink(dir_));
}
#endif

}  // namespace
}  // namespace velmora
