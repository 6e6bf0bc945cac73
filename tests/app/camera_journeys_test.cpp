// Journeys a user takes with the camera, driven through what the program
// itself runs: the settings window's Run() (its start sequence, its own
// event loop) with the camera session watching the virtual camera and the
// drives on the window thread. Unplugging the camera is
// moving its state file away; plugging it in is moving it back.
//
// Each journey is a list of steps; a step waits until its condition holds
// (a dialog has opened, the window is back) and then acts, from whatever
// event loop runs at the time, so the program's own modal loops are
// entered and left exactly as a person makes them.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accessibility_helpers.h"
#include "app/camera_session.h"
#include "app/command_line.h"
#include "app/connection_dialog.h"
#include "app/settings_window.h"
#include "app/summary_dialog.h"
#include "app/velmora_app.h"
#include "core/records.h"
#include "core/wlan_scanner.h"
#include "pages/network_list.h"
#include "pages/social_media_page.h"
#include "pages/streaming_page.h"
#include "pages/wifi_page.h"
#include "ports/camera_ports.h"
#include "ports/recording_ports.h"
#include "sim/fault_spec.h"
#include "sim/virtual_camera.h"
#include "sim/virtual_camera_port.h"
#include "ui/app_strings.h"
#include "ui/dialogs/camera_notice_dialogs.h"
#include "ui/dialogs/transfer_result_dialog.h"
#include "ui/open_dialog_list.h"
#include "ui/service_config.h"
#include "ui/ui_fonts.h"
#include "ui/user_data.h"
#include "web/service_endpoints.h"

#include "journey_support.h"

namespace velmora {
namespace {

using testing::Journey;
using testing::Modal;

std::string SsidOf(const VirtualCamera::State& state) {
  return std::string(reinterpret_cast<const char*>(state.wifi.data() + wifi_record::kSsid));
}

void SetSsid(VirtualCamera::State& state, const std::string& ssid) {
  std::fill_n(state.wifi.begin() + wifi_record::kSsid, wifi_record::kSsidWidth, 0);
  std::copy(ssid.begin(), ssid.end(), state.wifi.begin() + wifi_record::kSsid);
}

class CameraJourneys : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadAppStrings(1033);
    CreateUiFonts(96);
  }
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    state_ = Path("camera.state");
  }
  void TearDown() override {
    window_.reset();
    EXPECT_EQ(OpenDialogList::Count(), 0U);
  }

  std::string Path(const char* name) const { return (dir_.path() + "/" + name).toStdString(); }

  // The window as the program makes it: ports from MakeCameraPorts with the
  // virtual camera (and `faults`), a connection object for each connection.
  // `watchMs` is how often the session looks at the drives (0: never).
  SettingsWindow& MakeWindow(const std::string& faults = {}, bool welcome = false,
                             int watchMs = 50) {
    CameraPortOptions options;
    options.virtualCameraFiles = {state_};
    options.faultSpec = faults;
    window_ = std::make_unique<SettingsWindow>([this, options, welcome, watchMs] {
      ++connections_;
      CameraPorts ports = MakeCameraPorts(options);
      virtualPort_ = ports.virtualCamera;
      auto session = std::make_unique<CameraSession>(std::move(ports), welcome);
      session->SetWatchInterval(watchMs);
      return session;
    });
    return *window_;
  }

  VirtualCamera::State CameraState(const std::string& path) const {
    VirtualCamera::State state;
    std::string problem;
    int error = 0;
    EXPECT_EQ(LoadCameraState(path, state, problem, error), StateLoad::Loaded) << problem;
    return state;
  }
  VirtualCamera::State CameraState() const { return CameraState(state_); }

  void Unplug() { ASSERT_EQ(std::rename(state_.c_str(), (state_ + ".away").c_str()), 0); }
  void Replug() { ASSERT_EQ(std::rename((state_ + ".away").c_str(), state_.c_str()), 0); }

  bool WindowShows(const QString& ssid) const {
    return window_->isVisible() && window_->WifiSettingsPage() != nullptr &&
           window_->WifiSettingsPage()->isVisible() &&
           window_->WifiSettingsPage()->SsidEdit()->text() == ssid &&
           QApplication::activeModalWidget() == nullptr;
  }

  // Runs the window to its end; the journey must have finished by then.
  int RunThrough(Journey& journey) {
    const int status = window_->Run();
    EXPECT_TRUE(journey.Finished()) << "still waiting for: " << journey.Waiting();
    return status;
  }

  QTemporaryDir dir_;
  std::string state_;
  int connections_ = 0;
  std::shared_ptr<VirtualCameraPort> virtualPort_;
  std::unique_ptr<SettingsWindow> window_;
};

