// The settings window against the virtual camera: Save follows the edits,
// Save and exit run the summary and the transfer, a failed transfer keeps
// the edits, the camera session notices an unplugged camera, and the
// camera's last error is shown at hook-up.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/connection_dialog.h"
#include "app/settings_window.h"
#include "app/summary_dialog.h"
#include "core/records.h"
#include "pages/streaming_page.h"
#include "pages/wifi_page.h"
#include "sim/virtual_camera.h"
#include "support/modal_helpers.h"
#include "ui/app_strings.h"
#include "ui/dialogs/camera_notice_dialogs.h"
#include "ui/dialogs/transfer_result_dialog.h"
#include "ui/open_dialog_list.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

using testing::OnModal;

class MainWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadAppStrings(1033);
    CreateUiFonts(96);
  }
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    state_ = (dir_.path() + QStringLiteral("/camera.state")).toStdString();
  }
  void TearDown() override {
    window_.reset();
    EXPECT_EQ(OpenDialogList::Count(), 0U);
  }

  // A window whose first connection object sees the virtual camera with
  // `fault`; every later one (after a camera change) sees no camera at all.
  SettingsWindow& Open(const std::string& fault = {}, bool initialize = true) {
    window_ = std::make_unique<SettingsWindow>([this, fault] {
      ++connections_;
      std::vector<std::string> files;
      if (connections_ == 1) files.push_back(state_);
      return std::make_unique<CameraSession>(MakeVirtualCameraPorts(files, fault), false);
    });
    if (initialize) {
      EXPECT_TRUE(window_->Initialize());
      window_->show();
      // A signed-in camera's channels are read first (and fail here).
      EXPECT_TRUE(QTest::qWaitFor(
          [this] { return !window_->IsBusy() && !window_->Session()->StoredAccountReading(); },
          30000));
    }
    return *window_;
  }

  // A camera whose settings are complete: signed in to the streaming
  // service, recording with title and description, WPA with a password.
  void WriteCompleteCamera() {
    VirtualCamera::State state = VirtualCamera::SampleState();
    const std::string token = "token-123";
    std::copy(token.begin(), token.end(), state.ustream.begin() + 13);
    ASSERT_EQ(SaveCameraState(state_, state), 0);
  }

  // The Wi-Fi record the virtual camera holds now.
  std::vector<std::uint8_t> CameraWifi() {
    VirtualCamera::State state;
    std::string problem;
    int error = 0;
    EXPECT_EQ(LoadCameraState(state_, state, problem, error), StateLoad::Loaded) << problem;
    return state.wifi;
  }
  std::string CameraSsid() {
    const auto wifi = CameraWifi();
    return std::string(reinterpret_cast<const char*>(wifi.data() + wifi_record::kSsid));
  }

  QTemporaryDir dir_;
  std::string state_;
  int connections_ = 0;
  std::unique_ptr<SettingsWindow> window_;
};

TEST_F(MainWindow, OpensWithTheCameraSettingsAndTheirStatus) {
  SettingsWindow& window = Open();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.size(), QSize(1092, 652));
  EXPECT_EQ(window.WifiSettingsPage()->SsidEdit()->text(), "Harbour-Studio");
  EXPECT_EQ(window.CurrentPage(), 0);
  EXPECT_FALSE(window.SaveButton()->isEnabled());
  EXPECT_EQ(window.SaveButton()->text(), "&Transfer to camera");
  // The sample camera: Wi-Fi complete, not signed in for streaming, posting off.
  EXPECT_EQ(window.StatusText(0), "OK");
  EXPECT_EQ(window.StatusIcon(0), Picture::SettingSet);
  EXPECT_EQ(window.StatusText(1), "Setup Incomplete");
  EXPECT_EQ(window.StatusIcon(1), Picture::SettingMissing);
  EXPECT_EQ(window.StatusText(2), "OFF (Optional)");
  EXPECT_EQ(window.StatusIcon(2), Picture::BlankStatus);
  EXPECT_TRUE(window.Session()->CameraWatched());
}

