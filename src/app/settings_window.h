// SettingsWindow: the program's settings window. It finds the camera and reads
// its settings before it shows anything, shows a navigation column with the
// three pages (Wi-Fi, streaming service, social media) and their status
// lines, hosts the selected page, keeps Save enabled exactly while the edited
// settings differ from what the camera holds, and runs the Save and exit
// flows through the summary. It is a view over the camera session: when the
// session says the camera went away or another one took its place, it tells
// the user, forgets the session and starts over with a new one.
#pragma once

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/camera_session.h"
#include "app/connection_dialog.h"
#include "app/summary_dialog.h"
#include "controls/navigation_item.h"
#include "core/camera_settings.h"
#include "core/wlan_scanner.h"
#include "ui/dialogs/camera_notice_dialogs.h"
#include "ui/page_host.h"
#include "ui/resources.h"
#include "ui/settings_page.h"

class QLabel;
class QPushButton;

namespace velmora {

class PictureLabel;
class SocialMediaPage;
class StreamingPage;
class WifiPage;

class SettingsWindow : public QDialog,
                       public SettingsOwner,
                       public NavigationItemOwner,
                       public PageHost {
  Q_OBJECT

 public:
  // Control ids (object names "ctl<id>").
  static constexpr int kCameraLineId = 1007;
  static constexpr int kSaveId = 1044;
  static constexpr std::array<int, 3> kItemIds{1110, 1111, 1112};
  static constexpr std::array<int, 3> kLabelIds{1001, 1003, 1005};
  static constexpr std::array<int, 3> kStatusIds{1002, 1004, 1006};
  static constexpr std::array<int, 3> kStatusIconIds{1138, 1139, 1140};

  // Makes the camera session of one connection (with its ports and welcome
  // flag).
  using SessionFactory = std::function<std::unique_ptr<CameraSession>()>;

  explicit SettingsWindow(SessionFactory factory, QWidget* parent = nullptr);
  ~SettingsWindow() override;

  // The wireless scanner the Wi-Fi page's network list uses (not owned).
  void SetWlanScanner(WlanScanner* scanner);
  // Ends the window as soon as it has been shown and painted once.
  void SetExitWhenReady(bool value) { exitWhenReady_ = value; }

  // What the window does before it is shown: fonts, layout, the start
  // sequence, the pages and the hook-up. False when the
  // user gave up in the connection dialog: the program ends without showing
  // this window.
  bool Initialize();
  // What the program runs: Initialize, then the window and its event loop
  // until it ends. Hiding the window (while the camera changes) does not
  // end it. Returns 1 when the user gave up before the window was shown,
  // else 0.
  int Run();

  // The start sequence: makes the session when there is none, scans, reads
  // the records of a single camera and runs the connection dialog (made
  // when first needed) when no camera or several are connected or the
  // welcome flag asks for it. Says whether the settings window goes on or
  // the program ends. `made` hears about a session as soon as it exists.
  enum class StartOutcome { ShowSettings, End };
  static StartOutcome RunStartSequence(std::unique_ptr<CameraSession>& session,
                                       std::unique_ptr<ConnectionDialog>& dialog,
                                       const SessionFactory& factory,
                                       const std::function<void(CameraSession&)>& made = {});

  // Shows page `index` (0 Wi-Fi, 1 streaming service, 2 social media).
  void SelectPage(int index) override;
  void RepaintNavigationLabels() override;
  // Recomputes the Save button and the status column.
  void RefreshStatus() override;

  // A page's background job is about to start / has ended. Window thread
  // only: the busy state is set before any worker starts.
  void EnterBusy() override;
  void LeaveBusy() override;
  bool IsBusy() const override { return busy_; }
  QWidget* HostWidget() override { return this; }

  // Save: the summary (SummaryMode::Save) and the transfer.
  void OnSave() override;
  // Leaving: straight away, or through the summary (LeaveUnsaved or LeaveIncomplete).
  void OnExit() override;
  // Escape and the close box: the exit flow, unless busy.
  void reject() override;
  // Closes every dialog it opened (the connection dialog too) and ends,
  // without asking; for the desktop session's end and for tests.
  void CloseApp();

  CameraSession* Session() const { return session_.get(); }
  // The connection dialog, once the start sequence has needed one.
  ConnectionDialog* Connection() const { return connection_.get(); }
  CameraSettings* Settings() const;
  // The summary, made on first use.
  SummaryDialog& Summary();
  WifiPage* WifiSettingsPage() const { return wifiPage_; }
  // The pages are built when first shown; these build one that is not yet
  // (tests and the gallery set pages up before they are shown).
  StreamingPage* StreamingSettingsPage();
  SocialMediaPage* SocialMediaSettingsPage();
  QPushButton* SaveButton() const { return save_; }
  NavigationItem* Item(int index) const { return items_[index]; }
  QString StatusText(int index) const;
  // PNG id shown beside status line `index`.
  Picture StatusIcon(int index) const { return statusPng_[index]; }
  int CurrentPage() const { return currentPage_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildControls();
  void LayoutControls();
  void PlaceSaveButton();
  // Page `index`, built now when it was not yet.
  SettingsPage* MakePage(int index);
  // Hands the session's read of the stored streaming account to the
  // streaming page (waiting, found or dropped).
  void ShowStoredAccountRead();
  void StopStoredAccountRead();
  // The pages made so far, and page `index` (null when not made).
  std::vector<SettingsPage*> Pages() const;
  SettingsPage* Page(int index) const;
  void HookUp();
  // Hears the session's camera-change signals (queued, so that the session
  // is never replaced inside its own signal).
  void WatchSession();
  void OnCameraChanged(CameraDisconnectedDialog::Reason reason);
  // After the summary: true when its transfer found another camera at the
  // drive (the session has said so; the change runs from its signal).
  bool CameraSwappedAtTransfer() const;
  void ApplyBusyState(bool busy);
  void UpdateStatusLine(int index);
  void UpdateLabelColors();
  bool SettingsComplete() const;

  SessionFactory factory_;
  std::unique_ptr<CameraSession> session_;
  // Counts the sessions made: a change reported by a session that has since
  // been replaced is dropped.
  std::uint64_t sessionNumber_ = 0;
  std::unique_ptr<ConnectionDialog> connection_;

  std::unique_ptr<SummaryDialog> summary_;
  WifiPage* wifiPage_ = nullptr;
  StreamingPage* streamingPage_ = nullptr;
  SocialMediaPage* socialMediaPage_ = nullptr;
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
  bool busy_ = false;
  bool exitWhenReady_ = false;
  bool readyReported_ = false;
  bool ended_ = false;
};

}  // namespace velmora