TEST_F(CameraJourneys, UnplugAndReplugBringTheWindowBackWithFreshSettings) {
  {
    VirtualCamera::State state = VirtualCamera::SampleState();
    SetSsid(state, "First");
    ASSERT_EQ(SaveCameraState(state_, state), 0);
  }
  SettingsWindow& window = MakeWindow();
  int noticesShown = 0;
  Journey journey({
      {"the window with the camera's settings", [&] { return WindowShows("First"); },
       [&] {
         // An edit that is never transferred, then the camera goes.
         window.WifiSettingsPage()->SsidEdit()->setText("Not transferred");
         Unplug();
       }},
      {"camera disconnected", [] { return Modal<CameraDisconnectedDialog>() != nullptr; },
       [&] {
         ++noticesShown;
         Modal<CameraDisconnectedDialog>()->accept();
       }},
      {"the connection dialog without a camera",
       [&] {
         auto* dialog = Modal<ConnectionDialog>();
         return dialog != nullptr && dialog->StatusText() == qtTrId("connect-no-camera");
       },
       [&] {
         // The camera was changed elsewhere meanwhile; plugging it in is
         // enough: the dialog goes on by itself.
         VirtualCamera::State state = CameraState(state_ + ".away");
         SetSsid(state, "Second");
         ASSERT_EQ(SaveCameraState(state_ + ".away", state), 0);
         Replug();
       }},
      {"the window back with the settings read again", [&] { return WindowShows("Second"); },
       [&] {
         EXPECT_FALSE(window.SaveButton()->isEnabled());
         EXPECT_EQ(window.CurrentPage(), 0);
         EXPECT_TRUE(window.Session()->CameraWatched()) << "the session does not watch the camera";
         Unplug();
       }},
      {"camera disconnected again", [] { return Modal<CameraDisconnectedDialog>() != nullptr; },
       [&] {
         ++noticesShown;
         Modal<CameraDisconnectedDialog>()->accept();
       }},
      {"the connection dialog again", [] { return Modal<ConnectionDialog>() != nullptr; },
       [] { Modal<ConnectionDialog>()->CancelButton()->click(); }},
  });
  EXPECT_EQ(RunThrough(journey), 0);
  EXPECT_EQ(noticesShown, 2);
  EXPECT_FALSE(window.isVisible());
  // The edit that was never transferred did not reach the camera.
  EXPECT_EQ(SsidOf(CameraState(state_ + ".away")), "Second");
}

TEST_F(CameraJourneys, UnplugWhileTheSummaryOrTheTransferResultIsOpen) {
  struct Case {
    const char* what;
    bool transferFirst;  // unplug while the transfer result is open
  };
  for (const Case c : {Case{"summary open", false}, Case{"transfer result open", true}}) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
    const std::string sampleSsid = SsidOf(CameraState());
    SettingsWindow& window = MakeWindow();
    QPointer<QDialog> closedByChange;
    Journey journey({
        {"the window", [&] { return WindowShows(QString::fromStdString(sampleSsid)); },
         [&] {
           window.WifiSettingsPage()->SsidEdit()->setText("Edited");
           window.SaveButton()->click();
         }},
        {"the summary", [] { return Modal<SummaryDialog>() != nullptr; },
         [&] {
           if (c.transferFirst) {
             Modal<SummaryDialog>()->OkButton()->click();
           } else {
             closedByChange = Modal<SummaryDialog>();
             Unplug();
           }
         }},
        {"the transfer result, or straight on",
         [&] { return !c.transferFirst || Modal<TransferResultDialog>() != nullptr; },
         [&] {
           if (!c.transferFirst) return;
           closedByChange = Modal<TransferResultDialog>();
           Unplug();
         }},
        {"camera disconnected", [] { return Modal<CameraDisconnectedDialog>() != nullptr; },
         [&] {
           EXPECT_TRUE(closedByChange.isNull() || !closedByChange->isVisible())
               << "the open dialog was not closed";
           Modal<CameraDisconnectedDialog>()->accept();
         }},
        {"the connection dialog", [] { return Modal<ConnectionDialog>() != nullptr; },
         [&] { Replug(); }},
        {"the window back", [&] { return window.isVisible() && Modal<QDialog>() == nullptr; },
         [&] {
           // What the camera holds now is what the window shows.
           EXPECT_EQ(window.WifiSettingsPage()->SsidEdit()->text().toStdString(),
                     SsidOf(CameraState()));
           window.CloseApp();
         }},
    });
    EXPECT_EQ(RunThrough(journey), 0);
    EXPECT_EQ(SsidOf(CameraState()), c.transferFirst ? "Edited" : sampleSsid);
    window_.reset();
  }
}