TEST_F(MainWindow, SaveEnablesOnAnEditAndDisablesWhenItIsUndone) {
  SettingsWindow& window = Open();
  WifiPage* page = window.WifiSettingsPage();
  struct Step {
    const char* what;
    std::function<void()> edit;
    bool saveEnabled;
    const char* wifiStatus;
  };
  const std::vector<Step> steps = {
      {"SSID changed", [&] { page->SsidEdit()->setText("Other"); }, true, "OK"},
      {"SSID back", [&] { page->SsidEdit()->setText("Harbour-Studio"); }, false, "OK"},
      {"password emptied", [&] { page->PasswordEdit()->clear(); }, true, "Setup Incomplete"},
      {"password back", [&] { page->PasswordEdit()->setText("tidewater-42"); }, false, "OK"},
      {"security None", [&] { page->SecurityCombo()->setCurrentIndex(0); }, true, "OK"},
      {"security WPA again", [&] { page->SecurityCombo()->setCurrentIndex(2); }, false, "OK"},
  };
  for (const Step& step : steps) {
    step.edit();
    EXPECT_EQ(window.SaveButton()->isEnabled(), step.saveEnabled) << step.what;
    EXPECT_EQ(window.StatusText(0), step.wifiStatus) << step.what;
  }
}

TEST_F(MainWindow, SaveTransfersTheWifiRecord) {
  SettingsWindow& window = Open();
  window.WifiSettingsPage()->SsidEdit()->setText("Studio-2");
  QString question, result;
  std::optional<SummaryMode> mode;
  OnModal<SummaryDialog>([&](SummaryDialog* summary) {
    mode = summary->Mode();
    question = summary->Question();
    EXPECT_TRUE(summary->TransferButton()->isHidden());
    summary->OkButton()->click();
  });
  OnModal<TransferResultDialog>([&](TransferResultDialog* report) {
    result = report->FirstLine();
    report->accept();
  });
  window.SaveButton()->click();
  EXPECT_EQ(mode, SummaryMode::Save);
  EXPECT_EQ(question, "Transfer the updated settings to the camera now?");
  EXPECT_EQ(result, "Transfer completed.");
  EXPECT_EQ(CameraSsid(), "Studio-2");
  EXPECT_FALSE(window.SaveButton()->isEnabled());
  // Cancel in the summary transfers nothing and keeps Save.
  window.WifiSettingsPage()->SsidEdit()->setText("Studio-3");
  OnModal<SummaryDialog>([](SummaryDialog* summary) { summary->CancelButton()->click(); });
  window.SaveButton()->click();
  EXPECT_EQ(CameraSsid(), "Studio-2");
  EXPECT_TRUE(window.SaveButton()->isEnabled());
}

TEST_F(MainWindow, FailedTransferKeepsTheEditsAndSave) {
  struct Case {
    const char* what;
    bool throughExit;  // mode 1 ("&Transfer to camera") instead of Save (mode 0)
  };
  for (const Case& c : {Case{"Save", false}, Case{"exit, transfer", true}}) {
    connections_ = 0;
    SettingsWindow& window = Open("fail@op:6");  // the Wi-Fi write fails
    window.WifiSettingsPage()->SsidEdit()->setText("Studio-2");
    QString first, second;
    OnModal<SummaryDialog>([&](SummaryDialog* summary) {
      EXPECT_EQ(summary->Mode(), c.throughExit ? SummaryMode::LeaveUnsaved : SummaryMode::Save)
          << c.what;
      (c.throughExit ? summary->TransferButton() : summary->OkButton())->click();
    });
    OnModal<TransferResultDialog>([&](TransferResultDialog* report) {
      first = report->FirstLine();
      second = report->SecondLine();
      report->accept();
    });
    if (c.throughExit) {
      window.reject();  // Escape
    } else {
      window.SaveButton()->click();
    }
    EXPECT_EQ(first, "Transfer failed.") << c.what;
    EXPECT_EQ(second, "Please perform the transfer again.") << c.what;
    EXPECT_TRUE(window.isVisible()) << c.what;
    EXPECT_EQ(window.WifiSettingsPage()->SsidEdit()->text(), "Studio-2") << c.what;
    EXPECT_EQ(window.Settings()->wifiSsid, u"Studio-2") << c.what;
    EXPECT_TRUE(window.SaveButton()->isEnabled()) << c.what;
    EXPECT_EQ(CameraSsid(), "Harbour-Studio") << c.what;
    window_.reset();
  }
}

