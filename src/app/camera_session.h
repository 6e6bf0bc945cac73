// CameraSession: the camera as the program's windows see it. It lives on the
// window thread and owns the camera link (discovery, connection object,
// stored records) and with it the settings model; the connection dialog, the
// settings window and the pages are views over it.
//
// It watches the drives without a thread of its own: a timer on the window
// thread's event loop looks every `WatchInterval()` milliseconds, and no
// look sends a command to any drive (a stat of the camera's node, the USB
// serial number behind it, and the catalog's list of removable drives).
// While a camera is connected (exactly one found by the last scan) it says
// cameraLost when its drive is gone and cameraChanged when the drive now
// holds a camera with another serial number, or another camera appeared
// beside it while the connection dialog is open; after either it watches no
// camera until the next scan finds one. While the connection dialog is open
// it also says drivesChanged whenever the removable drives differ from those
// of the last scan.
//
// When the camera holds a streaming account, the session reads the account's
// channels once (a job on a worker, started by the window after the records
// were read): the user did not ask for that read, so nothing waits for it
// but the streaming page's controls, and it is the session, not the page,
// that reads, so a page never opened costs nothing. What it found goes into
// the model (an accepted list, or a refusal that signs the account out).
#pragma once

#include <QObject>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/camera_link.h"
#include "ui/jobs.h"
#include "web/streaming_service.h"

class QTimer;

namespace velmora {

class CameraSession : public QObject {
  Q_OBJECT

 public:
  // Within a second of a change, as a person expects of a plug or unplug.
  static constexpr int kWatchPeriodMs = 500;

  // Builds the camera link on `ports` and reads the welcome flag from
  // Config.ini in the per-user data folder.
  explicit CameraSession(CameraPorts ports, QObject* parent = nullptr);
  // The same with the welcome flag given.
  CameraSession(CameraPorts ports, bool welcomeFlag, QObject* parent = nullptr);
  ~CameraSession() override;

  CameraLink& Link() { return *link_; }
  CameraConnection& Connection() { return link_->Connection(); }
  CameraSettings& Settings() { return link_->Connection().Settings(); }
  // Whether the welcome step is asked for.
  bool WelcomeFlag() const { return welcomeFlag_; }

  // Rescans the drives; with exactly one camera that camera is watched from
  // now on. Returns the number of cameras (0, 1 or 2).
  std::size_t Scan();
  // Reads the three records of the camera of the last scan; says
  // recordsRead with what could and could not be read.
  ReadAllResult ReadRecords();
  // Writes the settings to the camera; says transferFinished. A transfer
  // refused because the drive holds another camera now also says
  // cameraChanged (once).
  TransferResult Transfer();
  // Nothing goes on with the camera that was found: its list is emptied and
  // it is no longer watched.
  void ForgetCameras();
  // True while a camera found by the last scan is watched.
  bool CameraWatched() const { return watched_; }

  // Starts reading the stored streaming account's channels, once per
  // session and only when the model holds an account; says storedAccountRead
  // when done. False when no read starts.
  bool StartStoredAccountRead();
  // Drops a read still running (Save, leaving): the account stays as the
  // camera holds it. True when one was running.
  bool StopStoredAccountRead();
  bool StoredAccountReading() const { return accountJob_.IsRunning(); }
  // What the read found; null while it runs, or when none was made or it
  // was dropped.
  const web::ChannelListRead* StoredAccountFound() const {
    return accountFound_ ? &*accountFound_ : nullptr;
  }
  // Runs the event loop until the read has ended (tests).
  bool WaitForStoredAccount(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    return accountJob_.WaitUntilIdle(limit);
  }

  // The connection dialog is open (drives are then listed on every look).
  void SetConnectionWindowOpen(bool open);
  // The time between two looks at the drives; zero stops looking.
  void SetWatchInterval(int milliseconds);
  int WatchInterval() const { return watchInterval_; }
  // One look at the drives, as the timer makes it.
  void LookAtDrives();

 signals:
  // The watched camera's drive went away.
  void cameraLost();
  // Another camera took the watched one's place at its drive, or appeared
  // beside it.
  void cameraChanged();
  // The removable drives differ from those of the last scan (only while the
  // connection dialog is open).
  void drivesChanged();
  void recordsRead(const velmora::ReadAllResult& result);
  void transferFinished(const velmora::TransferResult& result);
  // The stored account's channels were read (StoredAccountFound), and the
  // model changed as they say.
  void storedAccountRead();

 private:
  std::vector<std::string> DrivesNow();

  std::unique_ptr<CameraLink> link_;
  bool welcomeFlag_ = true;
  bool watched_ = false;
  bool windowOpen_ = false;
  QTimer* timer_ = nullptr;
  int watchInterval_ = kWatchPeriodMs;
  // The removable drives as the last scan found them.
  std::vector<std::string> scannedDrives_;
  JobRunner accountJob_;
  bool accountReadStarted_ = false;
  std::optional<web::ChannelListRead> accountFound_;
};

}  // namespace velmora