TEST_F(CameraJourneys, AnotherCameraAppearsWhileTheConnectionDialogIsOpen) {
  // Two virtual cameras of the same model; the second one is unplugged at
  // first. With the welcome step on, the dialog opens on the first camera.
  const std::string second = Path("second.state");
  ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
  ASSERT_EQ(SaveCameraState(second, VirtualCamera::SampleState()), 0);
  // Both have been plugged in once in this process; then the second goes.
  MakeVirtualCameraPorts({state_, second});
  ASSERT_EQ(std::rename(second.c_str(), (second + ".away").c_str()), 0);
  window_ = std::make_unique<SettingsWindow>([&] {
    ++connections_;
    auto session = std::make_unique<CameraSession>(MakeVirtualCameraPorts({state_, second}), true);
    session->SetWatchInterval(50);
    return session;
  });
  auto status = [](const QString& text) {
    auto* dialog = Modal<ConnectionDialog>();
    return dialog != nullptr && dialog->StatusText() == text;
  };
  Journey journey({
      {"one camera confirmed", [&] { return status(qtTrId("camera-found")); },
       [&] { ASSERT_EQ(std::rename((second + ".away").c_str(), second.c_str()), 0); }},
      {"two cameras",
       [&] {
         return status(ReplaceMarkers(qtTrId("connect-several-cameras"), {qtTrId("app-name")}));
       },
       [&] {
         EXPECT_NE(Modal<ConnectionDialog>()->PictureId(), Picture::OneCamera);
         ASSERT_EQ(std::rename(second.c_str(), (second + ".away").c_str()), 0);
       }},
      {"one camera again", [&] { return status(qtTrId("camera-found")); },
       [] { Modal<ConnectionDialog>()->NextButton()->click(); }},
      {"the window", [&] { return window_->isVisible() && Modal<QDialog>() == nullptr; },
       [&] {
         EXPECT_TRUE(window_->Session()->CameraWatched());
         window_->CloseApp();
       }},
  });
  EXPECT_EQ(RunThrough(journey), 0);
}

TEST_F(CameraJourneys, SeveralVirtualCamerasFromTheCommandLine) {
  // Two virtual cameras as the program's command line attaches them: the
  // connection dialog asks for one; with the second unplugged the window
  // opens on the first.
  const std::string second = Path("second.state");
  const AppOptions app =
      ParseCommandLine({"--virtual-camera=" + state_, "--virtual-camera=" + second});
  ASSERT_EQ(app.action, AppOptions::Action::Run) << app.error;
  const CameraPortOptions options = CameraPortOptionsOf(app);
  window_ = std::make_unique<SettingsWindow>([this, options] {
    ++connections_;
    auto session = std::make_unique<CameraSession>(MakeCameraPorts(options), false);
    session->SetWatchInterval(50);
    return session;
  });
  auto status = [](const QString& text) {
    auto* dialog = Modal<ConnectionDialog>();
    return dialog != nullptr && dialog->StatusText() == text;
  };
  const QString sampleSsid = QString::fromStdString(SsidOf(VirtualCamera::SampleState()));
  Journey journey({
      {"two cameras",
       [&] {
         return status(ReplaceMarkers(qtTrId("connect-several-cameras"), {qtTrId("app-name")}));
       },
       [&] { ASSERT_EQ(std::rename(second.c_str(), (second + ".away").c_str()), 0); }},
      {"one camera", [&] { return WindowShows(sampleSsid) || status(qtTrId("camera-found")); },
       [] {
         if (auto* dialog = Modal<ConnectionDialog>()) dialog->NextButton()->click();
       }},
      {"the window", [&] { return WindowShows(sampleSsid); }, [&] { window_->CloseApp(); }},
  });
  EXPECT_EQ(RunThrough(journey), 0);
}

TEST_F(CameraJourneys, AWriteTheCameraDidNotKeepIsReportedAndSaveStaysPossible) {
  ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
  const std::string sampleSsid = SsidOf(CameraState());
  // The camera acknowledges the Wi-Fi write but keeps the SSID's first
  // byte changed.
  SettingsWindow& window = MakeWindow("alter=5@op:6");
  QString firstLine;
  QString secondLine;
  Journey journey({
      {"the window", [&] { return WindowShows(QString::fromStdString(sampleSsid)); },
       [&] {
         window.WifiSettingsPage()->SsidEdit()->setText("Edited");
         window.SaveButton()->click();
       }},
      {"the summary", [] { return Modal<SummaryDialog>() != nullptr; },
       [] { Modal<SummaryDialog>()->OkButton()->click(); }},
      {"the transfer result", [] { return Modal<TransferResultDialog>() != nullptr; },
       [&] {
         firstLine = Modal<TransferResultDialog>()->FirstLine();
         secondLine = Modal<TransferResultDialog>()->SecondLine();
         Modal<TransferResultDialog>()->accept();
       }},
      {"the window again", [&] { return window.isVisible() && Modal<QDialog>() == nullptr; },
       [&] {
         // The edit is still there to be saved again.
         EXPECT_EQ(window.WifiSettingsPage()->SsidEdit()->text(), QStringLiteral("Edited"));
         EXPECT_TRUE(window.SaveButton()->isEnabled());
         window.CloseApp();
       }},
  });
  RunThrough(journey);
  EXPECT_EQ(firstLine, qtTrId("transfer-failed"));
  EXPECT_EQ(secondLine, ReplaceMarkers(qtTrId(SummaryDialog::kReadBackText),
                                       {SummaryDialog::SettingName(RecordText::WifiSsid)}));
  // Nothing after the Wi-Fi record was written.
  EXPECT_EQ(CameraState().ustream, VirtualCamera::SampleState().ustream);
}

