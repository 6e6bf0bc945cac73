#include "ui/app_strings.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <array>
#include <mutex>

#include <velmora/build_settings.h>

#include "ui/resources.h"

namespace velmora {
namespace {

struct TableEntry {
  std::uint16_t language;
  const char* tag;
};

// The languages that have string tables, with the file tag of each.
constexpr std::array kTables = {
    TableEntry{0x0004, "zh-Hans"}, TableEntry{0x000A, "es"},  TableEntry{1028, "zh-Hant"},
    TableEntry{1031, "de"},        TableEntry{1033, "en"},    TableEntry{1036, "fr"},
    TableEntry{1038, "hu"},        TableEntry{1040, "it"},    TableEntry{1041, "ja"},
    TableEntry{1042, "ko"},        TableEntry{1043, "nl"},    TableEntry{1046, "pt-BR"},
    TableEntry{1049, "ru"},        TableEntry{2070, "pt-PT"},
};

constexpr std::uint16_t kEnglish = 1033;

std::uint16_t PrimaryLanguage(std::uint16_t language) { return language & 0x3FF; }

// The table candidates for `language`, nearest first: the language itself,
// then a table of the same primary language, then English. Within Chinese
// the script decides: Hong Kong and Macao (and the traditional neutral id)
// use traditional characters, every other variant simplified ones. Among the
// other primary languages with two tables (Portuguese) the first listed wins.
std::vector<TableEntry> Candidates(std::uint16_t language) {
  std::vector<TableEntry> result;
  auto add = [&result](const TableEntry& entry) {
    for (const auto& have : result) {
      if (have.language == entry.language) return;
    }
    result.push_back(entry);
  };
  auto byLanguage = [](std::uint16_t id) -> const TableEntry* {
    for (const auto& entry : kTables) {
      if (entry.language == id) return &entry;
    }
    return nullptr;
  };
  if (const TableEntry* exact = byLanguage(language)) add(*exact);
  if (PrimaryLanguage(language) == 0x04) {
    const bool traditional =
        language == 1028 || language == 3076 || language == 5124 || language == 0x7C04;
    add(*byLanguage(traditional ? 1028 : 0x0004));
  }
  for (const auto& entry : kTables) {
    if (PrimaryLanguage(entry.language) == PrimaryLanguage(language)) add(entry);
  }
  add(*byLanguage(kEnglish));
  return result;
}

// The program's texts: looks an id up in the chosen table, then in the
// English one, and answers an empty text (not the id) for an id that neither
// has. Texts of Qt's own, which come with a context, are left to Qt's
// translators.
class TableTranslator final : public QTranslator {
 public:
  QTranslator chosen;
  QTranslator english;

  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    if ((context != nullptr && *context != '\0') || sourceText == nullptr) return {};
    QString text = chosen.translate(nullptr, sourceText, disambiguation, n);
    if (text.isEmpty()) text = english.translate(nullptr, sourceText, disambiguation, n);
    // Not null: a null answer would send the look-up on to the id itself.
    return text.isEmpty() ? QStringLiteral("") : text;
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

// One pass, so that a value which itself contains a marker (an account name
// such as "100%2") is never expanded.
QString ReplaceMarkers(const QString& format, std::initializer_list<QString> values) {
  const std::vector<QString> args(values);
  QString result;
  result.reserve(format.size());
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == u'%' && i + 1 < format.size()) {
      const QChar next = format[i + 1];
      if (next >= u'1' && next <= u'9') {
        const auto index = static_cast<std::size_t>(next.unicode() - u'1');
        if (index < args.size()) {
          result += args[index];
          ++i;
          continue;
        }
      }
    }
    result += c;
  }
  return result;
}

namespace {

struct StringsData {
  // Owned by the application object; cleared when that deletes it first.
  QPointer<TableTranslator> translator;
  std::uint16_t tableLanguage = kEnglish;
  QString autoSave;
  QString about;
  QString version;
  mutable std::mutex lastErrorLock;
  QString lastError;
};

StringsData& Data() {
  static StringsData data;
  return data;
}

}  // namespace

struct AppStringsAccess {
  static const AppStrings& Instance() {
    static const AppStrings strings;
    return strings;
  }
};

AppStrings::AppStrings() = default;

const AppStrings& AppStrings::Get() { return AppStringsAccess::Instance(); }

QString AppStrings::Ok() const { return QStringLiteral("OK"); }
QString AppStrings::AutoSaveText() const { return Data().autoSave; }
QString AppStrings::AboutText() const { return Data().about; }
QString AppStrings::VersionText() const { return Data().version; }

QString AppStrings::LastErrorText() const {
  const StringsData& data = Data();
  std::lock_guard lock(data.lastErrorLock);
  return data.lastError;
}

std::uint16_t AppStrings::TableLanguage() const { return Data().tableLanguage; }

QString StringTableTag(std::uint16_t language) {
  for (const auto& entry : kTables) {
    if (entry.language == language) return QString::fromLatin1(entry.tag);
  }
  return {};
}

void LoadAppStrings(std::uint16_t language, const QString& tableFolder) {
  InitAppResources();
  StringsData& data = Data();
  QCoreApplication* application = QCoreApplication::instance();
  if (data.translator) {
    QCoreApplication::removeTranslator(data.translator);
    delete data.translator.data();
  }
  data.tableLanguage = kEnglish;
  auto* translator = new TableTranslator;
  translator->setParent(application);
  const QString folder = tableFolder.endsWith(u'/') ? tableFolder : tableFolder + u'/';
  for (const auto& candidate : Candidates(language)) {
    if (translator->chosen.load(folder + QString::fromLatin1(candidate.tag) +
                                QStringLiteral(".qm"))) {
      data.tableLanguage = candidate.language;
      break;
    }
  }
  // Without an English table the chosen one alone answers.
  if (data.tableLanguage != kEnglish &&
      !translator->english.load(folder + QStringLiteral("en.qm"))) {
    qWarning("velmora: no English texts in %s", qPrintable(folder));
  }
  data.translator = translator;
  // Texts are looked up through the application object (qtTrId), which
  // every program with a window has before it loads its texts.
  if (application != nullptr) QCoreApplication::installTranslator(translator);

  data.autoSave = ReplaceMarkers(qtTrId("auto-save-video"), {qtTrId("service-streaming")});
  data.about = ReplaceMarkers(qtTrId("about-title"), {qtTrId("app-name")});
  //% "Version"
  data.version = qtTrId("version-label") + u' ' +
                 QString::fromUtf8(build::kVersionText.data(),
                                   static_cast<qsizetype>(build::kVersionText.size()));
  std::lock_guard lock(data.lastErrorLock);
  data.lastError.clear();
}

void SetLastErrorText(const QString& code) {
  //% "Check the handbook regarding error %1."
  const QString text = ReplaceMarkers(qtTrId("handbook-error"), {code});
  StringsData& data = Data();
  std::lock_guard lock(data.lastErrorLock);
  data.lastError = text;
}

QString FormatUstreamAccount(const QString& accountName) {
  return ReplaceMarkers(qtTrId("account-streaming"), {accountName, qtTrId("service-streaming")});
}

QString FormatTwitterAccount(const QString& screenName, const QString& displayName) {
  return ReplaceMarkers(qtTrId("account-twitter"),
                        {screenName, displayName, qtTrId("service-twitter")});
}

QString FormatFacebookAccount(const QString& name) {
  return ReplaceMarkers(qtTrId("account-facebook"), {name, qtTrId("service-facebook")});
}

QStringList QtTranslationNames(std::uint16_t tableLanguage) {
  switch (tableLanguage) {
    case kEnglish:
      return {};
    case 0x0004:
      return {QStringLiteral("zh_CN")};
    case 1028:
      return {QStringLiteral("zh_TW")};
    case 1046:
      return {QStringLiteral("pt_BR")};
    case 2070:
      // Qt has no European Portuguese of its own; the Brazilian texts are
      // far closer than English.
      return {QStringLiteral("pt_PT"), QStringLiteral("pt_BR")};
    default: {
      const QString tag = StringTableTag(tableLanguage);
      return tag.isEmpty() ? QStringList{} : QStringList{tag};
    }
  }
}

namespace {
QPointer<QTranslator> g_qtTranslator;
}  // namespace

bool InstallQtTranslations(const QString& folder) {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return false;
  if (g_qtTranslator) {
    QCoreApplication::removeTranslator(g_qtTranslator);
    delete g_qtTranslator.data();
  }
  const QStringList names = QtTranslationNames(AppStrings::Get().TableLanguage());
  if (names.isEmpty()) return true;
  const QString base =
      folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  auto* translator = new QTranslator(application);
  for (const QString& name : names) {
    const QString path = base + QStringLiteral("/qtbase_") + name + QStringLiteral(".qm");
    if (QFile::exists(path) && translator->load(path)) {
      QCoreApplication::installTranslator(translator);
      g_qtTranslator = translator;
      return true;
    }
  }
  delete translator;
  return false;
}

}  // namespace velmora
