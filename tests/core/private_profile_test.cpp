/*
 * Checks reading and writing of INI-style settings, first as text in memory and then as files.
 * FindProfileString looks an entry up and ParseProfileInt turns its text into a number;
 * SetProfileString returns the changed text, or no value if the entry would break the structure.
 * The file tests run in a temporary folder made for each test and read back what
 * WriteProfileString leaves on disk. Several count the folder's entries, because a write goes
 * through a temporary file that must not remain.
 */
#include "core/private_profile.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace velmora {
namespace {

namespace fs = std::filesystem;

// ---- Reading --------------------------------------------------------------

TEST(FindProfileString, FindsEntriesByTheReadingRules) {
  struct Case {
    const char* name;
    std::string contents;
    // std::nullopt means that no entry was found, which is kept apart from an entry with an empty
    // value.
    std::optional<std::string> value;
  };
  // The search goes through each section of the wanted name, so a key absent from the first is
  // found in [CONFIG] further down. Quotes are taken off only as a pair, and the blanks inside
  // them stay. A header without its bracket opens no section, so the key under it is not found.
  const Case cases[] = {
      {"plain", "[Config]\nIsNeedShowWelcomDialog=1\n", "1"},
      {"names ignore case", "[config]\nISNEEDSHOWWELCOMDIALOG=1\n", "1"},
      {"blanks around names and value", "  [ Config ]  \n\t IsNeedShowWelcomDialog \t=  7 \n", "7"},
      {"quoted value", "[Config]\nIsNeedShowWelcomDialog=\" 1 \"\n", " 1 "},
      {"lone quote stays", "[Config]\nIsNeedShowWelcomDialog=\"1\n", "\"1"},
      {"CRLF", "[Other]\r\nx=0\r\n[Config]\r\nIsNeedShowWelcomDialog=2\r\n", "2"},
      {"CR only", "[Config]\rIsNeedShowWelcomDialog=3\r", "3"},
      {"no final line break", "[Config]\nIsNeedShowWelcomDialog=4", "4"},
      {"byte-order mark", "\xEF\xBB\xBF[Config]\nIsNeedShowWelcomDialog=5\n", "5"},
      {"first entry wins", "[Config]\nIsNeedShowWelcomDialog=1\nIsNeedShowWelcomDialog=0\n", "1"},
      {"repeated section", "[Config]\na=1\n[Other]\n[CONFIG]\nIsNeedShowWelcomDialog=6\n", "6"},
      {"empty value", "[Config]\nIsNeedShowWelcomDialog=\n", ""},
      {"value holding =", "[Config]\nIsNeedShowWelcomDialog=a=b\n", "a=b"},
      {"other section", "[Other]\nIsNeedShowWelcomDialog=1\n", std::nullopt},
      {"before any section", "IsNeedShowWelcomDialog=1\n[Config]\n", std::nullopt},
      {"commented out", "[Config]\n;IsNeedShowWelcomDialog=1\n# IsNeedShowWelcomDialog=1\n",
       std::nullopt},
      {"header without ]", "[Config\nIsNeedShowWelcomDialog=1\n", std::nullopt},
      {"empty file", "", std::nullopt},
      {"key is a prefix", "[Config]\nIsNeedShowWelcomDialogX=1\n", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindProfileString(c.contents, "Config", "IsNeedShowWelcomDialog"), c.value) << c.name;
  }
}

TEST(ParseProfileInt, TakesLeadingDecimalDigits) {
  struct Case {
    std::string value;
    int number;
  };
  // Reading stops at the first character that is not a digit, so 0x10 gives 0. The default of -1
  // comes back only for empty or blank text; other text without a number gives 0. Numbers out of
  // range are held at INT_MAX or INT_MIN.
  const Case cases[] = {
      {"1", 1},
      {"1abc", 1},
      {"  42", 42},
      {"+5", 5},
      {"-3", -3},
      {"0", 0},
      {"2", 2},
      {"abc", 0},
      {"-", 0},
      {"0x10", 0},
      {"007", 7},
      {"", -1},
      {"   ", -1},
      {"1 2", 1},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-99999999999999999999", INT_MIN},
      {"4294967297", INT_MAX},  // no wrap-around to 1
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseProfileInt(c.value, -1), c.number) << '"' << c.value << '"';
}

TEST(FindProfileInt, MissingEntryGivesTheDefault) {
  EXPECT_EQ(FindProfileInt("[Config]\n", "Config", "k", -1), -1);
  EXPECT_EQ(FindProfileInt("[Config]\nk=\n", "Config", "k", -1), -1);
  // An entry that is present but not a number gives 0, not the default.
  EXPECT_EQ(FindProfileInt("[Config]\nk=x\n", "Config", "k", -1), 0);
  EXPECT_EQ(FindProfileInt("[Config]\nk=1abc\n", "Config", "k", -1), 1);
}

// ---- Writing in memory ----------------------------------------------------

TEST(SetProfileString, ChangesOnlyTheEntryConcerned) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  // A replaced line keeps its text up to the =, indent and spelling included, and loses what
  // follows, so "Key = 0 ; old" becomes "Key =1". A new entry goes directly after the last entry
  // of the section, before blank lines and comments. Added lines use the line break already in the
  // file.
  const Case cases[] = {
      {"empty file", "", "[Config]\nkey=1\n"},
      {"replace keeps the rest", "; top\n[A]\nx=1\n[Config]\n; note\n  Key = 0 ; old\n[B]\ny=2\n",
       "; top\n[A]\nx=1\n[Config]\n; note\n  Key =1\n[B]\ny=2\n"},
      {"add after last entry", "[Config]\na=1\nb=2\n\n; next\n[B]\n",
       "[Config]\na=1\nb=2\nkey=1\n\n; next\n[B]\n"},
      {"add to empty section", "[Config]\n[B]\n", "[Config]\nkey=1\n[B]\n"},
      {"add to section at end without line break", "[Config]", "[Config]\nkey=1\n"},
      {"new section after text without line break", "[A]\nx=1", "[A]\nx=1\n[Config]\nkey=1\n"},
      {"keeps CRLF", "[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n[Config]\r\nkey=1\r\n"},
      {"first of repeated sections", "[Config]\na=1\n[Config]\nb=2\n",
       "[Config]\na=1\nkey=1\n[Config]\nb=2\n"},
      {"byte-order mark kept", "\xEF\xBB\xBF", "\xEF\xBB\xBF[Config]\nkey=1\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SetProfileString(c.before, "Config", "key", "1"), c.after) << c.name;
}

TEST(SetProfileString, RefusesEntriesThatWouldChangeTheFileStructure) {
  struct Case {
    std::string section;
    std::string key;
    std::string value;
  };
  // These entries would be read back as something else: k=x as the key k, ;k as a comment, a line
  // break in the value as the start of another line. Outer blanks are trimmed in reading, so such
  // names would not match.
  const Case cases[] = {
      {"", "k", "v"},    {"S", "", "v"},     {"S]", "k", "v"},     {"S\n[T", "k", "v"},
      {"S", "k=x", "v"}, {"S", "k\nx", "v"}, {"S", "k", "v\nx=1"}, {"S", "k", "v\r"},
      {"S", "[k", "v"},  {"S", ";k", "v"},   {" S", "k", "v"},     {"S", "k ", "v"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(IsWritableProfileEntry(c.section, c.key, c.value))
        << c.section << '|' << c.key << '|' << c.value;
    // The text holds [S] with k, so the refusal is due to the arguments and not to a missing
    // entry.
    EXPECT_EQ(SetProfileString("[S]\nk=1\n", c.section, c.key, c.value), std::nullopt);
  }
  EXPECT_TRUE(IsWritableProfileEntry("S", "k", ""));
  // A value may hold = because reading splits at the first one.
  EXPECT_TRUE(IsWritableProfileEntry("My Section", "my key", "a = b ; c"));
}

// ---- Files ----------------------------------------------------------------

class ProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velmora-profile-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so pattern must be a modifiable
    // string.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "Config.ini";
  }
  void TearDown() override {
    // With the error_code form a failed removal does not throw out of TearDown.
    std::error_code error;
    fs::remove_all(dir_, error);
  }
  void Put(const fs::path& path, const std::string& contents) {
    // The unnamed stream is closed at the end of the statement, so the contents are written before
    // the code under test opens the file. Binary mode keeps line breaks as given.
    std::ofstream(path, std::ios::binary) << contents;
  }
  static std::string Get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::size_t EntriesInFolder() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(ProfileFileTest, WriteCreatesTheFileAndReadsBack) {
  ASSERT_TRUE(WriteProfileString(file_, "Config", "IsNeedShowWelcomDialog", "1"));
  EXPECT_EQ(Get(file_), "[Config]\nIsNeedShowWelcomDialog=1\n");
  // The names differ in case from those written, and a failed lookup would show as -1.
  EXPECT_EQ(ReadProfileInt(file_, "config", "isneedshowwelcomdialog", -1), 1);
  EXPECT_EQ(ReadProfileString(file_, "Config", "IsNeedShowWelcomDialog", "d"), "1");
  EXPECT_EQ(EntriesInFolder(), 1u) << "no temporary file is left behind";
}

TEST_F(ProfileFileTest, WriteKeepsCommentsOtherSectionsAndPermissions) {
  Put(file_, "; settings\n[Window]\nx=10\n[Config]\nIsNeedShowWelcomDialog=0\n");
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WriteProfileString(file_, "Config", "IsNeedShowWelcomDialog", "1"));
  EXPECT_EQ(Get(file_), "; settings\n[Window]\nx=10\n[Config]\nIsNeedShowWelcomDialog=1\n");
  EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(EntriesInFolder(), 1u);
}

#ifndef _WIN32
// POSIX file modes, links and FIFOs.

TEST_F(ProfileFileTest, SymbolicLinkIsNeitherFollowedNorReplaced) {
  struct Case {
    const char* what;
    const char* target;  // relative to the folder
    bool targetExists;
  };
  const Case cases[] = {
      {"link to a file", "profile", true},
      {"link to a missing file", "missing.ini", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is rebuilt for each row, so the link and target of the row before are gone.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    const fs::path target = dir_ / c.target;
    if (c.targetExists) Put(target, "[Config]\nk=0\n");
    fs::create_symlink(target, file_);

    EXPECT_EQ(ReadProfileInt(file_, "Config", "k", -1), -1) << "the link is not read";
    EXPECT_FALSE(WriteProfileString(file_, "Config", "k", "1"));
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(fs::read_symlink(file_), target);
    if (c.targetExists) {
      EXPECT_EQ(Get(target), "[Config]\nk=0\n");
    } else {
      EXPECT_FALSE(fs::exists(target));
    }
    EXPECT_EQ(EntriesInFolder(), c.targetExists ? 2u : 1u) << "no temporary file is left behind";
  }
}

TEST_F(ProfileFileTest, WriteKeepsTheModeOfTheFileItReplaces) {
  // The mask is cleared so that the mode a file is created with shows.
  const mode_t mask = ::umask(0);
  // 0400 is included because replacing a file by renaming needs write permission on the folder,
  // not on the file.
  for (const mode_t mode : {0600, 0640, 0644, 0666, 0400}) {
    SCOPED_TRACE(mode);
    fs::remove(file_);
    Put(file_, "[Config]\nk=0\n");
    // The mode is set after the contents are written, as 0400 would normally stop the file from
    // being opened for writing.
    ASSERT_EQ(::chmod(file_.c_str(), mode), 0);
    ASSERT_TRUE(WriteProfileString(file_, "Config", "k", "1"));
    struct stat info {};
    ASSERT_EQ(::lstat(file_.c_str(), &info), 0);
    // The mask 07777 takes the file type out of st_mode and leaves the mode bits.
    EXPECT_EQ(info.st_mode & 07777, mode);
    EXPECT_EQ(Get(file_), "[Config]\nk=1\n");
  }
  // A new file, which is the temporary file renamed, is the owner's alone.
  fs::remove(file_);
  ASSERT_TRUE(WriteProfileString(file_, "Config", "k", "1"));
  struct stat info {};
  ASSERT_EQ(::lstat(file_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  ::umask(mask);
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(ProfileFileTest, FifoNeitherBlocksNorIsReplaced) {
  // Opening a FIFO for reading normally waits for a writer. None exists here, so code that waited
  // would hang the test.
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  EXPECT_EQ(ReadProfileInt(file_, "Config", "k", -1), -1);
  EXPECT_FALSE(WriteProfileString(file_, "Config", "k", "1"));
  EXPECT_TRUE(fs::is_fifo(file_));
  EXPECT_EQ(EntriesInFolder(), 1u);
}
#endif

TEST_F(ProfileFileTest, FailedWriteLeavesNothingBehind) {
  // The folder of the file is missing.
  EXPECT_FALSE(WriteProfileString(dir_ / "missing" / "Config.ini", "Config", "k", "1"));
  // A folder stands where the file should be: it is not read, not replaced.
  fs::create_directory(file_);
  EXPECT_FALSE(WriteProfileString(file_, "Config", "k", "1"));
  EXPECT_TRUE(fs::is_directory(file_));

  // An entry that would break the file is refused before anything is written.
  EXPECT_FALSE(WriteProfileString(dir_ / "other.ini", "Config", "k", "1\n[Evil]"));
  EXPECT_FALSE(fs::exists(dir_ / "other.ini"));
  // The one entry is the folder made above; neither other.ini nor a temporary file has been added.
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(ProfileFileTest, MissingOrUnreadableFileGivesTheDefault) {
  EXPECT_EQ(ReadProfileInt(file_, "Config", "k", -1), -1);
  EXPECT_EQ(ReadProfileString(file_, "Config", "k", "none"), "none");
  // On POSIX a folder can be opened for reading although its bytes cannot be read, so that failure
  // has to end in the default too.
  fs::create_directory(file_);
  EXPECT_EQ(ReadProfileInt(file_, "Config", "k", -1), -1);
}

}  // namespace
}  // namespace velmora