// Another camera put in the first one's place at the same drive, with an
// edit not yet transferred: the window notices it by itself, says another
// camera took the place (not that the camera was disconnected) and shows the
// other camera's settings; nothing of the edit reaches the other camera.
// With the watch off, the transfer's own identity check finds the swap at
// Save and the same notice follows.
TEST_F(CameraJourneys, ACameraSwappedAtTheSameDriveIsNoticedAndReceivesNothing) {
  struct Case {
    const char* what;
    int watchMs;
    bool save;  // Save after the swap
  };
  for (const Case c : {Case{"noticed by the watch", 50, false},
                       Case{"noticed by the watch at the program's own pace",
                            CameraSession::kWatchPeriodMs, false},
                       Case{"found by the transfer", 0, true}}) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
    const std::string sampleSsid = SsidOf(CameraState());
    VirtualCamera::State other = VirtualCamera::SampleState();
    other.serial = "VC0000099999";
    SetSsid(other, "Other camera");
    other.sns.assign(other.sns.size(), 0);  // no accounts at all
    SettingsWindow& window = MakeWindow({}, false, c.watchMs);
    Journey journey({
        {"the window", [&] { return WindowShows(QString::fromStdString(sampleSsid)); },
         [&] {
           window.WifiSettingsPage()->SsidEdit()->setText("For the first camera");
           // Another camera takes the first one's place.
           ASSERT_EQ(SaveCameraState(state_, other), 0);
           if (c.save) window.SaveButton()->click();
         }},
        {"the summary, or straight on",
         [&] { return !c.save || Modal<SummaryDialog>() != nullptr; },
         [&] {
           if (c.save) Modal<SummaryDialog>()->OkButton()->click();
         }},
        {"told another camera took the place",
         [] { return Modal<CameraDisconnectedDialog>() != nullptr; },
         [&] {
           EXPECT_EQ(Modal<CameraDisconnectedDialog>()->ShownReason(),
                     CameraDisconnectedDialog::Reason::Replaced);
           Modal<CameraDisconnectedDialog>()->accept();
         }},
        {"the window with the other camera's settings", [&] { return WindowShows("Other camera"); },
         [&] {
           EXPECT_TRUE(window.Session()->CameraWatched() || c.watchMs == 0);
           window.CloseApp();
         }},
    });
    EXPECT_EQ(RunThrough(journey), 0);
    // Nothing of the first camera's settings reached the other camera.
    EXPECT_EQ(CameraState(), other);
    window_.reset();
  }
}

