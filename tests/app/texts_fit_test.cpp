// Every text of the windows fits its control in every language: the settings
// window's three pages and navigation, the summaries, the connection dialog
// and the message dialogs are set up as the program sets them up (string
// table, shared fonts, virtual camera) and every label, status line, check
// box, button, list and wrapping notice is measured against its control.
// Nothing may be cut, and in the languages that separate words with spaces
// no line may break inside a word.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/connection_dialog.h"
#include "app/settings_window.h"
#include "app/summary_dialog.h"
#include "controls/navigation_item.h"
#include "controls/tooltip_combo_box.h"
#include "controls/wrapping_label.h"
#include "pages/network_list.h"
#include "pages/social_media_page.h"
#include "pages/streaming_page.h"
#include "ui/app_strings.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/camera_notice_dialogs.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/dialogs/remove_account_dialog.h"
#include "ui/dialogs/transfer_result_dialog.h"
#include "ui/language.h"
#include "ui/ui_fonts.h"
#include "web/streaming_service.h"

namespace velmora {
namespace {

// Brings each window into a number of states and lets a Measurer compare the room each text needs,
// taken from font metrics, with the room its control gives. TextsFit runs once per entry of
// kLanguages: SetUp loads that language's strings and fonts before the test builds a window, Check
// shows the window and turns each problem found into a failure, and TearDown puts English back
// because these settings are shared by the process. Two separate tests at the end cover the hover
// text of a cut navigation item and the match between kLanguages and the table files.
struct Language {
  std::uint16_t id;
  const char* tag;
  bool spaces;  // words are separated by spaces
};

// A tag has to equal both the tag of the table loaded for its id, which SetUp asserts, and the
// name of a .qm file, which EveryTableIsMeasured compares. The order is free.
const Language kLanguages[] = {
    {1033, "en", true},         {1031, "de", true},       {1036, "fr", true}, {0x000A, "es", true},
    {1038, "hu", true},         {1040, "it", true},       {1043, "nl", true}, {1046, "pt-BR", true},
    {2070, "pt-PT", true},      {1049, "ru", true},       {1042, "ko", true}, {1041, "ja", false},
    {0x0004, "zh-Hans", false}, {1028, "zh-Hant", false},
};

// Whether a line may end at `position` of `text` by the Unicode line-breaking
// rules (a line feed counts as a space there).
bool MayBreakAt(QString text, qsizetype position) {
  // One character replaces one character, so `position` still points to the same place.
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
  finder.setPosition(position);
  return finder.isAtBoundary();
}

// The problems of one window: each text that does not fit its control.
class Measurer {
 public:
  Measurer(const Language& language, QString where)
      : language_(language), where_(std::move(where)) {}

  // Goes through all descendants, however deep, and measures the four kinds of control that carry
  // text. isVisibleTo ignores whether the window itself is on screen but leaves out what is hidden
  // inside it, so pages that are not selected are skipped and the tests have to select each page
  // in turn.
  void Window(QWidget& window) {
    for (QWidget* w : window.findChildren<QWidget*>()) {
      if (!w->isVisibleTo(&window)) continue;
      if (auto* label = qobject_cast<QLabel*>(w)) {
        Label(*label);
      } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        Combo(*box);
      } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        Button(*button);
      } else if (auto* wrapping = qobject_cast<WrappingLabel*>(w)) {
        Wrapping(*wrapping);
      }
    }
  }

  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  // The description and the text go in last and in one call, so a percent marker inside either of
  // them is not taken for a place to fill.
  void Report(const QWidget& w, const QString& text, const QString& what) {
    problems_.push_back(QStringLiteral("%1 %2 %3 (%4x%5): %6 \"%7\"")
                            .arg(QString::fromLatin1(language_.tag), where_, w.objectName())
                            .arg(w.width())
                            .arg(w.height())
                            .arg(what, text)
                            .toStdString());
  }

