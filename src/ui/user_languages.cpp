// The user's languages from the POSIX locale variables (ui/language.h). The
// Windows build puts src/platform/windows/user_languages.cpp in its place.
#include <initializer_list>
#include <string>

#include "ui/language.h"

namespace velmora {

namespace {

// The first set, non-empty value among `names`; empty when there is none.
std::string FirstSet(const EnvironmentReader& env, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    std::string value;
    if (env(name, value) && !value.empty()) return value;
  }
  return {};
}

}  // namespace

std::uint16_t UserDefaultUiLanguage(const EnvironmentReader& env) {
  std::string value;
  if (env("LANGUAGE", value) && !value.empty()) {
    const auto colon = value.find(':');
    const std::string first = value.substr(0, colon);
    if (!first.empty()) return LanguageIdFromLocaleName(first);
  }
  return LanguageIdFromLocaleName(FirstSet(env, {"LC_ALL", "LC_MESSAGES", "LANG"}));
}

std::uint16_t UserDefaultLocale(const EnvironmentReader& env) {
  return LanguageIdFromLocaleName(FirstSet(env, {"LC_ALL", "LANG"}));
}

}  // namespace velmora
