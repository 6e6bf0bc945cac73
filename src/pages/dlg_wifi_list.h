// DLGWifiList: the modal list of nearby wireless networks that the Wi-Fi page
// opens from "&Choose...". It scans on a worker thread through a WlanScanner
// and returns the chosen network name with its security code.
//
// The page keeps one DLGWifiList and runs it again for every opening; each
// opening starts a fresh scan (job 6) unless the previous one is still
// running, whose result then fills the reopened list. While a scan runs the
// dialog shows "Searching for Networks..." and the wait cursor.
#pragma once

#include <QString>

#include <atomic>
#include <vector>

#include "app/job_thread.h"
#include "app/open_dialog_list.h"
#include "core/wlan_scanner.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace velmora {

class DLGWifiList : public TrackedDialog, public CIevent {
  Q_OBJECT

 public:
  // Control ids (object names "ctl<id>").
  static constexpr int kTitleId = 1041;
  static constexpr int kDescriptionId = 1042;
  static constexpr int kListId = 1011;
  static constexpr int kStateId = 1043;
  static constexpr int kSelectId = 1046;
  static constexpr int kCancelId = 1047;
  // The scan's job number and the number of the event that reports its end
  // (QEvent::User + 7).
  static constexpr int kScanJob = 6;
  static constexpr int kScanDoneEvent = 7;

  explicit DLGWifiList(QWidget* parent = nullptr);
  ~DLGWifiList() override;

  // The scanner the list uses (not owned); without one the list is empty.
  void SetScanner(WlanScanner* scanner) { scanner_ = scanner; }

  // Set by the owner before the dialog runs (the current SSID).
  QString preselectSsid;
  // The result, valid after the dialog returned Accepted.
  QString chosenSsid;
  int chosenSecurity = kWlanSecurityNone;

  // The names of the last scan in scan order and their security codes, side
  // by side. Window thread only.
  std::vector<QString> networkNames;
  std::vector<int> networkSecurity;

  // True from the start of a scan until its result is shown.
  bool Busy() const { return busy_; }
  // True while the scan's worker runs.
  bool Scanning() const { return job_.IsRunning(); }

  // CIevent, on the worker thread.
  void OnJobStarting() override;
  void RunJob(int job) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  class ScanDone;

  // Worker: scans and posts the kept networks to the dialog.
  void CollectNetworks();
  // Worker: asks the scanner; 0 when a scan was made, 1 when none was possible.
  int ScanAvailableNetworks(std::vector<WlanNetwork>& list);

  void OnOpening();
  void ShowSearching();
  void OnScanFinished(const ScanDone& result);
  void OnListSelChange();
  void OnSelect();

  WlanScanner* scanner_ = nullptr;
  // The scanner and serial number of the scan that runs (written before the
  // worker starts, read by it).
  WlanScanner* jobScanner_ = nullptr;
  std::atomic<int> jobSerial_{0};
  std::atomic<bool> jobEntered_{false};  // set by the worker in RunJob
  bool busy_ = false;

  QLabel* title_ = nullptr;
  QLabel* description_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* state_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* cancel_ = nullptr;

  // Last member: destroyed first, after the destructor has stopped it.
  JobThread job_{this, true};
};

}  // namespace velmora
