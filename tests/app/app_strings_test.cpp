// Loading the string tables: nearest table, English fallback per id, the
// composed entries and the formatters.
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ui/app_strings.h"

namespace velmora {
namespace {

// Writes a translators' file with these texts and compiles it into
// <folder>/<tag>.qm with the same tool and options as the build.
void WriteTable(const QString& folder, const char* tag,
                const std::map<std::string, QString>& entries) {
  const QString base = folder + u'/' + QString::fromLatin1(tag);
  QFile file(base + QStringLiteral(".ts"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QString ts = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
      "<TS version=\"2.1\" sourcelanguage=\"en\">\n<context>\n<name></name>\n");
  for (const auto& [id, text] : entries) {
    ts += QStringLiteral(
              "<message id=\"%1\"><source>%2</source><translation>%2</translation>"
              "</message>\n")
              .arg(QString::fromStdString(id), text.toHtmlEscaped());
  }
  ts += QStringLiteral("</context>\n</TS>\n");
  file.write(ts.toUtf8());
  file.close();
  QProcess lrelease;
  lrelease.start(QStringLiteral(VELMORA_LRELEASE),
                 {QStringLiteral("-idbased"), QStringLiteral("-silent"), file.fileName(),
                  QStringLiteral("-qm"), base + QStringLiteral(".qm")});
  ASSERT_TRUE(lrelease.waitForFinished(30000));
  ASSERT_EQ(lrelease.exitCode(), 0) << lrelease.readAllStandardError().toStdString();
}

// A folder of small tables: English complete, others partial.
class StringTables : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    WriteTable(dir_.path(), "en",
               {{"app-name", "Velmora"},
                {"version-label", "Version"},
                {"service-streaming", "Ustream"},
                {"service-twitter", "Twitter"},
                {"service-facebook", "Facebook"},
                {"account-streaming", "%1 (%2)"},
                {"account-twitter", "%2 @%1 (%3)"},
                {"account-facebook", "%1 (%2)"},
                {"auto-save-video", "Save to %1 automatically"},
                {"handbook-error", "Check the handbook regarding error %1."},
                {"about-title", "About %1"},
                {"next", "&Next"},
                {"cancel", "Cancel"}});
    WriteTable(dir_.path(), "fr",
               {{"about-title", "À propos de %1"}, {"next", "&Suivant"}, {"cancel", ""}});
    WriteTable(dir_.path(), "de", {{"next", "&Weiter"}});
    WriteTable(dir_.path(), "zh-Hans", {{"next", "简体"}});
    WriteTable(dir_.path(), "zh-Hant", {{"next", "繁體"}});
    WriteTable(dir_.path(), "es", {{"next", "&Siguiente"}});
    WriteTable(dir_.path(), "pt-BR", {{"next", "&Avançar (BR)"}});
    WriteTable(dir_.path(), "pt-PT", {{"next", "&Seguinte (PT)"}});
  }
  void TearDown() override { LoadAppStrings(1033); }