TEST_F(CameraJourneys, ARecordThatCannotBeReadIsNeverUsedOrWritten) {
  struct Case {
    const char* fault;
    const char* page;  // the page the record belongs to
  };
  const Case cases[] = {{"fail@op:7", "nav-wifi"},
                        {"fail@op:5", "nav-social-media"},
                        {"timeout@op:3", "nav-streaming"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    Picture picture = Picture::None;
    ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
    const VirtualCamera::State before = CameraState();
    SettingsWindow& window = MakeWindow(c.fault);
    QString failure;
    Journey journey({
        {"the connection dialog saying what could not be read",
         [] { return Modal<ConnectionDialog>() != nullptr; },
         [&] {
           failure = Modal<ConnectionDialog>()->StatusText();
           picture = Modal<ConnectionDialog>()->PictureId();
           // Next tries again; the camera still fails.
           Modal<ConnectionDialog>()->NextButton()->click();
         }},
        {"still the connection dialog",
         [&] {
           return Modal<ConnectionDialog>() != nullptr &&
                  Modal<ConnectionDialog>()->StatusText() == failure;
         },
         [&] {
           // The camera recovers: the next try reads everything.
           virtualPort_->SetFaults({});
           Modal<ConnectionDialog>()->NextButton()->click();
         }},
        {"the window", [&] { return window.isVisible() && Modal<QDialog>() == nullptr; },
         [&] {
           EXPECT_FALSE(window.SaveButton()->isEnabled());
           window.CloseApp();
         }},
    });
    EXPECT_EQ(RunThrough(journey), 0);
    EXPECT_TRUE(failure.contains(qtTrId(c.page))) << failure.toStdString();
    EXPECT_TRUE(failure.contains("0x8")) << failure.toStdString();
    // Not the picture of a camera ready to use.
    EXPECT_EQ(picture, Picture::ReadFailed);
    for (const char* other : {"nav-wifi", "nav-streaming", "nav-social-media"}) {
      if (std::string_view(other) != c.page) {
        EXPECT_FALSE(failure.contains(qtTrId(other) + QStringLiteral(":")));
      }
    }
    EXPECT_EQ(CameraState(), before) << "something was written";
    window_.reset();
  }
}

// A read failure told in the user's language: the meaning of the result
// code is translated, the code itself stays as the camera gave it.
TEST_F(CameraJourneys, AReadFailureIsToldInTheUsersLanguage) {
  struct Case {
    int language;
    const char* tag;
  };
  struct RestoreEnglish {
    ~RestoreEnglish() { LoadAppStrings(1033); }
  } restore;
  for (const Case c : {Case{1031, "de"}, Case{1041, "ja"}}) {
    SCOPED_TRACE(c.tag);
    LoadAppStrings(c.language);
    ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
    SettingsWindow& window = MakeWindow("timeout@op:3");
    QString status;
    Journey journey({{"the connection dialog", [] { return Modal<ConnectionDialog>() != nullptr; },
                      [&] {
                        status = Modal<ConnectionDialog>()->StatusText();
                        Modal<ConnectionDialog>()->CancelButton()->click();
                      }}});
    EXPECT_EQ(window.Run(), 1);
    EXPECT_TRUE(journey.Finished());
    const QString meaning = qtTrId("result-8201");
    EXPECT_NE(meaning, QStringLiteral("time-out"));
    EXPECT_TRUE(status.contains(QStringLiteral("0x8201 (") + meaning + QLatin1Char(')')))
        << status.toStdString();
    EXPECT_FALSE(status.contains(QStringLiteral("time-out"))) << status.toStdString();
    window_.reset();
  }
}

// A camera signed in to the streaming service, started while its service
// cannot be reached, an edit, Save: the summary shows the account and the
// channel the camera holds as not checked (not as missing), and its
// warning agrees with the window's status column.
TEST_F(CameraJourneys, TheSummaryAgreesWithTheWindowWhenTheServiceCannotBeReached) {
  VirtualCamera::State state = VirtualCamera::SampleState();
  const std::string token = "stored-token";
  const std::string key = "stored-mac-key";
  std::copy(token.begin(), token.end(), state.ustream.begin() + ustream_record::kAccessToken);
  std::copy(key.begin(), key.end(), state.ustream.begin() + ustream_record::kMacKey);
  constexpr std::uint32_t kChannel = 4712;
  for (int i = 0; i < 4; ++i) {
    state.ustream[ustream_record::kChannelId + i] =
        static_cast<std::uint8_t>((kChannel >> (8 * i)) & 0xFF);
  }
  ASSERT_EQ(SaveCameraState(state_, state), 0);
  const std::string sampleSsid = SsidOf(state);
  // Every service host is sent to a local port where nothing listens: each
  // request is refused at once.
  web::ServiceEndpoints unreachable = web::DefaultServiceEndpoints();
  for (const std::string& host : {unreachable.ustreamWebHost, unreachable.ustreamApiHost,
                                  unreachable.twitterApiHost, unreachable.facebookWebHost,
                                  unreachable.facebookGraphHost, unreachable.tokenExchangeHost}) {
    unreachable.connectTo.push_back(host + ":443:127.0.0.1:9");
  }
  UseServiceEndpoints(unreachable);
  struct Restore {
    ~Restore() { UseServiceEndpoints(web::DefaultServiceEndpoints()); }
  } restore;

  SettingsWindow& window = MakeWindow();
  QString statusOk;
  bool windowComplete = false;
  Journey journey({
      {"the window, its channel read over",
       [&] {
         return WindowShows(QString::fromStdString(sampleSsid)) &&
                !window.Session()->StoredAccountReading();
       },
       [&] {
         statusOk = qtTrId("ok");
         windowComplete = window.StatusText(0) == statusOk && window.StatusText(1) == statusOk;
         EXPECT_EQ(window.StatusText(1), statusOk) << "the camera holds a channel";
         window.WifiSettingsPage()->SsidEdit()->setText("Edited");
         window.SaveButton()->click();
       }},
      {"the summary", [] { return Modal<SummaryDialog>() != nullptr; },
       [&] {
         SummaryDialog* summary = Modal<SummaryDialog>();
         using Row = SummaryDialog::Row;
         EXPECT_EQ(summary->RowValue(Row::Account),
                   ReplaceMarkers(qtTrId("not-checked"), {qtTrId("service-streaming")}));
         EXPECT_EQ(summary->RowValue(Row::Channel),
                   ReplaceMarkers(qtTrId("not-checked"), {QStringLiteral("4712")}));
         EXPECT_EQ(summary->RowIcon(Row::Account), Picture::SettingSet);
         EXPECT_EQ(summary->RowIcon(Row::Channel), Picture::SettingSet);
         // No warning exactly when the window calls every page complete.
         EXPECT_EQ(summary->WarningText().isEmpty(), windowComplete);
         summary->CancelButton()->click();
       }},
      {"back at the window", [] { return Modal<QDialog>() == nullptr; },
       [&] { window.CloseApp(); }},
  });
  EXPECT_EQ(RunThrough(journey), 0);
  // The camera keeps its channel.
  std::uint32_t channel = 0;
  const VirtualCamera::State after = CameraState();
  for (int i = 3; i >= 0; --i)
    channel = (channel << 8) | after.ustream[ustream_record::kChannelId + i];
  EXPECT_EQ(channel, kChannel);
}

TEST_F(CameraJourneys, CancelWithAFailedReadEndsWithoutWriting) {
  ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
  const VirtualCamera::State before = CameraState();
  SettingsWindow& window = MakeWindow("fail@op:5");
  // Initialize gives up, as the program does before anything is shown.
  bool cancelled = false;
  Journey journey({{"the connection dialog", [] { return Modal<ConnectionDialog>() != nullptr; },
                    [&] {
                      cancelled = true;
                      Modal<ConnectionDialog>()->CancelButton()->click();
                    }}});
  EXPECT_EQ(window.Run(), 1);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(CameraState(), before);
}

TEST_F(CameraJourneys, TheWelcomeStepCanBeTurnedOffWhereItIsShown) {
  struct Case {
    const char* what;
    bool ticked;
    bool welcomeAfter;  // what Config.ini says afterwards
  };
  const Case cases[] = {{"ticked", true, false}, {"left unticked", false, true}};
  ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
  const std::string sampleSsid = SsidOf(CameraState());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The program's own start: the connection dialog takes its welcome flag
    // from Config.ini, which asks for the welcome step.
    const std::filesystem::path config = GetUserDataFolder() / "Config.ini";
    std::filesystem::create_directories(config.parent_path());
    std::ofstream(config, std::ios::trunc) << "[Config]\nIsNeedShowWelcomDialog=1\n";
    CameraPortOptions options;
    options.virtualCameraFiles = {state_};
    window_ = std::make_unique<SettingsWindow>(
        [options] { return std::make_unique<CameraSession>(MakeCameraPorts(options)); });
    Journey journey({
        {"the welcome step with the camera found",
         [&] {
           auto* dialog = Modal<ConnectionDialog>();
           return dialog != nullptr && dialog->StatusText() == qtTrId("camera-found");
         },
         [&] {
           QCheckBox* box = Modal<ConnectionDialog>()->DontShowAgainBox();
           EXPECT_TRUE(box->isVisible());
           EXPECT_EQ(box->text(), qtTrId("dont-show-again"));
           EXPECT_FALSE(box->isChecked());
           if (c.ticked) box->click();
           Modal<ConnectionDialog>()->NextButton()->click();
         }},
        {"the window", [&] { return WindowShows(QString::fromStdString(sampleSsid)); },
         [&] { window_->CloseApp(); }},
    });
    EXPECT_EQ(RunThrough(journey), 0);
    EXPECT_EQ(ReadWelcomeFlag(), c.welcomeAfter);
    window_.reset();
  }
  // Without the welcome step the box is not offered.
  ConnectionDialog straightOn(std::make_unique<CameraSession>(MakeVirtualCameraPorts({}), false));
  EXPECT_TRUE(straightOn.DontShowAgainBox()->isHidden());
}

