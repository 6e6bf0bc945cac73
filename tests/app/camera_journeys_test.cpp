// Journeys a user takes with the camera, driven through what the program
// itself runs: the settings window's Run() (its start sequence, its own
// event loop) with the camera monitor thread watching the virtual camera
// and the connection dialog looking at the drives. Unplugging the camera is
// moving its state file away; plugging it in is moving it back.
//
// Each journey is a list of steps; a step waits until its condition holds
// (a dialog has opened, the window is back) and then acts, from whatever
// event loop runs at the time, so the program's own modal loops are
// entered and left exactly as a person makes them.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/app_strings.h"
#include "ui/dialogs/transfer_result_dialog.h"
#include "ui/dialogs/camera_notice_dialogs.h"
#include "app/summary_dialog.h"
#include "app/connection_dialog.h"
#include "ui/open_dialog_list.h"
#include "app/settings_window.h"
#include "ui/ui_fonts.h"
#include "core/records.h"
#include "core/wlan_scanner.h"
#include "pages/network_list.h"
#include "pages/wifi_page.h"
#include "ports/camera_ports.h"
#include "sim/fault_spec.h"
#include "sim/virtual_camera.h"
#include "sim/virtual_camera_port.h"

namespace velmora {
namespace {

// Runs steps in order: each waits (polled every 10 ms) until `ready` holds,
// then `act` runs from a fresh event of the loop running at that moment, so
// an action that opens a modal dialog does not hold up the steps after it.
class Journey {
 public:
  struct Step {
    const char* what;
    std::function<bool()> ready;
    std::function<void()> act;
  };

  explicit Journey(std::vector<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  ~Journey() { timer_.stop(); }

  bool Finished() const { return next_ == steps_.size(); }
  std::string Waiting() const { return Finished() ? "" : steps_[next_].what; }

 private:
  void Poll() {
    if (Finished() || acting_) return;
    if (++ticks_ > 3000) {  // 30 s for one step: give up, close what is open
      QWidget* open = QApplication::activeModalWidget();
      std::string shown = open != nullptr ? open->metaObject()->className() : "no modal dialog";
      if (auto* connection = qobject_cast<ConnectionDialog*>(open)) {
        shown += ": " + connection->StatusText().toStdString();
      }
      ADD_FAILURE() << "step never came: " << steps_[next_].what << " (" << shown << ")";
      timer_.stop();
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      return;
    }
    const Step& step = steps_[next_];
    if (!step.ready()) return;
    ticks_ = 0;
    acting_ = true;
    QTimer::singleShot(0, [this, act = step.act] {
      ++next_;
      acting_ = false;
      if (act) act();
    });
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int ticks_ = 0;
  bool acting_ = false;
  QTimer timer_;
};

template <class T>
T* Modal() {
  return qobject_cast<T*>(QApplication::activeModalWidget());
}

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
    cameraArmed.store(false);
  }
  void TearDown() override {
    window_.reset();
    cameraArmed.store(false);
    EXPECT_EQ(OpenDialogList::Count(), 0U);
  }

  std::string Path(const char* name) const { return (dir_.path() + "/" + name).toStdString(); }

  // The window as the program makes it: ports from MakeCameraPorts with the
  // virtual camera (and `faults`), a connection object for each connection.
  SettingsWindow& MakeWindow(const std::string& faults = {}, bool welcome = false) {
    CameraPortOptions options;
    options.virtualCamera = true;
    options.virtualCameraFile = state_;
    options.faultSpec = faults;
    window_ = std::make_unique<SettingsWindow>([this, options, welcome] {
      ++connections_;
      CameraPorts ports = MakeCameraPorts(options);
      virtualPort_ = ports.virtualCamera;
      auto connection = std::make_unique<ConnectionDialog>(std::move(ports), welcome);
      connection->SetWatchInterval(50);
      return connection;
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
           window_->WifiSettingsPage()->isVisible() && window_->WifiSettingsPage()->SsidEdit()->text() == ssid &&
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
  const AppStrings& s = AppStrings::Get();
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
         EXPECT_TRUE(cameraArmed.load()) << "the monitor does not watch the camera";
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
           EXPECT_EQ(window.WifiSettingsPage()->SsidEdit()->text().toStdString(), SsidOf(CameraState()));
           QCoreApplication::postEvent(&window, new QEvent(SettingsWindow::kCloseAppEvent));
         }},
    });
    EXPECT_EQ(RunThrough(journey), 0);
    EXPECT_EQ(SsidOf(CameraState()), c.transferFirst ? "Edited" : sampleSsid);
    window_.reset();
    cameraArmed.store(false);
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
    auto connection =
        std::make_unique<ConnectionDialog>(MakeVirtualCameraPorts({state_, second}), true);
    connection->SetWatchInterval(50);
    return connection;
  });
  const AppStrings& s = AppStrings::Get();
  auto status = [](const QString& text) {
    auto* dialog = Modal<ConnectionDialog>();
    return dialog != nullptr && dialog->StatusText() == text;
  };
  Journey journey({
      {"one camera confirmed", [&] { return status(qtTrId("camera-found")); },
       [&] { ASSERT_EQ(std::rename((second + ".away").c_str(), second.c_str()), 0); }},
      {"two cameras", [&] { return status(ReplaceMarkers(qtTrId("connect-several-cameras"), {qtTrId("app-name")})); },
       [&] {
         EXPECT_NE(Modal<ConnectionDialog>()->PictureId(), 139);
         ASSERT_EQ(std::rename(second.c_str(), (second + ".away").c_str()), 0);
       }},
      {"one camera again", [&] { return status(qtTrId("camera-found")); },
       [] { Modal<ConnectionDialog>()->NextButton()->click(); }},
      {"the window", [&] { return window_->isVisible() && Modal<QDialog>() == nullptr; },
       [&] {
         EXPECT_TRUE(cameraArmed.load());
         QCoreApplication::postEvent(window_.get(), new QEvent(SettingsWindow::kCloseAppEvent));
       }},
  });
  EXPECT_EQ(RunThrough(journey), 0);
}