  QTemporaryDir dir_;
};

TEST_F(StringTables, NearestTableThenEnglish) {
  struct Case {
    std::uint16_t language;
    const char* next;
    std::uint16_t table;
  };
  const Case cases[] = {
      {1036, "&Suivant", 1036},      // exact
      {3084, "&Suivant", 1036},      // French (Canada): same primary language
      {1031, "&Weiter", 1031},       // exact
      {3079, "&Weiter", 1031},       // German (Austria)
      {2052, "简体", 0x0004},        // Chinese (PRC): simplified
      {4100, "简体", 0x0004},        // Chinese (Singapore): simplified
      {1028, "繁體", 1028},          // Chinese (Taiwan)
      {3076, "繁體", 1028},          // Chinese (Hong Kong): traditional
      {3082, "&Siguiente", 0x000A},  // Spanish (Spain)
      {2058, "&Siguiente", 0x000A},  // Spanish (Mexico)
      {2070, "&Seguinte (PT)", 2070}, {1046, "&Avançar (BR)", 1046},
      {2057, "&Next", 1033},  // English (UK)
      {1045, "&Next", 1033},  // Polish: no table
      {1041, "&Next", 1033},  // Japanese table missing from this folder
  };
  for (const Case& c : cases) {
    LoadAppStrings(c.language, dir_.path());
    EXPECT_EQ(qtTrId("next"), QString::fromUtf8(c.next)) << c.language;
    EXPECT_EQ(AppStrings::Get().TableLanguage(), c.table) << c.language;
  }
}

TEST_F(StringTables, MissingOrEmptyEntryFallsBackToEnglish) {
  LoadAppStrings(1036, dir_.path());
  const AppStrings& s = AppStrings::Get();
  EXPECT_EQ(qtTrId("app-name"), "Velmora");  // missing in French
  EXPECT_EQ(qtTrId("cancel"), "Cancel");     // empty in French
  EXPECT_EQ(qtTrId("security-wpa"), "");     // in no table
  EXPECT_EQ(s.AboutText(), QString::fromUtf8("À propos de Velmora"));
}

TEST_F(StringTables, BrokenTableIsPassedOver) {
  QFile broken(dir_.path() + QStringLiteral("/fr.qm"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
  broken.write("not a translation");
  broken.close();
  LoadAppStrings(1036, dir_.path());
  EXPECT_EQ(qtTrId("next"), "&Next");
  EXPECT_EQ(AppStrings::Get().TableLanguage(), 1033);
}

TEST_F(StringTables, NoTablesAtAllGiveEmptyTexts) {
  QTemporaryDir empty;
  LoadAppStrings(1033, empty.path());
  EXPECT_EQ(qtTrId("app-name"), "");
  EXPECT_EQ(AppStrings::Get().Ok(), "OK");
}

TEST_F(StringTables, ComposedEntries) {
  LoadAppStrings(1033, dir_.path());
  const AppStrings& s = AppStrings::Get();
  EXPECT_EQ(s.Ok(), "OK");
  EXPECT_EQ(s.AutoSaveText(), "Save to Ustream automatically");
  EXPECT_EQ(s.AboutText(), "About Velmora");
  EXPECT_EQ(s.VersionText(), "Version 1.0.05300");
  EXPECT_EQ(s.LastErrorText(), "");
  SetLastErrorText(QStringLiteral("E-12"));
  EXPECT_EQ(s.LastErrorText(), "Check the handbook regarding error E-12.");
  // Loading again starts without a last error.
  LoadAppStrings(1033, dir_.path());
  EXPECT_EQ(s.LastErrorText(), "");
}

TEST_F(StringTables, AccountFormatters) {
  LoadAppStrings(1033, dir_.path());
  EXPECT_EQ(FormatUstreamAccount("cam_user"), "cam_user (Ustream)");
  EXPECT_EQ(FormatTwitterAccount("jdoe", "Jane Doe"), "Jane Doe @jdoe (Twitter)");
  EXPECT_EQ(FormatFacebookAccount("Jane"), "Jane (Facebook)");
  // A name that contains a marker is taken literally.
  EXPECT_EQ(FormatTwitterAccount("a%2b", "%3"), "%3 @a%2b (Twitter)");
}

TEST(ReplaceMarkersRule, Cases) {
  struct Case {
    const char* format;
    std::initializer_list<QString> values;
    const char* expected;
  };
  const Case cases[] = {
      {"%1 and %1", {"x"}, "x and x"},    // every occurrence
      {"no marker", {"x"}, "no marker"},  // unchanged
      {"%2 %1", {"a", "b"}, "b a"},
      {"%1 %2", {"%2", "b"}, "%2 b"},   // one pass
      {"%3 stays", {"a"}, "%3 stays"},  // marker without value
      {"100%", {"a"}, "100%"},          // lone percent at the end
      {"%%1", {"a"}, "%a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceMarkers(QString::fromUtf8(c.format), c.values), QString::fromUtf8(c.expected))
        << c.format;
  }
}

// The tables compiled into the program.
TEST(CompiledStringTables, LanguagesShowTheirOwnTexts) {
  LoadAppStrings(1033);
  const QString english = qtTrId("next");
  ASSERT_EQ(english, "&Next");
  EXPECT_EQ(qtTrId("connect-no-camera").left(20), "Connect a camera tha");
  for (std::uint16_t language : {1036, 1041, 1031, 0x0004, 1028}) {
    LoadAppStrings(language);
    EXPECT_EQ(AppStrings::Get().TableLanguage(), language);
    EXPECT_FALSE(qtTrId("next").isEmpty()) << language;
    EXPECT_NE(qtTrId("next"), english) << language;
  }
  LoadAppStrings(1033);
}

// The caption of the Copy entry in a text field's context menu, without
// its shortcut: the entry whose shortcut is the platform's Copy key.
QString ContextMenuCopyText() {
  QLineEdit edit;
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  const QString copyKey = QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText);
  for (const QAction* action : menu->actions()) {
    const QStringList parts = action->text().split(u'\t');
    if (parts.size() == 2 && parts[1] == copyKey) return parts[0];
  }
  return QStringLiteral("<no Copy entry>");
}

// Qt's own texts follow the string table that was loaded, in every language
// the program has a table for.
TEST(QtTranslations, ContextMenuFollowsTheStringTable) {
  const struct {
    std::uint16_t language;
    const char* copy;  // nullptr: any text other than the English one
  } cases[] = {
      {1036, "Cop&ier"}, {1041, "コピー(&C)"}, {1033, "&Copy"}, {0x0004, nullptr},
      {0x000A, nullptr}, {1028, nullptr},      {1031, nullptr}, {1038, nullptr},
      {1040, nullptr},   {1042, nullptr},      {1043, nullptr}, {1046, nullptr},
      {1049, nullptr},   {2070, "&Copiar"},  // no European Portuguese in Qt: Brazilian
      {2057, "&Copy"},                       // British English: Qt's own English
  };
  for (const auto& c : cases) {
    LoadAppStrings(c.language);
    EXPECT_TRUE(InstallQtTranslations()) << c.language;
    if (c.copy != nullptr) {
      EXPECT_EQ(ContextMenuCopyText(), QString::fromUtf8(c.copy)) << c.language;
    } else {
      EXPECT_NE(ContextMenuCopyText(), "&Copy") << c.language;
      EXPECT_NE(ContextMenuCopyText(), "<no Copy entry>") << c.language;
    }
  }
  LoadAppStrings(1033);
  EXPECT_TRUE(InstallQtTranslations());
  EXPECT_EQ(ContextMenuCopyText(), "&Copy");
}

TEST(QtTranslations, MissingTranslationsLeaveQtInEnglish) {
  QTemporaryDir empty;
  LoadAppStrings(1036);
  ASSERT_TRUE(InstallQtTranslations());
  ASSERT_EQ(ContextMenuCopyText(), "Cop&ier");
  // The French one installed before goes, and nothing replaces it.
  EXPECT_FALSE(InstallQtTranslations(empty.path()));
  EXPECT_EQ(ContextMenuCopyText(), "&Copy");
  LoadAppStrings(1033);
  EXPECT_TRUE(InstallQtTranslations(empty.path())) << "English needs no translation";
}

TEST(QtTranslations, FileNamesForEachTable) {
  const struct {
    std::uint16_t language;
    QStringList names;
  } cases[] = {
      {1033, {}},        {1036, {"fr"}},   {1041, {"ja"}},    {0x0004, {"zh_CN"}},
      {1028, {"zh_TW"}}, {0x000A, {"es"}}, {1046, {"pt_BR"}}, {2070, {"pt_PT", "pt_BR"}},
  };
  for (const auto& c : cases) EXPECT_EQ(QtTranslationNames(c.language), c.names) << c.language;
}

}  // namespace
}  // namespace velmora