TEST_F(MainWindow, ExitFlow) {
  enum class Button { None, Ok, Transfer, DontTransfer, Cancel };
  struct Case {
    const char* what;
    bool complete;  // camera settings complete
    bool edit;
    Button button;
    std::optional<SummaryMode> summaryMode;  // none: no summary
    bool ends;
    const char* cameraSsid;
  };
  const Case cases[] = {
      {"nothing unsaved, complete: ends at once", true, false, Button::None, std::nullopt, true,
       "Harbour-Studio"},
      {"nothing unsaved, incomplete: OK ends", false, false, Button::Ok,
       SummaryMode::LeaveIncomplete, true, "Harbour-Studio"},
      {"nothing unsaved, incomplete: Cancel stays", false, false, Button::Cancel,
       SummaryMode::LeaveIncomplete, false, "Harbour-Studio"},
      {"unsaved: transfer and end", true, true, Button::Transfer, SummaryMode::LeaveUnsaved, true,
       "Studio-2"},
      {"unsaved: end without transfer", true, true, Button::DontTransfer, SummaryMode::LeaveUnsaved,
       true, "Harbour-Studio"},
      {"unsaved: Cancel stays", false, true, Button::Cancel, SummaryMode::LeaveUnsaved, false,
       "Harbour-Studio"},
  };
  for (const Case& c : cases) {
    connections_ = 0;
    // A camera with the sample settings, or complete ones.
    if (c.complete) {
      WriteCompleteCamera();
    } else {
      ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
    }
    SettingsWindow& window = Open();
    if (c.edit) window.WifiSettingsPage()->SsidEdit()->setText("Studio-2");
    std::optional<SummaryMode> mode;
    QString question;
    if (c.button != Button::None) {
      OnModal<SummaryDialog>([&](SummaryDialog* summary) {
        mode = summary->Mode();
        question = summary->Question();
        switch (c.button) {
          case Button::Transfer:
            summary->TransferButton()->click();
            break;
          case Button::Cancel:
            summary->CancelButton()->click();
            break;
          default:
            summary->OkButton()->click();
            break;
        }
      });
    }
    if (c.button == Button::Transfer) {
      OnModal<TransferResultDialog>([](TransferResultDialog* report) { report->accept(); });
    }
    window.reject();
    QApplication::processEvents();
    EXPECT_EQ(mode, c.summaryMode) << c.what;
    if (c.summaryMode == SummaryMode::LeaveIncomplete) {
      EXPECT_EQ(question, "Would you like to exit the setup?") << c.what;
    }
    EXPECT_EQ(!window.isVisible(), c.ends) << c.what;
    EXPECT_EQ(CameraSsid(), c.cameraSsid) << c.what;
    window_.reset();
  }
}

TEST_F(MainWindow, EscapeIsIgnoredWhileBusy) {
  SettingsWindow& window = Open();
  window.EnterBusy();
  EXPECT_FALSE(window.SaveButton()->isEnabled());
  window.reject();
  EXPECT_TRUE(window.isVisible());
  window.LeaveBusy();
  bool summaryShown = false;
  OnModal<SummaryDialog>([&](SummaryDialog* summary) {
    summaryShown = true;
    summary->CancelButton()->click();
  });
  window.reject();  // incomplete sample camera: the summary asks
  EXPECT_TRUE(summaryShown);
}

// The number of camera transfers before the summary's first write, when the
// window starts the way the tests start it: found by running the same
// steps (scan, three reads, last-error query, write) with an unplug after N
// transfers until the Wi-Fi write is the first to fail.
unsigned TransfersBeforeSave(const std::string& stateFile) {
  for (unsigned n = 1; n < 200; ++n) {
    CameraLink link(MakeVirtualCameraPorts({stateFile}, "unplug=" + std::to_string(n)));
    if (link.ScanForCameras() != 1) continue;
    if (!link.ReadRecords().AllRead()) continue;
    link.Connection().CheckLastError();
    if (link.Connection().LastResult() != 0) continue;
    if (!link.Connection().SaveWifiApInfo()) return n;
  }
  return 0;
}