// Networks as a scanner might report them: the list offers only the names
// the camera's record can hold exactly.
class FixedScanner : public WlanScanner {
 public:
  WlanScanResult Scan() override {
    WlanScanResult result;
    result.ok = true;
    result.networks = {
        {"Cafe", kWlanSecurityWpa},
        {std::string("Caf\xE9 Latin-1", 12), kWlanSecurityNone},                 // not UTF-8
        {std::string(33, 'x'), kWlanSecurityWpa},                                // 33 bytes
        {std::string(32, 'y'), kWlanSecurityWpa},                                // 32 bytes: fits
        {std::string(4, '\0'), kWlanSecurityNone},                               // hidden
        {"\xE3\x82\xB9\xE3\x82\xBF\xE3\x82\xB8\xE3\x82\xAA", kWlanSecurityWep},  // "スタジオ"
    };
    return result;
  }
};

TEST_F(CameraJourneys, TheNetworkListOffersOnlyNamesTheCameraCanHold) {
  ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
  const std::string sampleSsid = SsidOf(CameraState());
  FixedScanner scanner;
  SettingsWindow& window = MakeWindow();
  window.SetWlanScanner(&scanner);
  QStringList offered;
  Journey journey({
      {"the window", [&] { return WindowShows(QString::fromStdString(sampleSsid)); },
       [&] { window.WifiSettingsPage()->ChooseButton()->click(); }},
      {"the scanned list",
       [] {
         auto* list = Modal<NetworkList>();
         return list != nullptr && !list->Busy() && !list->networkNames.empty();
       },
       [&] {
         auto* list = Modal<NetworkList>();
         for (const QString& name : list->networkNames) offered << name;
         list->reject();
       }},
      {"back at the window", [] { return QApplication::activeModalWidget() == nullptr; },
       [&] { window.CloseApp(); }},
  });
  EXPECT_EQ(RunThrough(journey), 0);
  offered.sort();
  QStringList expected{"Cafe", QString(32, 'y'), QString::fromUtf8("スタジオ")};
  expected.sort();
  EXPECT_EQ(offered, expected);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The keyboard alone: every key goes to the widget that has the focus, as a
// person's key presses do.
using testing::Focused;
using testing::Press;
using testing::TabTo;

void ExpectAllNamed(QWidget* window, const char* where) {
  EXPECT_EQ(testing::ControlsWithoutName(window).join("; ").toStdString(), "") << where;
}

TEST_F(CameraJourneys, TheWholeJourneyWithTheKeyboardAlone) {
  ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
  const std::string sampleSsid = SsidOf(CameraState());
  FixedScanner scanner;
  SettingsWindow& window = MakeWindow({}, true);
  window.SetWlanScanner(&scanner);
  const QString password = QStringLiteral("keyboard only 1");
  bool saved = false;
  Journey journey({
      {"the welcome step", [] { return Modal<ConnectionDialog>() != nullptr; },
       [] {
         ExpectAllNamed(Modal<ConnectionDialog>(), "welcome step");
         ASSERT_EQ(Focused(), Modal<ConnectionDialog>()->NextButton());
         Press(Qt::Key_Return);
       }},
      {"the window", [&] { return WindowShows(QString::fromStdString(sampleSsid)); },
       [&] {
         ASSERT_EQ(Focused(), window.Item(0)) << "the first navigation item has the keyboard";
         ExpectAllNamed(&window, "Wi-Fi page");
         // Down and Up move through the pages; Space and Enter choose one.
         struct Move {
           int key;
           int page;
           QWidget* shown;
           const char* where;
         };
         const Move moves[] = {
             {Qt::Key_Down, 1, window.StreamingSettingsPage(), "streaming page"},
             {Qt::Key_Down, 2, window.SocialMediaSettingsPage(), "social-media page"},
             {Qt::Key_Down, 0, window.WifiSettingsPage(), "Wi-Fi page again"},
             {Qt::Key_Up, 2, window.SocialMediaSettingsPage(), "social-media page again"},
         };
         for (const Move& move : moves) {
           Press(move.key);
           EXPECT_EQ(window.CurrentPage(), move.page) << move.where;
           EXPECT_TRUE(move.shown->isVisible()) << move.where;
           EXPECT_EQ(Focused(), window.Item(move.page)) << move.where;
           ExpectAllNamed(&window, move.where);
         }
         Press(Qt::Key_Down);
         EXPECT_EQ(window.CurrentPage(), 0);
         // Tab goes from the current item into its page and round again.
         ASSERT_TRUE(TabTo(window.SaveButton()) || TabTo(window.Item(0)));
         ASSERT_TRUE(TabTo(window.WifiSettingsPage()->ChooseButton()));
         Press(Qt::Key_Space);
       }},
      {"the scanned list",
       [] {
         auto* list = Modal<NetworkList>();
         return list != nullptr && !list->Busy() && !list->networkNames.empty();
       },
       [&] {
         auto* dialog = Modal<NetworkList>();
         ExpectAllNamed(dialog, "network list");
         auto* list = dialog->findChild<QListWidget*>();
         ASSERT_NE(list, nullptr);
         ASSERT_TRUE(TabTo(list));
         // To the last network and back to the first: each move selects.
         Press(Qt::Key_End);
         Press(Qt::Key_Home);
         ASSERT_NE(list->currentItem(), nullptr);
         EXPECT_TRUE(list->currentItem()->isSelected());
         EXPECT_EQ(list->currentItem()->text(), "Cafe");
         Press(Qt::Key_Return);
       }},
      {"back at the window with the network chosen", [&] { return WindowShows("Cafe"); },
       [&] {
         ASSERT_TRUE(TabTo(window.WifiSettingsPage()->PasswordEdit()));
         Press(Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(Focused(), password);
         EXPECT_EQ(window.WifiSettingsPage()->PasswordEdit()->text(), password);
         ASSERT_TRUE(TabTo(window.SaveButton()));
         Press(Qt::Key_Space);
       }},
      {"the summary", [] { return Modal<SummaryDialog>() != nullptr; },
       [] {
         ExpectAllNamed(Modal<SummaryDialog>(), "summary");
         Press(Qt::Key_Return);
       }},
      {"the transfer result", [] { return Modal<TransferResultDialog>() != nullptr; },
       [&] {
         saved = true;
         ExpectAllNamed(Modal<TransferResultDialog>(), "transfer result");
         Press(Qt::Key_Return);
       }},
      {"back at the window", [&] { return WindowShows("Cafe"); }, [&] { window.CloseApp(); }},
  });
  EXPECT_EQ(RunThrough(journey), 0);
  EXPECT_TRUE(saved);
  const VirtualCamera::State state = CameraState();
  EXPECT_EQ(SsidOf(state), "Cafe");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(state.wifi.data() + wifi_record::kPassword)),
            password.toStdString());
}

