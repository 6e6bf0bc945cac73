// AppStrings: the texts of the chosen language, loaded once at start-up from
// its compiled translators' file and looked up by id with qtTrId, plus the
// few composed entries that several windows share. Written before the first window exists and only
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

  // The literal "OK", the same in every language.
  QString Ok() const;
  // "auto-save-video" with "%1" replaced by "service-streaming".
  QString AutoSaveText() const;
  // "about-title" with "%1" replaced by "app-name".
  QString AboutText() const;
  // "version-label", a blank, then the version ("1.0.05300").
  QString VersionText() const;
  // Empty until SetLastErrorText; then "handbook-error" with the camera's code.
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
// one "<tag>.qm" per language (for example "en.qm", "fr.qm"), and installs
// it in the application object, through which qtTrId finds each text: the
// chosen table's, else the English one, else an empty text. Replaces
// whatever was loaded before. Normally called once at start-up.
void LoadAppStrings(std::uint16_t language,
                    const QString& tableFolder = QStringLiteral(":/strings"));

// Sets the last-error text to "handbook-error" with every "%1" replaced by `code`.
void SetLastErrorText(const QString& code);

// "account-streaming" with "%1" = account name, "%2" = "service-streaming".
QString FormatUstreamAccount(const QString& accountName);
// "account-twitter" with "%1" = screen name, "%2" = display name, "%3" = "service-twitter".
QString FormatTwitterAccount(const QString& screenName, const QString& displayName);
// "account-facebook" with "%1" = name, "%2" = "service-facebook".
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