TEST_F(MainWindow, UnpluggedCameraClosesTheSummaryAndStartsOver) {
  // The camera goes away during the transfer: the Wi-Fi record is written,
  // the social-media write finds the camera gone.
  const unsigned before = TransfersBeforeSave(state_);
  ASSERT_GT(before, 0U);
  SettingsWindow& window = Open("unplug=" + std::to_string(before + 2));
  window.WifiSettingsPage()->SsidEdit()->setText("Studio-2");

  QPointer<SummaryDialog> summary;
  bool disconnectedShown = false;
  bool connectionShown = false;
  QString connectionStatus;
  OnModal<SummaryDialog>([&](SummaryDialog* open) {
    summary = open;
    open->OkButton()->click();
  });
  // The transfer result stays open until the camera change has closed it.
  OnModal<CameraDisconnectedDialog>([&](CameraDisconnectedDialog* notice) {
    disconnectedShown = true;
    EXPECT_FALSE(summary && summary->isVisible()) << "the summary was not closed";
    notice->accept();
  });
  OnModal<ConnectionDialog>([&](ConnectionDialog* connection) {
    connectionShown = true;
    connectionStatus = connection->StatusText();
    connection->CancelButton()->click();
  });
  window.SaveButton()->click();
  QApplication::processEvents();
  EXPECT_TRUE(disconnectedShown);
  EXPECT_TRUE(connectionShown);
  EXPECT_EQ(connectionStatus, qtTrId("connect-no-camera"));
  // Cancel in the connection dialog ends the program.
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(connections_, 2);
}

TEST_F(MainWindow, CameraErrorIsShownAtHookUp) {
  SettingsWindow& window = Open("lasterror=1", /*initialize=*/false);
  QString detail;
  OnModal<CameraErrorDialog>([&](CameraErrorDialog* error) {
    EXPECT_FALSE(error->parentWidget()->isVisible()) << "shown before the window";
    detail = AppStrings::Get().LastErrorText();
    error->accept();
  });
  ASSERT_TRUE(window.Initialize());
  EXPECT_EQ(detail, ReplaceMarkers(qtTrId("handbook-error"), {QStringLiteral("a")}));
  EXPECT_EQ(window.StatusText(0), "OK");
}

TEST_F(MainWindow, NavigationShowsOnePageAtATime) {
  SettingsWindow& window = Open();
  struct Step {
    int select;
    int current;
    bool wifiShown;
  };
  // The other two pages are not built yet: their page area stays empty.
  for (const Step& step :
       {Step{1, 1, false}, Step{2, 2, false}, Step{2, 2, false}, Step{0, 0, true}}) {
    window.SelectPage(step.select);
    EXPECT_EQ(window.CurrentPage(), step.current) << step.select;
    EXPECT_EQ(window.WifiSettingsPage()->isVisible(), step.wifiShown) << step.select;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(window.Item(i)->State(),
                i == step.current ? NavigationItem::kCurrent : NavigationItem::kNotCurrent);
    }
  }
  // A click on an item selects its page.
  QTest::mouseClick(window.Item(2), Qt::LeftButton);
  EXPECT_EQ(window.CurrentPage(), 2);
}

TEST_F(MainWindow, BusyStateBlocksSaveAndPageSwitchingAtOnce) {
  SettingsWindow& window = Open();
  window.WifiSettingsPage()->SsidEdit()->setText("Studio-2");
  ASSERT_TRUE(window.SaveButton()->isEnabled());
  ASSERT_EQ(window.CurrentPage(), 0);
  window.EnterBusy();
  // No event has to arrive first: Save and the page switch see the state.
  EXPECT_TRUE(window.IsBusy());
  EXPECT_FALSE(window.SaveButton()->isEnabled());
  EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
  window.OnSave();  // would open the summary (a modal dialog) if it ran
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  window.SelectPage(2);
  EXPECT_EQ(window.CurrentPage(), 0);
  window.LeaveBusy();
  EXPECT_FALSE(window.IsBusy());
  EXPECT_TRUE(window.SaveButton()->isEnabled());
  window.SelectPage(2);
  EXPECT_EQ(window.CurrentPage(), 2);
}

TEST_F(MainWindow, CloseAppEndsTheWindow) {
  SettingsWindow& window = Open();
  window.CloseApp();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace velmora