// Under a dark desktop palette every text still reads on the light panels
// the windows paint, measured in the windows' own rendering.
TEST_F(CameraJourneys, EveryTextReadsOnItsPanelUnderADarkPalette) {
  const QPalette before = QApplication::palette();
  QApplication::setPalette(testing::DarkDesktopPalette());
  struct Restore {
    QPalette palette;
    ~Restore() { QApplication::setPalette(palette); }
  } restore{before};

  ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
  FixedScanner scanner;
  SettingsWindow& window = MakeWindow({}, true);
  window.SetWlanScanner(&scanner);
  const auto expectReadable = [](QWidget* shown, const char* where) {
    EXPECT_EQ(testing::UnreadableTexts(shown).join("; ").toStdString(), "") << where;
  };
  Journey journey({
      {"the welcome step", [] { return Modal<ConnectionDialog>() != nullptr; },
       [&] {
         expectReadable(Modal<ConnectionDialog>(), "connection dialog");
         Modal<ConnectionDialog>()->NextButton()->click();
       }},
      {"the window", [&] { return window.isVisible() && Modal<QDialog>() == nullptr; },
       [&] {
         const char* pages[] = {"Wi-Fi page", "streaming page", "social-media page"};
         for (int page : {1, 2, 0}) {
           window.SelectPage(page);
           expectReadable(&window, pages[page]);
         }
         window.WifiSettingsPage()->ChooseButton()->click();
       }},
      {"the network list",
       [] {
         auto* list = Modal<NetworkList>();
         return list != nullptr && !list->Busy() && !list->networkNames.empty();
       },
       [&] {
         expectReadable(Modal<NetworkList>(), "network list");
         Modal<NetworkList>()->reject();
       }},
      {"back at the window", [] { return Modal<QDialog>() == nullptr; },
       [&] {
         window.WifiSettingsPage()->SsidEdit()->setText("Dark");
         window.SaveButton()->click();
       }},
      {"the summary", [] { return Modal<SummaryDialog>() != nullptr; },
       [&] {
         expectReadable(Modal<SummaryDialog>(), "summary");
         Modal<SummaryDialog>()->OkButton()->click();
       }},
      {"the transfer result", [] { return Modal<TransferResultDialog>() != nullptr; },
       [&] {
         expectReadable(Modal<TransferResultDialog>(), "transfer result");
         Modal<TransferResultDialog>()->accept();
       }},
      {"the window again", [] { return Modal<QDialog>() == nullptr; }, [&] { window.CloseApp(); }},
  });
  EXPECT_EQ(RunThrough(journey), 0);
}

