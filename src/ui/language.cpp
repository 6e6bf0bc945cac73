/*
 * Maps POSIX locale names to Windows language ids and picks the interface language. A name is
 * looked up whole in a fixed table, then by its language part alone; 0 means "no answer", so each
 * step of ChooseUiLanguage can hand over to the next. The environment is read through a function
 * object, so a caller can supply variables of its own. The language in use sits in one atomic
 * behind UILanguage and SetUILanguage; ChooseUiLanguage only returns its choice, and the caller
 * has to store it.
 */
#include "ui/language.h"

#include <array>
#include <atomic>
#include <cstdlib>

namespace velmora {
namespace {

struct LocaleEntry {
  std::string_view name;  // "ll" (the language's main id) or "ll_TT"
  std::uint16_t id;
};

// POSIX language and territory codes to Windows language ids. A bare
// language code gives the id used when the territory is missing or unknown.
// Spanish and simplified Chinese without a territory map to their neutral ids,
// which have string tables of their own.
constexpr std::array kLocales = {
    LocaleEntry{"en", 1033},     LocaleEntry{"en_US", 1033},  LocaleEntry{"en_GB", 2057},
    LocaleEntry{"en_AU", 3081},  LocaleEntry{"en_CA", 4105},  LocaleEntry{"en_NZ", 5129},
    LocaleEntry{"en_IE", 6153},  LocaleEntry{"en_ZA", 7177},  LocaleEntry{"en_IN", 16393},
    LocaleEntry{"de", 1031},     LocaleEntry{"de_DE", 1031},  LocaleEntry{"de_CH", 2055},
    LocaleEntry{"de_AT", 3079},  LocaleEntry{"de_LU", 4103},  LocaleEntry{"de_LI", 5127},
    LocaleEntry{"fr", 1036},     LocaleEntry{"fr_FR", 1036},  LocaleEntry{"fr_BE", 2060},
    LocaleEntry{"fr_CA", 3084},  LocaleEntry{"fr_CH", 4108},  LocaleEntry{"fr_LU", 5132},
    LocaleEntry{"es", 0x000A},   LocaleEntry{"es_ES", 3082},  LocaleEntry{"es_MX", 2058},
    LocaleEntry{"es_CO", 9226},  LocaleEntry{"es_AR", 11274}, LocaleEntry{"es_CL", 13322},
    LocaleEntry{"es_US", 21514}, LocaleEntry{"it", 1040},     LocaleEntry{"it_IT", 1040},
    LocaleEntry{"it_CH", 2064},  LocaleEntry{"ja", 1041},     LocaleEntry{"ja_JP", 1041},
    LocaleEntry{"ko", 1042},     LocaleEntry{"ko_KR", 1042},  LocaleEntry{"nl", 1043},
    LocaleEntry{"nl_NL", 1043},  LocaleEntry{"nl_BE", 2067},  LocaleEntry{"pt", 1046},
    LocaleEntry{"pt_BR", 1046},  LocaleEntry{"pt_PT", 2070},  LocaleEntry{"ru", 1049},
    LocaleEntry{"ru_RU", 1049},  LocaleEntry{"hu", 1038},     LocaleEntry{"hu_HU", 1038},
    LocaleEntry{"zh", 0x0004},   LocaleEntry{"zh_CN", 2052},  LocaleEntry{"zh_TW", 1028},
    LocaleEntry{"zh_HK", 3076},  LocaleEntry{"zh_SG", 4100},  LocaleEntry{"zh_MO", 5124},
    LocaleEntry{"pl", 1045},     LocaleEntry{"pl_PL", 1045},  LocaleEntry{"sv", 1053},
    LocaleEntry{"sv_SE", 1053},  LocaleEntry{"cs", 1029},     LocaleEntry{"cs_CZ", 1029},
    LocaleEntry{"da", 1030},     LocaleEntry{"da_DK", 1030},  LocaleEntry{"fi", 1035},
    LocaleEntry{"fi_FI", 1035},  LocaleEntry{"nb", 1044},     LocaleEntry{"nb_NO", 1044},
    LocaleEntry{"no", 1044},     LocaleEntry{"el", 1032},     LocaleEntry{"el_GR", 1032},
    LocaleEntry{"tr", 1055},     LocaleEntry{"tr_TR", 1055},  LocaleEntry{"uk", 1058},
    LocaleEntry{"uk_UA", 1058},  LocaleEntry{"ar", 1025},     LocaleEntry{"ar_SA", 1025},
    LocaleEntry{"he", 1037},     LocaleEntry{"he_IL", 1037},  LocaleEntry{"th", 1054},
    LocaleEntry{"th_TH", 1054},
};

// Exact, case-sensitive search; 0 can stand for "not found" because no table entry has that id.
std::uint16_t Lookup(std::string_view key) {
  for (const auto& entry : kLocales) {
    if (entry.name == key) return entry.id;
  }
  return 0;
}

// Being atomic, it can be read on one thread while another sets it.
std::atomic<std::uint16_t> g_uiLanguage{2057};

}  // namespace

EnvironmentReader ProcessEnvironment() {
  return [](const char* name, std::string& value) {
    const char* text = std::getenv(name);
    if (text == nullptr) return false;
    // A variable set to an empty string still counts as set and gives an empty value; an unset one
    // leaves value untouched.
    value = text;
    return true;
  };
}

std::uint16_t LanguageIdFromLocaleName(std::string_view name) {
  // language[_territory][.codeset][@modifier]
  const auto end = name.find_first_of(".@");
  // The cut comes before the tests below, so that "C.UTF-8" is recognised as "C".
  if (end != std::string_view::npos) name = name.substr(0, end);
  if (name.empty() || name == "C" || name == "POSIX") return 0;
  if (const std::uint16_t id = Lookup(name)) return id;
  const auto underscore = name.find('_');
  if (underscore == std::string_view::npos) return 0;
  // "de_BE" has no entry of its own, so "de" is looked up and gives 1031.
  return Lookup(name.substr(0, underscore));
}

std::uint16_t LanguageFromDefaultLocale(std::uint16_t locale) {
  switch (locale) {
    case 1031:
      return 1031;
    case 1033:
      return 2057;
    case 1034:
    case 3082:
      return 3082;
    case 1036:
      return 1036;
    case 1041:
      return 1041;
    // Only the exact ids above match: a regional variant such as 3084 (fr_CA) gives 0, and
    // ChooseUiLanguage then ends at 2057.
    default:
      return 0;
  }
}

std::uint16_t ChooseUiLanguage(const EnvironmentReader& env) {
  // An id found here is used as it is: 1033 stays 1033, while the same id coming from the default
  // locale becomes 2057.
  std::uint16_t language = UserDefaultUiLanguage(env);
  if (language == 0) language = LanguageFromDefaultLocale(UserDefaultLocale(env));
  if (language == 0) language = 2057;
  return language;
}

std::uint16_t UILanguage() { return g_uiLanguage.load(); }
void SetUILanguage(std::uint16_t language) { g_uiLanguage.store(language); }

}  // namespace velmora