  // The words of `text` (between spaces and line feeds) that are wider than
  // `width`, which a wrapping label can only break inside.
  void WordsWiderThan(const QWidget& w, const QString& text, int width) {
    // Without spaces a whole sentence would count as one word and be reported, although it may
    // break between its characters.
    if (!language_.spaces) return;
    const QFontMetrics metrics(w.font());
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
      if (metrics.horizontalAdvance(word) > width) Report(w, text, "word too wide: " + word);
    }
  }

  void Label(const QLabel& label) {
    const QString text = label.text();
    if (text.isEmpty()) return;  // a picture
    const QRect area = label.contentsRect();
    const QFontMetrics metrics(label.font());
    if (label.wordWrap()) {
      // The rectangle is as wide as the label and far taller than any label, so the height that
      // comes back is what the wrapped text really needs.
      const QRect need = metrics.boundingRect(QRect(0, 0, area.width(), 1 << 20),
                                              Qt::TextWordWrap | label.alignment(), text);
      if (need.height() > area.height()) {
        Report(label, text, QStringLiteral("needs height %1").arg(need.height()));
      }
      // Word wrapping leaves a word that is too wide on its line, sticking out sideways. That adds
      // no height, so the check above would miss it.
      WordsWiderThan(label, text, area.width());
      return;
    }
    // A text shortened with an ellipsis shows itself whole on hover.
    if (text.endsWith(QChar(0x2026)) && !label.toolTip().isEmpty()) return;
    // Each line's width, and the lines' height: ascent and descent of the
    // last one, one line spacing for each before it.
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    // With a font height of 15 and a line spacing of 16, two lines need 15 + 16 = 31 pixels.
    const int height =
        metrics.height() + static_cast<int>(lines.size() - 1) * metrics.lineSpacing();
    if (width > area.width() || height > area.height()) {
      Report(label, text, QStringLiteral("needs %1x%2").arg(width).arg(height));
    }
  }

  // Asks the style for the area left to the caption, so that frames, margins and the check or
  // radio mark are already taken off, and compares the caption's width with it.
  void Button(const QAbstractButton& button) {
    const QString text = button.text();
    if (text.isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = text;
    // The push button's area is the default; check boxes and radio buttons have their own, since
    // their mark takes room beside the text.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button) != nullptr) {
      contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(&button) != nullptr) {
      contents = QStyle::SE_RadioButtonContents;
    }
    const QRect area = button.style()->subElementRect(contents, &option, &button);
    const QFontMetrics metrics(button.font());
    // TextShowMnemonic leaves the marking ampersand out of the width: "&Save" is measured as
    // "Save".
    const int need = metrics.size(Qt::TextShowMnemonic, text).width();
    if (need > area.width() || metrics.height() > button.height()) {
      Report(button, text, QStringLiteral("needs width %1 of %2").arg(need).arg(area.width()));
    }
  }

  void Combo(const QComboBox& box) {
    // The tooltip combo box shows an item too long for it whole on hover.
    if (qobject_cast<const TooltipComboBox*>(&box) != nullptr) return;
    QStyleOptionComboBox option;
    option.initFrom(&box);
    // The style may place the text field differently in an editable box, so the option has to say
    // which kind this is.
    option.editable = box.isEditable();
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, &box);
    const QFontMetrics metrics(box.font());
    // Every item is measured, not just the current one, because the user can pick any of them.
    for (int i = 0; i < box.count(); ++i) {
      const int need = metrics.horizontalAdvance(box.itemText(i));
      if (need > field.width()) {
        Report(box, box.itemText(i),
               QStringLiteral("needs width %1 of %2").arg(need).arg(field.width()));
      }
    }
  }

  // Runs the label's own layout function over its rectangle and font, then checks two things: that
  // the layout took in the whole text, and that each new line starts where a break is allowed.
  void Wrapping(const WrappingLabel& notice) {
    const QString text = notice.Text();
    if (text.isEmpty()) return;
    const QFontMetrics metrics(notice.font());
    const auto layout =
        WrappingLabel::LayoutText(text, notice.rect(), WrappingLabel::MeasureWith(metrics));
    if (!layout.complete) Report(notice, text, QStringLiteral("cut"));
    if (!language_.spaces) return;
    // Each place where one drawn line ends and the next begins must be one
    // where the line-breaking rules allow a break.
    qsizetype position = 0;
    // Starting from the first cell's top keeps the first line from being taken for a break.
    int lineTop = layout.cells.empty() ? 0 : layout.cells.front().rect.top();
    for (const auto& cell : layout.cells) {
      // The search goes on from the end of the previous cell, so a repeated word is matched at its
      // own place. For the cells "to", "go", "to" of "to go to" the places are 0, 3 and 6; a
      // search from the start would find 0 again for the last one.
      const qsizetype at = text.indexOf(cell.text, position);
      if (at < 0) break;
      // A different top means that this cell begins a new line, so the place before it must be an
      // allowed break.
      if (cell.rect.top() != lineTop && !MayBreakAt(text, at)) {
        Report(notice, text, "broken inside a word before: " + text.mid(at, 12));
      }
      lineTop = cell.rect.top();
      position = at + cell.text.size();
    }
  }

  Language language_;
  QString where_;
  std::vector<std::string> problems_;
};

