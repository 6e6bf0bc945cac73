// The settings window with the keyboard, driven through what the program
// itself runs: the window's Run() (its start sequence and event loop) with
// the virtual camera, every key sent to the control that has the focus.
// What Enter does on a focused button and elsewhere, that a mnemonic never
// types its letter, that a paste keeps what fits and says so, and that every
// Tab stop shows where the keyboard is.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/camera_session.h"
#include "app/connection_dialog.h"
#include "app/settings_window.h"
#include "app/summary_dialog.h"
#include "core/camera_settings.h"
#include "core/wlan_scanner.h"
#include "journey_support.h"
#include "pages/network_list.h"
#include "pages/social_media_page.h"
#include "pages/streaming_page.h"
#include "pages/wifi_page.h"
#include "ports/camera_ports.h"
#include "sim/virtual_camera.h"
#include "ui/app_strings.h"
#include "ui/field_limits.h"
#include "ui/open_dialog_list.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

using testing::Focused;
using testing::Journey;
using testing::Modal;
using testing::Press;
using testing::TabTo;

// The note below a field that says what did not fit: its text while shown.
QString Note(const QWidget* window) {
  const QLabel* note = ShownTextCutNote(window);
  return note != nullptr ? note->text() : QString();
}
void HideNote(const QWidget* window) {
  if (QLabel* note = ShownTextCutNote(window)) note->hide();
}

class OneNetwork : public WlanScanner {
 public:
  WlanScanResult Scan() override {
    WlanScanResult result;
    result.ok = true;
    result.networks = {{"Cafe", kWlanSecurityWpa}};
    return result;
  }
};

class KeyboardJourneys : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadAppStrings(1033);
    CreateUiFonts(96);
  }
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    state_ = (dir_.path() + "/camera.state").toStdString();
    ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
    // A steady text cursor, so that a field's look does not depend on when
    // it is drawn.
    flashTime_ = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    CameraPortOptions options;
    options.virtualCameraFiles = {state_};
    window_ = std::make_unique<SettingsWindow>([options] {
      auto session = std::make_unique<CameraSession>(MakeCameraPorts(options), false);
      session->SetWatchInterval(50);
      return session;
    });
    window_->SetWlanScanner(&scanner_);
  }
  void TearDown() override {
    window_.reset();
    QApplication::setCursorFlashTime(flashTime_);
    EXPECT_EQ(OpenDialogList::Count(), 0U);
  }

  SettingsWindow& Window() { return *window_; }
  WifiPage& Wifi() { return *window_->WifiSettingsPage(); }
  bool Unchanged() const { return window_->Session()->Connection().Unchanged(); }

  // The window with the Wi-Fi page, and no dialog over it.
  bool AtTheWindow() const {
    return window_->isVisible() && window_->WifiSettingsPage() != nullptr &&
           QApplication::activeModalWidget() == nullptr;
  }
  // Page `index` chosen the way the keyboard chooses it: Up and Down on the
  // current navigation item.
  void ShowPage(int index) {
    ASSERT_TRUE(TabTo(window_->Item(window_->CurrentPage())));
    while (window_->CurrentPage() != index) Press(Qt::Key_Down);
  }

  int Run(Journey& journey) {
    const int status = window_->Run();
    EXPECT_TRUE(journey.Finished()) << "still waiting for: " << journey.Waiting();
    return status;
  }

  QTemporaryDir dir_;
  std::string state_;
  OneNetwork scanner_;
  int flashTime_ = 0;
  std::unique_ptr<SettingsWindow> window_;
};

