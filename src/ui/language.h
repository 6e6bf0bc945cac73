// The user-interface language, chosen once at start-up from the POSIX locale
// variables and expressed as a Windows-style language id (LANGID), because the
// string tables, the layout metrics and the camera records speak in those ids.
//
// How the POSIX settings stand in for the two values of the start-up rule:
//  - the "user default UI language" is the message language, found the way
//    gettext finds it: the first entry of LANGUAGE's colon list, else LC_ALL,
//    else LC_MESSAGES, else LANG (the first one that is set and not empty);
//  - the "user default locale" is the general locale: LC_ALL, else LANG.
// "C", "POSIX", an empty value, no value or a name we do not know count as 0.
// On Windows the two values are the system's own (GetUserDefaultUILanguage,
// GetUserDefaultLCID) and the variables count for nothing.
// When the UI language is 0 the default locale goes through the default-
// locale table (1031, 1033 -> 2057, 1034/3082 -> 3082, 1036, 1041, others 0),
// and 0 there gives 2057.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// Reads one environment variable; returns false when it is not set.
using EnvironmentReader = std::function<bool(const char* name, std::string& value)>;

// The process environment.
EnvironmentReader ProcessEnvironment();

// The LANGID of a POSIX locale name such as "fr_FR.UTF-8", "pt_BR", "de" or
// "zh_TW@variant"; 0 for "C", "POSIX", empty and unknown names. A known
// language with an unknown territory gives the language's main id.
std::uint16_t LanguageIdFromLocaleName(std::string_view name);

// The default-locale table of the start-up rule: 1031 -> 1031,
// 1033 -> 2057, 1034 and 3082 -> 3082, 1036 -> 1036, 1041 -> 1041, others 0.
std::uint16_t LanguageFromDefaultLocale(std::uint16_t locale);

// The user's default UI language and default locale as described above.
std::uint16_t UserDefaultUiLanguage(const EnvironmentReader& env);
std::uint16_t UserDefaultLocale(const EnvironmentReader& env);

// The whole rule: the UI language, else the mapped default locale, else 2057.
std::uint16_t ChooseUiLanguage(const EnvironmentReader& env);

// The language chosen at start-up (2057 until SetUILanguage).
std::uint16_t UILanguage();
void SetUILanguage(std::uint16_t language);

}  // namespace velmora