class TextsFit : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const Language& language = GetParam();
    LoadAppStrings(language.id, QStringLiteral(VELMORA_STRINGS_DIR));
    // Stops the test if another language's table was loaded; otherwise the wrong texts would be
    // measured under this language's name.
    ASSERT_EQ(StringTableTag(AppStrings::Get().TableLanguage()), QLatin1String(language.tag));
    SetUILanguage(language.id);
    CreateUiFonts(96);
  }
  // Runs even when SetUp or the test body stopped at a failed ASSERT, so the next test does not
  // inherit this language.
  void TearDown() override {
    LoadAppStrings(1033);
    SetUILanguage(1033);
    CreateUiFonts(96);
  }

  // A different index gives a different virtual camera. The folder belongs to the fixture, so no
  // state passes from one test to the next.
  std::string StateFile(int index) const {
    return (dir_.path() + QStringLiteral("/camera%1.state").arg(index)).toStdString();
  }

  void Check(QWidget& window, const QString& where) {
    // Showing the window and handling the pending events lets the layouts give the controls their
    // final sizes; measured earlier, the sizes could be stale.
    window.show();
    QApplication::processEvents();
    Measurer measurer(GetParam(), where);
    measurer.Window(window);
    // ADD_FAILURE does not end the test, so one run lists all the problems of all the states.
    for (const std::string& problem : measurer.Problems()) ADD_FAILURE() << problem;
  }

  QTemporaryDir dir_;
};

TEST_P(TextsFit, SettingsWindow) {
  const std::string file = StateFile(0);
  SettingsWindow window(
      [file] { return std::make_unique<CameraSession>(MakeVirtualCameraPorts({file}), false); });
  ASSERT_TRUE(window.Initialize());
  window.show();
  // The window reads the camera while events are handled, so the test waits, for at most 30
  // seconds, until the window is enabled and idle. Editing the settings earlier would compete with
  // that reading.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.isEnabled() && !window.IsBusy(); }, 30000));
  CameraSettings& m = *window.Settings();

  // As read from the camera, then incomplete with posting off, then signed
  // in everywhere with channels, posting on.
  for (int page = 0; page < 3; ++page) {
    window.SelectPage(page);
    Check(window, QStringLiteral("as read, page %1").arg(page));
  }
  m.wifiSsid.clear();
  m.ustreamAccessToken.clear();
  m.twitterOn = false;
  m.facebookOn = false;
  // The edits above go straight into the settings and the controls do not follow by themselves;
  // the page and the status lines are told to take them over.
  window.SocialMediaSettingsPage()->Refresh();
  window.RefreshStatus();
  for (int page = 0; page < 3; ++page) {
    window.SelectPage(page);
    Check(window, QStringLiteral("incomplete, page %1").arg(page));
  }
  m.wifiSsid = u"Harbour-Studio-5G";
  m.ustreamAccessToken = u"token";
  m.ustreamMacKey = u"key";
  m.channels = {{4711, u"Harbour Live", u"http://ustre.am/abc", u"harbourstudio", u"", true}};
  m.twitterOn = true;
  m.twitterToken = u"token";
  m.twitterTokenSecret = u"secret";
  m.twitterScreenName = u"harbour";
  m.facebookOn = true;
  m.facebookToken = u"token";
  m.facebookUserName = u"Harbour Studio";
  // An accepted answer made up here and handed to the page in place of one from the service, so
  // the signed-in state needs no network.
  web::ChannelListRead read;
  read.answer = web::AccountAnswer::Accepted;
  read.channels = m.channels;
  read.ownerName = u"harbourstudio";
  window.StreamingSettingsPage()->ApplyAccount(std::move(read));
  window.SocialMediaSettingsPage()->Refresh();
  window.RefreshStatus();
  for (int page = 0; page < 3; ++page) {
    window.SelectPage(page);
    Check(window, QStringLiteral("signed in, page %1").arg(page));
  }

  // The notices of the two service pages that a service could not be used
  // (the account refused, the service unreachable), for each service.
  const struct {
    int page;
    QWidget* widget;
    std::vector<const char*> services;
  } servicePages[] = {
      {1, window.StreamingSettingsPage(), {"service-streaming"}},
      {2, window.SocialMediaSettingsPage(), {"service-twitter", "service-facebook"}}};
  for (const auto& p : servicePages) {
    window.SelectPage(p.page);
    auto* notice = p.widget->findChild<QLabel*>(QStringLiteral("serviceNotice"));
    ASSERT_NE(notice, nullptr);
    for (const char* id : {"service-unreachable", "credentials-too-long"}) {
      for (const char* service : p.services) {
        // The text is set directly, without causing the failure it reports, and the label is shown
        // because the Measurer skips hidden ones. The service's name is itself a translated text
        // put into the marker of the message.
        notice->setText(ReplaceMarkers(qtTrId(id), {qtTrId(service)}));
        notice->show();
        Check(window,
              QStringLiteral("notice %1 for %2").arg(QLatin1String(id), QLatin1String(service)));
      }
    }
    notice->hide();
  }
}