// A session recorded with the program's --record replays with --replay
// into the same journey, the camera's state file gone; an edit that differs
// during a replay stops it at the write that differs, and nothing is
// answered by guessing.
TEST_F(CameraJourneys, ARecordedSessionReplaysIntoTheSameJourney) {
  ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
  const std::string sampleSsid = SsidOf(CameraState());
  auto makeWindow = [this](const std::vector<std::string>& args) -> SettingsWindow& {
    const AppOptions app = ParseCommandLine(args);
    EXPECT_EQ(app.action, AppOptions::Action::Run) << app.error;
    const CameraPortOptions ports = CameraPortOptionsOf(app);
    std::string error;
    EXPECT_TRUE(PrepareRecordingOrReplay(ports, error)) << error;
    window_ = std::make_unique<SettingsWindow>([this, ports] {
      ++connections_;
      auto session = std::make_unique<CameraSession>(MakeCameraPorts(ports), false);
      session->SetWatchInterval(50);
      return session;
    });
    return *window_;
  };
  struct Run {
    const char* what;
    std::vector<std::string> args;
    const char* edit;
    bool saved;  // the transfer succeeds
  };
  const std::string recording = Path("session.jsonl");
  const std::string changed = Path("changed.jsonl");
  const Run runs[] = {
      {"recording", {"--virtual-camera=" + state_, "--record", recording}, "Recorded", true},
      {"replay", {"--replay", recording}, "Recorded", true},
      {"replay with another edit", {"--replay=" + changed}, "Something else", false},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.what);
    if (run.args.front() == "--replay") {
      // The camera is gone: only the recording answers.
      ASSERT_EQ(std::rename(state_.c_str(), (state_ + ".away").c_str()), 0);
      std::filesystem::copy_file(recording, changed);
    }
    SettingsWindow& window = makeWindow(run.args);
    QString firstLine;
    Journey journey({
        {"the window with the camera's settings",
         [&] { return WindowShows(QString::fromStdString(sampleSsid)); },
         [&] {
           window.WifiSettingsPage()->SsidEdit()->setText(run.edit);
           window.SaveButton()->click();
         }},
        {"the summary", [] { return Modal<SummaryDialog>() != nullptr; },
         [] { Modal<SummaryDialog>()->OkButton()->click(); }},
        {"the transfer result", [] { return Modal<TransferResultDialog>() != nullptr; },
         [&] {
           firstLine = Modal<TransferResultDialog>()->FirstLine();
           Modal<TransferResultDialog>()->accept();
         }},
        {"the window again", [] { return Modal<QDialog>() == nullptr; },
         [&] { window.CloseApp(); }},
    });
    EXPECT_EQ(RunThrough(journey), 0);
    EXPECT_EQ(firstLine == qtTrId("transfer-completed"), run.saved) << firstLine.toStdString();
    window_.reset();
  }
  EXPECT_EQ(SsidOf(CameraState(state_ + ".away")), "Recorded");
  EXPECT_EQ(ReplayProblem(recording), "");
  const std::string problem = ReplayProblem(changed);
  EXPECT_EQ(problem.rfind("exchange ", 0), 0u) << problem;
  EXPECT_NE(problem.find("the bytes sent in the command phase of operation 6 (write the Wi-Fi "
                         "record)"),
            std::string::npos)
      << problem;
}

}  // namespace
}  // namespace velmora
