// The user's languages on Windows (ui/language.h): the system's own answers,
// which the user sets in Windows' language settings. The environment reader
// is not consulted.
#include <windows.h>

#include "ui/language.h"

namespace velmora {

std::uint16_t UserDefaultUiLanguage(const EnvironmentReader&) {
  return static_cast<std::uint16_t>(::GetUserDefaultUILanguage());
}

std::uint16_t UserDefaultLocale(const EnvironmentReader&) {
  return static_cast<std::uint16_t>(LANGIDFROMLCID(::GetUserDefaultLCID()));
}

}  // namespace velmora
