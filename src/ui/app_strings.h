// AppStrings: every user-interface text, loaded once at start-up from the
// string table of the chosen language, plus the few composed entries that
// several windows share. Written before the first window exists and only
// read afterwards (from any thread); the last-error text is the one entry
// that changes later and is guarded for that.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

namespace velmora {

class AppStrings {
 public:
  static const AppStrings& Get();

  // The text of string resource `id` (102..201) in the chosen language, with
  // the English text when the chosen table lacks it. Empty if no table has it.
  QString Text(int id) const;

  // The literal "OK", the same in every language.
  QString Ok() const;
  // String 153 with "%1" replaced by string 105.
  QString AutoSaveText() const;
  // String 171 with "%1" replaced by string 102.
  QString AboutText() const;
  // String 103, a blank, then the version ("1.0.05300").
  QString VersionText() const;
  // Empty until SetLastErrorText; then string 170 with the camera's code.
  QString LastErrorText() const;

  // The language whose table was loaded (after fallback), as a Windows
  // language id; 1033 when only English was found.
  std::uint16_t TableLanguage() const;

  AppStrings(const AppStrings&) = delete;
  AppStrings& operator=(const AppStrings&) = delete;

 private:
  AppStrings();
  friend struct AppStringsAccess;
};

// Loads the string table nearest to `language` (the exact language, then
// the same primary language, then English) from `tableFolder`, which holds
// one "<tag>.json" per language (for example "en.json", "fr.json"). Replaces
// whatever was loaded before. Normally called once at start-up.
void LoadAppStrings(std::uint16_t language,
                    const QString& tableFolder = QStringLiteral(":/strings"));

// Sets the last-error text to string 170 with every "%1" replaced by `code`.
void SetLastErrorText(const QString& code);

// String 108 with "%1" = account name, "%2" = string 105.
QString FormatUstreamAccount(const QString& accountName);
// String 109 with "%1" = screen name, "%2" = display name, "%3" = string 106.
QString FormatTwitterAccount(const QString& screenName, const QString& displayName);
// String 110 with "%1" = name, "%2" = string 107.
QString FormatFacebookAccount(const QString& name);

// `format` with the markers "%1".."%9" replaced by the values in one pass:
// a value that itself contains a marker is not expanded again, and a marker
// without a value stays as it is.
QString ReplaceMarkers(const QString& format, std::initializer_list<QString> values);

// The table tag for a language id when a table of exactly that language
// exists ("en" for 1033, "zh-Hans" for 0x0004, ...), else empty.
QString StringTableTag(std::uint16_t language);

// The names under which Qt ships the translations of its own texts for a
// string table's language, best first ("fr", "zh_CN", "pt_PT" then "pt_BR",
// ...); empty for English, whose texts Qt carries itself.
QStringList QtTranslationNames(std::uint16_t tableLanguage);

// Makes Qt's own texts (the context menu of text fields, standard buttons)
// follow the loaded string table: installs Qt's translation for the table's
// language from `folder` (Qt's translations folder when empty) and removes a
// translation installed by an earlier call. Needs the application object.
// False when the language needs a translation and none could be loaded; Qt's
// texts then stay English.
bool InstallQtTranslations(const QString& folder = {});

}  // namespace velmora