TEST_F(KeyboardJourneys, EnterPressesTheFocusedButtonAndElsewhereStillOpensTheSummary) {
  int signIns = 0;
  std::vector<std::string> opened;
  const auto noteOpened = [&opened] {
    QWidget* modal = QApplication::activeModalWidget();
    opened.push_back(modal->metaObject()->className());
    Press(Qt::Key_Escape);
  };
  Journey journey({
      {"the window", [&] { return AtTheWindow(); },
       [&] {
         // An edit, so that Save (the window's default button) is enabled.
         ASSERT_TRUE(TabTo(Wifi().SsidEdit()));
         Press(Qt::Key_End);
         Press(Qt::Key_X);
         ASSERT_TRUE(Window().SaveButton()->isEnabled());
         ASSERT_TRUE(TabTo(Wifi().ChooseButton()));
         Press(Qt::Key_Return);
       }},
      {"the dialog Enter opened", [] { return QApplication::activeModalWidget() != nullptr; },
       noteOpened},
      {"back at the window", [&] { return AtTheWindow(); },
       [&] {
         ShowPage(1);
         StreamingPage* page = Window().StreamingSettingsPage();
         page->SetSignInRunner([&signIns]() -> std::optional<web::MacCredentials> {
           ++signIns;
           return std::nullopt;
         });
         ASSERT_TRUE(TabTo(page->SignInButton()));
         Press(Qt::Key_Enter);  // the keypad's Enter, the same key
         EXPECT_EQ(signIns, 1) << "Enter on the sign-in button signs in";
         EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
         // Elsewhere Enter goes to Save, as before.
         ShowPage(0);
         ASSERT_TRUE(TabTo(Wifi().SsidEdit()));
         Press(Qt::Key_Return);
       }},
      {"the dialog Enter opened in a field",
       [] { return QApplication::activeModalWidget() != nullptr; }, noteOpened},
      {"back at the window again", [&] { return AtTheWindow(); },
       [&] { testing::EndWindow(Window()); }},
  });
  EXPECT_EQ(Run(journey), 0);
  EXPECT_EQ(opened, (std::vector<std::string>{"velmora::NetworkList", "velmora::SummaryDialog"}));
}

TEST_F(KeyboardJourneys, AMnemonicNeverTypesItsLetter) {
  bool summaryOpened = false;
  Journey journey({
      {"the window", [&] { return AtTheWindow(); },
       [&] {
         ASSERT_FALSE(Window().SaveButton()->isEnabled()) << "nothing edited yet";
         const QString ssid = Wifi().SsidEdit()->text();
         const QString password = Wifi().PasswordEdit()->text();
         const int security = Wifi().SecurityCombo()->currentIndex();
         const struct {
           const char* what;
           QWidget* control;
           int key;
           Qt::KeyboardModifiers modifiers;
         } presses[] = {
             {"Alt+T in the SSID (Save's mnemonic)", Wifi().SsidEdit(), Qt::Key_T, Qt::AltModifier},
             {"Alt+Shift+T in the SSID", Wifi().SsidEdit(), Qt::Key_T,
              Qt::AltModifier | Qt::ShiftModifier},
             {"Alt+Q in the SSID (no control's mnemonic)", Wifi().SsidEdit(), Qt::Key_Q,
              Qt::AltModifier},
             {"Alt+T in the password", Wifi().PasswordEdit(), Qt::Key_T, Qt::AltModifier},
             {"Alt+W on the security method", Wifi().SecurityCombo(), Qt::Key_W, Qt::AltModifier},
         };
         for (const auto& press : presses) {
           ASSERT_TRUE(TabTo(press.control)) << press.what;
           if (qobject_cast<QLineEdit*>(press.control) != nullptr) Press(Qt::Key_End);
           Press(press.key, press.modifiers);
           EXPECT_EQ(Wifi().SsidEdit()->text(), ssid) << press.what;
           EXPECT_EQ(Wifi().PasswordEdit()->text(), password) << press.what;
           EXPECT_EQ(Wifi().SecurityCombo()->currentIndex(), security) << press.what;
           EXPECT_TRUE(Unchanged()) << press.what;
           EXPECT_FALSE(Window().SaveButton()->isEnabled()) << press.what;
         }
         // Ctrl+Alt (AltGr on some keyboards) still types.
         ASSERT_TRUE(TabTo(Wifi().SsidEdit()));
         Press(Qt::Key_End);
         QTest::keyClick(Focused(), Qt::Key_At, Qt::ControlModifier | Qt::AltModifier);
         EXPECT_EQ(Wifi().SsidEdit()->text(), ssid + "@");
         // Once Save is enabled, its mnemonic runs it.
         ASSERT_TRUE(Window().SaveButton()->isEnabled());
         Press(Qt::Key_T, Qt::AltModifier);
       }},
      {"the summary", [] { return Modal<SummaryDialog>() != nullptr; },
       [&] {
         summaryOpened = true;
         EXPECT_EQ(Wifi().SsidEdit()->text().right(1), "@");
         Press(Qt::Key_Escape);
       }},
      {"back at the window", [&] { return AtTheWindow(); }, [&] { testing::EndWindow(Window()); }},
  });
  EXPECT_EQ(Run(journey), 0);
  EXPECT_TRUE(summaryOpened);
}

