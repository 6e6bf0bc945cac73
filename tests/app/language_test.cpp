// Choice of the user-interface language from the POSIX locale variables.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ui/language.h"

namespace velmora {
namespace {

// Checks how the POSIX locale variables become a numeric UI language id, in three parts: the whole
// choice, the reading of one locale name, and the table used when messages are in C. The
// environment is faked here, so results do not depend on the machine running the tests. The
// returned reader owns its copy of the map. It reports an unset variable by returning false and
// leaving the output alone, while a variable set to an empty string returns true, which keeps
// "nothing set" and "empty values" distinct cases.
EnvironmentReader Env(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name, std::string& value) {
    const auto it = values.find(name);
    if (it == values.end()) return false;
    value = it->second;
    return true;
  };
}

// The order under test is LANGUAGE, LC_ALL, LC_MESSAGES, LANG, with 2057 when none of them gives a
// language. C messages take a second route: LANG=en_US.UTF-8 alone gives 1033, but with
// LC_MESSAGES=C the same LANG gives 2057, as in row 1033 of the default-locale table.
TEST(LanguageChoice, FromEnvironment) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::uint16_t expected;
  };
  const Case cases[] = {
      {"nothing set", {}, 2057},
      {"C", {{"LANG", "C"}}, 2057},
      {"POSIX", {{"LC_ALL", "POSIX"}}, 2057},
      {"C.UTF-8", {{"LANG", "C.UTF-8"}}, 2057},
      {"empty values", {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", ""}}, 2057},
      {"unknown name", {{"LANG", "xx_YY.UTF-8"}}, 2057},
      {"en_US", {{"LANG", "en_US.UTF-8"}}, 1033},
      {"en_GB", {{"LANG", "en_GB.UTF-8"}}, 2057},
      {"fr_FR", {{"LANG", "fr_FR.UTF-8"}}, 1036},
      {"ja_JP", {{"LANG", "ja_JP.UTF-8"}}, 1041},
      {"de_DE", {{"LANG", "de_DE.UTF-8"}}, 1031},
      {"hu_HU", {{"LANG", "hu_HU.UTF-8"}}, 1038},
      {"pt_BR", {{"LANG", "pt_BR.UTF-8"}}, 1046},
      {"zh_TW", {{"LANG", "zh_TW.UTF-8"}}, 1028},
      {"zh_CN", {{"LANG", "zh_CN.UTF-8"}}, 2052},
      {"es_ES", {{"LANG", "es_ES.UTF-8"}}, 3082},
      {"LANGUAGE first entry wins over everything",
       {{"LANGUAGE", "ja_JP:fr"},
        {"LC_ALL", "de_DE.UTF-8"},
        {"LC_MESSAGES", "nl_NL"},
        {"LANG", "ru_RU"}},
       1041},
      {"LANGUAGE bare language", {{"LANGUAGE", "fr"}, {"LANG", "en_US.UTF-8"}}, 1036},
      {"LC_ALL over LC_MESSAGES",
       {{"LC_ALL", "it_IT.UTF-8"}, {"LC_MESSAGES", "ko_KR.UTF-8"}},
       1040},
      {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "ko_KR.UTF-8"}, {"LANG", "it_IT.UTF-8"}}, 1042},
      {"empty LANGUAGE is skipped", {{"LANGUAGE", ""}, {"LANG", "nl_NL.UTF-8"}}, 1043},
      // Messages in C, formats in a locale: the default-locale table decides.
      {"C messages, US locale", {{"LC_MESSAGES", "C"}, {"LANG", "en_US.UTF-8"}}, 2057},
      {"C messages, German locale", {{"LC_MESSAGES", "C"}, {"LANG", "de_DE.UTF-8"}}, 1031},
      {"C messages, Spain locale", {{"LC_MESSAGES", "POSIX"}, {"LANG", "es_ES.UTF-8"}}, 3082},
      {"C messages, French locale", {{"LC_MESSAGES", "C"}, {"LANG", "fr_FR.UTF-8"}}, 1036},
      {"C messages, Japanese locale", {{"LC_MESSAGES", "C"}, {"LANG", "ja_JP.UTF-8"}}, 1041},
      {"C messages, Hungarian locale", {{"LC_MESSAGES", "C"}, {"LANG", "hu_HU.UTF-8"}}, 2057},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseUiLanguage(Env(c.env)), c.expected) << c.what;
  }
}

// An id of 0 means that the name gives no language. An unknown country falls back to the language
// (de_XX gives 1031, as de_DE does), while bare "es" and "zh" give ids of their own, 0x000A and
// 0x0004, not those of es_ES or zh_CN.
TEST(LanguageChoice, LocaleNames) {
  struct Case {
    const char* name;
    std::uint16_t id;
  };
  const Case cases[] = {
      {"", 0},
      {"C", 0},
      {"POSIX", 0},
      {"C.UTF-8", 0},
      {"en", 1033},
      {"en_US", 1033},
      {"en_GB.utf8", 2057},
      {"de_AT", 3079},
      {"de_XX", 1031},
      {"es", 0x000A},
      {"es_ES", 3082},
      {"es_MX.UTF-8", 2058},
      {"zh", 0x0004},
      {"zh_CN", 2052},
      {"zh_TW", 1028},
      {"zh_HK", 3076},
      {"pt", 1046},
      {"pt_PT", 2070},
      {"sr_RS@latin", 0},
      {"ru_RU.KOI8-R", 1049},
      {"fr_CA@euro", 3084},
      {"qq", 0},
      {"_US", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageIdFromLocaleName(c.name), c.id) << c.name;
  }
}

// Here 0 means that the table has no answer for that locale, even for one that is itself a UI
// language such as 2057 or 1040.
TEST(LanguageChoice, DefaultLocaleTable) {
  const std::pair<std::uint16_t, std::uint16_t> rows[] = {
      {1031, 1031}, {1033, 2057}, {1034, 3082}, {3082, 3082}, {1036, 1036},
      {1041, 1041}, {2057, 0},    {1040, 0},    {0, 0},
  };
  for (const auto& [locale, language] : rows) {
    EXPECT_EQ(LanguageFromDefaultLocale(locale), language) << locale;
  }
}

}  // namespace
}  // namespace velmora