TEST_F(CameraJourneys, ACameraSwappedAtTheSameDriveReceivesNothing) {
  ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
  const std::string sampleSsid = SsidOf(CameraState());
  VirtualCamera::State other = VirtualCamera::SampleState();
  other.serial = "VC0000099999";
  SetSsid(other, "Other camera");
  other.sns.assign(other.sns.size(), 0);  // no accounts at all
  SettingsWindow& window = MakeWindow();
  Journey journey({
      {"the window", [&] { return WindowShows(QString::fromStdString(sampleSsid)); },
       [&] {
         window.WifiSettingsPage()->SsidEdit()->setText("For the first camera");
         // Another camera takes the first one's place before Save.
         ASSERT_EQ(SaveCameraState(state_, other), 0);
         window.SaveButton()->click();
       }},
      {"the summary", [] { return Modal<SummaryDialog>() != nullptr; },
       [] { Modal<SummaryDialog>()->OkButton()->click(); }},
      {"told the camera changed", [] { return Modal<CameraDisconnectedDialog>() != nullptr; },
       [] { Modal<CameraDisconnectedDialog>()->accept(); }},
      {"the window with the other camera's settings", [&] { return WindowShows("Other camera"); },
       [&] {
         EXPECT_TRUE(cameraArmed.load());
         QCoreApplication::postEvent(&window, new QEvent(SettingsWindow::kCloseAppEvent));
       }},
  });
  EXPECT_EQ(RunThrough(journey), 0);
  // Nothing of the first camera's settings reached the other camera.
  EXPECT_EQ(CameraState(), other);
}

TEST_F(CameraJourneys, ARecordThatCannotBeReadIsNeverUsedOrWritten) {
  struct Case {
    const char* fault;
    int nameId;  // the page the record belongs to
  };
  const Case cases[] = {{"fail@op:7", 121}, {"fail@op:5", 123}, {"timeout@op:3", 122}};
  const AppStrings& s = AppStrings::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    ASSERT_EQ(SaveCameraState(state_, VirtualCamera::SampleState()), 0);
    const VirtualCamera::State before = CameraState();
    SettingsWindow& window = MakeWindow(c.fault);
    QString failure;
    Journey journey({
        {"the connection dialog saying what could not be read",
         [] { return Modal<ConnectionDialog>() != nullptr; },
         [&] {
           failure = Modal<ConnectionDialog>()->StatusText();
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
           QCoreApplication::postEvent(&window, new QEvent(SettingsWindow::kCloseAppEvent));
         }},
    });
    EXPECT_EQ(RunThrough(journey), 0);
    EXPECT_TRUE(failure.contains(s.Text(c.nameId))) << failure.toStdString();
    EXPECT_TRUE(failure.contains("0x8")) << failure.toStdString();
    for (int other : {121, 122, 123}) {
      if (other != c.nameId) {
        EXPECT_FALSE(failure.contains(s.Text(other) + ":"));
      }
    }
    EXPECT_EQ(CameraState(), before) << "something was written";
    window_.reset();
    cameraArmed.store(false);
  }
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
       [&] { QCoreApplication::postEvent(&window, new QEvent(SettingsWindow::kCloseAppEvent)); }},
  });
  EXPECT_EQ(RunThrough(journey), 0);
  offered.sort();
  QStringList expected{"Cafe", QString(32, 'y'), QString::fromUtf8("スタジオ")};
  expected.sort();
  EXPECT_EQ(offered, expected);
}

}  // namespace
}  // namespace velmora