TEST_P(TextsFit, Summaries) {
  CameraSession camera(MakeVirtualCameraPorts({StateFile(0)}), false);
  ASSERT_EQ(camera.Scan(), 1U);
  ASSERT_TRUE(camera.ReadRecords().AllRead());
  CameraSettings& m = camera.Settings();
  // The passes share one settings object, so the title cleared in the second pass is still empty
  // in the third: the first summary is measured with a title, the other two without.
  for (SummaryMode mode :
       {SummaryMode::Save, SummaryMode::LeaveUnsaved, SummaryMode::LeaveIncomplete}) {
    // recording without a title: the warning
    if (mode == SummaryMode::LeaveUnsaved) m.title.clear();
    SummaryDialog summary;
    summary.SetMode(mode);
    summary.SetSession(&camera);
    Check(summary, QStringLiteral("summary %1").arg(static_cast<int>(mode)));
  }
}

TEST_P(TextsFit, ConnectionDialog) {
  struct Case {
    const char* name;
    int cameras;
    std::string faults;
    bool welcome;
  };
  const Case cases[] = {{"welcome", 0, "", true},
                        {"no camera", 0, "", false},
                        {"one camera", 1, "", false},
                        {"two cameras", 2, "", false},
                        {"read failed", 1, "fail@op:5", false},
                        {"read timed out", 1, "timeout@op:3", false}};
  for (const Case& c : cases) {
    std::vector<std::string> files;
    for (int i = 0; i < c.cameras; ++i) files.push_back(StateFile(i));
    // With no camera asked for, the list of files is empty and the scan has nothing to find. The
    // dialog declared next refers to this session and is destroyed before it.
    CameraSession session(MakeVirtualCameraPorts(files, c.faults), c.welcome);
    ConnectionDialog dialog(session);
    // Records are read only when exactly one camera is found, so the case with two stays at the
    // result of the scan. The result of the reading is not checked, because in the two fault cases
    // its failure is the state to measure.
    if (session.Scan() == 1) session.ReadRecords();
    // The dialog was built before the scan, so its texts have to be brought up to date with what
    // the session found.
    dialog.UpdateTexts();
    Check(dialog, QString::fromLatin1(c.name));
  }
}

TEST_P(TextsFit, MessageDialogs) {
  struct Case {
    const char* name;
    // A function instead of a finished dialog: each one is built just before it is measured and
    // freed before the next.
    std::function<std::unique_ptr<QDialog>()> make;
  };
  const Case cases[] = {
      {"saved",
       [&] {
         return std::make_unique<TransferResultDialog>(
             qtTrId("app-name"), qtTrId("transfer-completed"), qtTrId("wifi-check-note"));
       }},
      {"save failed",
       [&] {
         return std::make_unique<TransferResultDialog>(
             qtTrId("app-name"), qtTrId("transfer-failed"), qtTrId("transfer-again"));
       }},
      {"too long",
       [&] {
         return std::make_unique<TransferResultDialog>(
             qtTrId("app-name"), qtTrId("transfer-failed"),
             ReplaceMarkers(qtTrId(SummaryDialog::kTooLongText),
                            {SummaryDialog::SettingName(RecordText::WifiSsid)}));
       }},
      {"read back different",
       [&] {
         // Three field names in one message make the inserted list long, which is what could
         // overflow the dialog.
         return std::make_unique<TransferResultDialog>(
             qtTrId("app-name"), qtTrId("transfer-failed"),
             ReplaceMarkers(
                 qtTrId(SummaryDialog::kReadBackText),
                 {SummaryDialog::FieldNames({RecordField::WifiSsid, RecordField::WifiSecurity,
                                             RecordField::WifiPassword})}));
       }},
      {"disconnected", [] { return std::make_unique<CameraDisconnectedDialog>(); }},
      {"replaced",
       [] {
         return std::make_unique<CameraDisconnectedDialog>(
             nullptr, CameraDisconnectedDialog::Reason::Replaced);
       }},
      {"camera error",
       [] {
         SetLastErrorText(QStringLiteral("a"));
         return std::make_unique<CameraErrorDialog>();
       }},
      {"remove account", [] { return std::make_unique<RemoveAccountDialog>(); }},
      {"about", [] { return std::make_unique<AboutDialog>(); }},
  };
  for (const Case& c : cases) {
    auto dialog = c.make();
    Check(*dialog, QString::fromLatin1(c.name));
  }
}

