// NetworkList: the modal list of nearby wireless networks that the Wi-Fi page
// opens from "&Choose...". It scans on a worker thread through a WlanScanner
// and returns the chosen network name with its security code.
//
// The page keeps one NetworkList and runs it again for every opening; each
// opening starts a fresh scan on the dialog's job runner unless the previous
// one is still running, whose result (handed back with its completion) then
// fills the reopened list. While a scan runs the
// dialog shows "Searching for Networks..." and the wait cursor. When no scan
// is possible at all the list stays empty and the line below it says why
// (no system bus, NetworkManager not running, no Wi-Fi device).
//
// Networks this computer has a saved connection for are listed too, in range
// or not (even when no scan is possible), marked with an icon and an
// accessible name. For such a network "Use the saved password" asks the
// system for the password when OK is pressed, on a worker, since the
// system's policy may ask the user first; the password is handed to the page
// with the result, or the line below says in one sentence why not and
// nothing changes.
#pragma once

#include <QString>

#include <vector>

#include "core/wlan_scanner.h"
#include "ui/jobs.h"
#include "ui/open_dialog_list.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velmora {

class NetworkList : public TrackedDialog {
  Q_OBJECT

 public:
  explicit NetworkList(QWidget* parent = nullptr);
  ~NetworkList() override;

  // The scanner the list uses (not owned); without one the list is empty.
  void SetScanner(WlanScanner* scanner) { scanner_ = scanner; }

  // Set by the owner before the dialog runs (the current SSID).
  QString preselectSsid;
  // The result, valid after the dialog returned Accepted.
  QString chosenSsid;
  int chosenSecurity = kWlanSecurityNone;
  // The saved password of the chosen network when the user asked for it
  // (`passwordFromSaved`); the page takes it and calls ForgetPassword().
  QString chosenPassword;
  bool passwordFromSaved = false;
  void ForgetPassword();

  // The names of the last scan in scan order and their security codes, side
  // by side. Window thread only.
  std::vector<QString> networkNames;
  std::vector<int> networkSecurity;
  // Whether each of them is saved on this computer, and seen by the scan.
  std::vector<bool> networkSaved;
  std::vector<bool> networkInRange;

  // True from the start of a scan until its result is shown.
  bool Busy() const { return busy_; }
  // Why the last opening could not scan; empty after a scan.
  QString ScanProblem() const;
  // From the start of a scan until its completion has been handled.
  bool Scanning() const { return job_.IsRunning(); }
  // From the request for a saved password until its answer has been handled.
  bool AskingForPassword() const { return secretJob_.IsRunning(); }
  // Why the saved password was not used, one line; empty otherwise.
  QString SavedPasswordProblem() const;
  // The line for a refusal of `kind`.
  static QString SavedPasswordProblemText(SavedWifiProblem kind);

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  // A scan's result: the kept networks, side by side with their security,
  // or why no scan could be made.
  struct ScanDone {
    std::vector<QString> names;
    std::vector<int> security;
    std::vector<bool> saved;
    std::vector<bool> inRange;
    bool scanned = false;
    WlanScanProblem problem = WlanScanProblem::None;
  };

  // Worker: scans with `scanner` until `stop` and keeps the networks.
  static ScanDone CollectNetworks(WlanScanner* scanner, const StopFlag& stop);

  void OnOpening();
  void ShowSearching();
  void OnScanFinished(const ScanDone& result);
  void OnSelectionChanged();
  void OnSelect();
  void AskForSavedPassword(const QString& ssid);
  void OnSavedPassword(const QString& ssid, SavedWifiSecret secret);
  void UpdateUseSaved();
  // The row of `ssid` in the vectors above, or -1.
  int IndexOf(const QString& ssid) const;

  WlanScanner* scanner_ = nullptr;
  bool busy_ = false;
  bool scanned_ = false;
  WlanScanProblem problem_ = WlanScanProblem::None;

  QLabel* title_ = nullptr;
  QLabel* description_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* state_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QCheckBox* useSaved_ = nullptr;
  QLabel* savedState_ = nullptr;
  SavedWifiProblem savedProblem_ = SavedWifiProblem::None;

  // Last members: destroyed first, after the destructor has stopped them.
  JobRunner job_;
  JobRunner secretJob_;
};

}  // namespace velmora