TEST_F(KeyboardJourneys, APasteKeepsTheWholeCharactersThatFitAndSaysSo) {
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");  // 4 bytes, 2 UTF-16 units
  Journey journey({
      {"the window", [&] { return AtTheWindow(); },
       [&] {
         const struct {
           const char* what;
           QLineEdit* field;
           bool replace;  // the whole text selected first, else pasted at its end
           QString pasted;
           QString kept;
           std::function<std::u16string()> model;
         } pastes[] = {
             {"SSID, at the end of its text", Wifi().SsidEdit(), false, QString(30, 'z'),
              "Harbour-Studio" + QString(18, 'z'), [&] { return Window().Settings()->wifiSsid; }},
             {"SSID, whole characters of 4 bytes", Wifi().SsidEdit(), true, smile.repeated(10),
              smile.repeated(8), [&] { return Window().Settings()->wifiSsid; }},
             {"password, 64 bytes", Wifi().PasswordEdit(), true, QString(70, 'p'), QString(64, 'p'),
              [&] { return Window().Settings()->wifiPassword; }},
         };
         for (const auto& paste : pastes) {
           HideNote(&Window());
           ASSERT_TRUE(TabTo(paste.field)) << paste.what;
           QApplication::clipboard()->setText(paste.pasted);
           Press(paste.replace ? Qt::Key_A : Qt::Key_End,
                 paste.replace ? Qt::ControlModifier : Qt::NoModifier);
           Press(Qt::Key_V, Qt::ControlModifier);
           EXPECT_EQ(paste.field->text(), paste.kept) << paste.what;
           EXPECT_EQ(paste.model(), paste.kept.toStdU16String()) << paste.what;
           EXPECT_EQ(Note(&Window()), "Too long: only the part that fits was kept.") << paste.what;
         }
         // Typing into the full field is refused, with the same note.
         HideNote(&Window());
         ASSERT_TRUE(TabTo(Wifi().SsidEdit()));
         Press(Qt::Key_End);
         Press(Qt::Key_Z);
         EXPECT_EQ(Wifi().SsidEdit()->text(), smile.repeated(8));
         EXPECT_EQ(Note(&Window()), "Too long: only the part that fits was kept.");
         // A paste that fits says nothing.
         HideNote(&Window());
         QApplication::clipboard()->setText("Cafe");
         Press(Qt::Key_A, Qt::ControlModifier);
         Press(Qt::Key_V, Qt::ControlModifier);
         EXPECT_EQ(Wifi().SsidEdit()->text(), "Cafe");
         EXPECT_EQ(Note(&Window()), "");
         EXPECT_TRUE(Window().SaveButton()->isEnabled());
         testing::EndWindow(Window());
       }},
  });
  EXPECT_EQ(Run(journey), 0);
}

// Every control that Tab stops at looks different with the keyboard than
// without it; the control's name when it does not.
void ExpectEveryTabStopMarked(const char* where) {
  QWidget* const first = Focused();
  ASSERT_NE(first, nullptr) << where;
  QStringList unmarked;
  QWidget* stop = first;
  for (int i = 0; i < 40; ++i) {
    const QImage focused = stop->grab().toImage();
    stop->clearFocus();
    const QImage plain = stop->grab().toImage();
    stop->setFocus(Qt::TabFocusReason);
    if (focused == plain) {
      unmarked << QStringLiteral("%1 %2").arg(stop->metaObject()->className(), stop->objectName());
    }
    Press(Qt::Key_Tab);
    stop = Focused();
    if (stop == first) break;
  }
  EXPECT_EQ(stop, first) << where << ": Tab comes round again";
  EXPECT_EQ(unmarked.join("; ").toStdString(), "") << where;
}

TEST_F(KeyboardJourneys, EveryTabStopShowsWhereTheKeyboardIs) {
  Journey journey({
      {"the window", [&] { return AtTheWindow(); },
       [&] {
         const char* pages[] = {"Wi-Fi page", "streaming page", "social-media page"};
         for (int page : {0, 1, 2}) {
           ShowPage(page);
           ExpectEveryTabStopMarked(pages[page]);
         }
         testing::EndWindow(Window());
       }},
  });
  EXPECT_EQ(Run(journey), 0);
}

}  // namespace
}  // namespace velmora