// The network list with a saved network and no scan possible, its line on
// the saved password showing each of its texts.
TEST_P(TextsFit, NetworkList) {
  // Stands in for the computer's Wi-Fi: the scan fails for lack of a device, while the saved list
  // succeeds with one WPA network. It is declared before the list, which keeps a pointer to it,
  // and so outlives it.
  struct SavedOnly : WlanScanner {
    WlanScanResult Scan() override {
      return {false, "no Wi-Fi device", {}, WlanScanProblem::NoWifiDevice};
    }
    SavedWifiList SavedNetworks() override {
      return {true, {}, SavedWifiProblem::None, {{"Harbour-Studio-5G", kWlanSecurityWpa, true}}};
    }
  } scanner;
  NetworkList list;
  list.SetScanner(&scanner);
  list.preselectSsid = QStringLiteral("Harbour-Studio-5G");
  list.show();
  // The texts are replaced only once the list is idle, so that a late result does not overwrite
  // them.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !list.Busy() && !list.Scanning(); }, 30000));
  auto* line = list.findChild<QLabel*>(QStringLiteral("savedState"));
  ASSERT_NE(line, nullptr);
  line->show();
  // Walks the reasons as numbers from 0 to Failed, so a new reason is measured only if its value
  // lies within that range.
  for (int kind = 0; kind <= static_cast<int>(SavedWifiProblem::Failed); ++kind) {
    line->setText(NetworkList::SavedPasswordProblemText(static_cast<SavedWifiProblem>(kind)));
    Check(list, QStringLiteral("network list, saved password refused %1").arg(kind));
  }
  //% "Asking this computer for the saved password…"
  line->setText(qtTrId("saved-password-asking"));
  Check(list, QStringLiteral("network list, asking for the saved password"));
  list.reject();
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, TextsFit, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& param) {
                           // Google Test allows only letters, digits and underscores in a test
                           // name, so the hyphen is dropped: "zh-Hans" becomes "zhHans".
                           QString name = QString::fromLatin1(param.param.tag);
                           name.remove(QLatin1Char('-'));
                           return name.toStdString();
                         });

// Where a navigation text is wider than its line after all (a face wider
// than the ones the windows choose), its item shows the whole texts on hover.
TEST(TextsFitFallback, NavigationItemShowsCutTextsOnHover) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string file = (dir.path() + QStringLiteral("/camera.state")).toStdString();
  LoadAppStrings(1031, QStringLiteral(VELMORA_STRINGS_DIR));
  SetUILanguage(1031);
  CreateUiFonts(96);
  {
    // The inner block destroys the window before the English strings are loaded again below.
    SettingsWindow window(
        [file] { return std::make_unique<CameraSession>(MakeVirtualCameraPorts({file}), false); });
    ASSERT_TRUE(window.Initialize());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isEnabled() && !window.IsBusy(); }, 30000));
    const auto* label = window.findChild<QLabel*>(QStringLiteral("ctl1001"));
    auto* status = window.findChild<QLabel*>(QStringLiteral("ctl1002"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(window.Item(0)->toolTip(), QString());  // everything fits
    // Five pixels are too few for any status text, which forces the cut without needing a wide
    // font. RefreshStatus then works out the hover text anew.
    status->resize(5, status->height());
    window.RefreshStatus();
    // Although only the status is cut, the hover text holds both lines, label first. The second
    // item was not narrowed and must stay without one.
    EXPECT_EQ(window.Item(0)->toolTip(), label->text() + QLatin1Char('\n') + status->text());
    EXPECT_EQ(window.Item(1)->toolTip(), QString());
  }
  LoadAppStrings(1033);
  SetUILanguage(1033);
}

// The list above holds every string table there is.
TEST(TextsFitTables, EveryTableIsMeasured) {
  QStringList tables = QDir(QStringLiteral(VELMORA_STRINGS_DIR))
                           .entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
  QStringList measured;
  for (const Language& language : kLanguages) {
    measured << QString::fromLatin1(language.tag) + QStringLiteral(".qm");
  }
  // Both lists are in name order, so a table without an entry in kLanguages fails the comparison,
  // and so does an entry without a table.
  measured.sort();
  EXPECT_EQ(measured, tables);
}

}  // namespace
}  // namespace velmora
