// SettingsWindow: the program's settings window. It finds the camera and reads
// its settings before it shows anything, shows a navigation column with the
// three pages (Wi-Fi, streaming service, social media) and their status
// lines, hosts the selected page, keeps Save enabled exactly while the edited
// settings differ from what the camera holds, watches on a worker thread
// whether the camera is still there (job 7, every 500 ms), and runs the Save
// and exit flows through the summary.
//
// Events it handles: kCameraChangedEvent (QEvent::User + 8, from the camera
// monitor, which waits until it has been handled) and kCloseAppEvent
// (QEvent::User + 9, close everything and end).
#pragma once

#include <QDialog>
#include <QEvent>

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "app/connection_dialog.h"
#include "app/summary_dialog.h"
#include "controls/navigation_item.h"
#include "core/camera_settings.h"
#include "core/wlan_scanner.h"
#include "ui/jobs.h"
#include "ui/page_host.h"
#include "ui/resources.h"

class QLabel;
class QPushButton;

namespace velmora {

class PictureLabel;
class SocialMediaPage;
class StreamingPage;
class WifiPage;

class SettingsWindow : public QDialog,
                       public JobOwner,
                       public SettingsOwner,
                       public NavigationItemOwner,
                       public PageHost {
  Q_OBJECT

 public:
  static constexpr QEvent::Type kCameraChangedEvent = static_cast<QEvent::Type>(QEvent::User + 8);
  static constexpr QEvent::Type kCloseAppEvent = static_cast<QEvent::Type>(QEvent::User + 9);
  static constexpr int kMonitorJob = 7;
  static constexpr int kMonitorPeriodMs = 500;

  // Control ids (object names "ctl<id>").
  static constexpr int kCameraLineId = 1007;
  static constexpr int kSaveId = 1044;
  static constexpr std::array<int, 3> kItemIds{1110, 1111, 1112};
  static constexpr std::array<int, 3> kLabelIds{1001, 1003, 1005};
  static constexpr std::array<int, 3> kStatusIds{1002, 1004, 1006};
  static constexpr std::array<int, 3> kStatusIconIds{1138, 1139, 1140};

  // Makes the camera connection object (with its ports and welcome flag).
  using ConnectionFactory = std::function<std::unique_ptr<ConnectionDialog>()>;

  explicit SettingsWindow(ConnectionFactory factory, QWidget* parent = nullptr);
  ~SettingsWindow() override;

  // The wireless scanner the Wi-Fi page's network list uses (not owned).
  void SetWlanScanner(WlanScanner* scanner);
  // Ends the window as soon as it has been shown and painted once.
  void SetExitWhenReady(bool value) { exitWhenReady_ = value; }

  // What the window does before it is shown: fonts, layout, the camera
  // monitor, the start sequence, the pages and the hook-up. False when the
  // user gave up in the connection dialog: the program ends without showing
  // this window.
  bool Initialize();
  // What the program runs: Initialize, then the window and its event loop
  // until it ends. Hiding the window (while the camera changes) does not
  // end it. Returns 1 when the user gave up before the window was shown,
  // else 0.
  int Run();

  // The start sequence: makes the connection object when there is none,
  // scans, reads the records of a single camera and runs the connection
  // dialog when no camera or several are connected or the welcome flag asks
  // for it. Says whether the settings window goes on or the program ends.
  // `made` hears about a connection object as soon as it exists.
  enum class StartOutcome { ShowSettings, End };
  static StartOutcome RunStartSequence(std::unique_ptr<ConnectionDialog>& connection,
                                       const ConnectionFactory& factory,
                                       const std::function<void(ConnectionDialog*)>& made = {});

  // Shows page `index` (0 Wi-Fi, 1 streaming service, 2 social media).
  void SelectPage(int index) override;
  void RepaintNavigationLabels() override;
  // Recomputes the Save button and the status column.
  void RefreshStatus() override;

  // A page's background job is about to start / has ended. Window thread
  // only: the busy state is set before any worker starts.
  void EnterBusy() override;
  void LeaveBusy() override;
  bool IsBusy() const override { return busy_.load(); }
  QWidget* HostWidget() override { return this; }

  // Save: the summary (SummaryMode::Save) and the transfer.
  void OnSave() override;
  // Leaving: straight away, or through the summary (LeaveUnsaved or LeaveIncomplete).
  void OnExit() override;
  // Escape and the close box: the exit flow, unless busy.
  void reject() override;

  ConnectionDialog* Connection() const { return connection_.get(); }
  CameraSettings* Settings() const;
  // The summary, made on first use.
  SummaryDialog& Summary();
  WifiPage* WifiSettingsPage() const { return wifiPage_; }
  SocialMediaPage* SnsPage() const { return snsPage_; }
  StreamingPage* UStreamPage() const { return ustreamPage_; }
  QPushButton* SaveButton() const { return save_; }
  NavigationItem* Item(int index) const { return items_[index]; }
  QString StatusText(int index) const;
  // PNG id shown beside status line `index`.
  Picture StatusIcon(int index) const { return statusPng_[index]; }
  int CurrentPage() const { return currentPage_; }

 protected:
  void OnJobStarting() override { EnterBusy(); }
  void RunJob(int job) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildControls();
  void LayoutControls();
  void PlaceSaveButton();
  void CreatePages();
  void HookUp();
  void OnCameraChanged(bool driveGone);
  // After the summary: when its transfer found another camera at the
  // drive, starts the camera change (unless the monitor has). True then.
  bool StartOverAfterSwappedCamera();
  void CloseApp();
  void ApplyBusyState(bool busy);
  void UpdateStatusLine(int index);
  void UpdateLabelColors();
  bool SettingsComplete() const;
  void SetConnection(std::unique_ptr<ConnectionDialog> connection);
  void StopMonitor();
  // Monitor side: reports a change and waits until the window has handled it.
  void ReportCameraChange(bool driveGone);

  ConnectionFactory factory_;
  JobThread monitor_{this, false};
  std::unique_ptr<ConnectionDialog> connection_;
  // The connection object as the monitor sees it.
  std::atomic<ConnectionDialog*> monitored_{nullptr};
  std::mutex monitorLock_;
  std::condition_variable monitorWake_;
  bool monitorStop_ = false;  // guarded by monitorLock_

  std::unique_ptr<SummaryDialog> summary_;
  WifiPage* wifiPage_ = nullptr;
  SocialMediaPage* snsPage_ = nullptr;
  StreamingPage* ustreamPage_ = nullptr;
  WlanScanner* scanner_ = nullptr;
  std::array<NavigationItem*, 3> items_{};
  std::array<QLabel*, 3> labels_{};
  std::array<QLabel*, 3> statusLines_{};
  std::array<PictureLabel*, 3> statusIcons_{};
  std::array<Picture, 3> statusPng_{};
  QLabel* cameraLine_ = nullptr;
  QPushButton* save_ = nullptr;
  int currentPage_ = -1;
  bool initialising_ = false;
  std::atomic<bool> busy_{false};
  bool exitWhenReady_ = false;
  bool readyReported_ = false;
  bool ended_ = false;
};

}  // namespace velmora
