/*
 * Keeps the window side's picture of the camera in step with the drives. Scan sets the baseline:
 * the nodes of its report and, with exactly one camera, the watched_ flag. The timer then calls
 * LookAtDrives, which compares the present drives with that baseline and speaks through signals. A
 * loss or change clears watched_ before its signal goes out, so it is told once per scan. Only the
 * stored account read runs outside this pattern, as a job whose callback updates the model.
 */
#include "app/camera_session.h"

#include <QTimer>

#include "ui/service_config.h"
#include "ui/user_data.h"

namespace velmora {

CameraSession::CameraSession(CameraPorts ports, QObject* parent)
    : CameraSession(std::move(ports), ReadWelcomeFlag(), parent) {}

CameraSession::CameraSession(CameraPorts ports, bool welcomeFlag, QObject* parent)
    : QObject(parent),
      link_(std::make_unique<CameraLink>(std::move(ports))),
      welcomeFlag_(welcomeFlag),
      timer_(new QTimer(this)) {
  // Until a scan sets watched_ or the dialog opens, a timeout finds nothing to do.
  connect(timer_, &QTimer::timeout, this, &CameraSession::LookAtDrives);
  timer_->start(watchInterval_);
}

CameraSession::~CameraSession() = default;

std::size_t CameraSession::Scan() {
  const std::size_t count = link_->ScanForCameras();
  scannedDrives_.clear();
  for (const DriveReport& report : link_->Discovery().LastScanReport()) {
    scannedDrives_.push_back(report.drive.node);
  }
  watched_ = count == 1;
  return count;
}

ReadAllResult CameraSession::ReadRecords() {
  const ReadAllResult result = link_->ReadRecords();
  emit recordsRead(result);
  return result;
}

TransferResult CameraSession::Transfer() {
  // Slots of transferFinished run before the camera change is told. If one of them, or an earlier
  // look, has already cleared watched_, cameraChanged is not said again.
  const TransferResult result = link_->Connection().TransferAll();
  emit transferFinished(result);
  if (result.refusal == TransferRefusal::CameraChanged && watched_) {
    watched_ = false;
    emit cameraChanged();
  }
  return result;
}

void CameraSession::ForgetCameras() {
  watched_ = false;
  link_->ForgetCameras();
}

bool CameraSession::StartStoredAccountRead() {
  CameraSettings& settings = Settings();
  // An empty token leaves the one attempt unused, so a later call can still start the read. Past
  // this line the attempt is spent, even if the job fails to start or is dropped.
  if (accountReadStarted_ || settings.ustreamAccessToken.empty()) return false;
  accountReadStarted_ = true;
  const web::MacCredentials credentials{settings.ustreamAccessToken, settings.ustreamMacKey,
                                        settings.ustreamTokenCreatedAt};
  auto done = [this](web::ChannelListRead read) {
    CameraSettings& model = Settings();
    switch (read.answer) {
      case web::AccountAnswer::Accepted:
        web::TakeChannelList(model, read);
        break;
      case web::AccountAnswer::Refused:
        // The service refused the credentials: the account must be
        // connected again.
        web::SignOutStreaming(model);
        break;
      case web::AccountAnswer::Unavailable:
        // The account stays as the camera holds it; signing out here would
        // drop valid credentials on the next Save.
        break;
    }
    // Moved only after the switch has used it, and stored before the signal so that slots find it
    // through StoredAccountFound.
    accountFound_ = std::move(read);
    model.NotifyOwner();
    emit storedAccountRead();
  };
  const bool started = accountJob_.Start(
      [credentials, endpoints = ServiceEndpointsInUse()](const StopFlag& stop) {
        return web::ReadChannelsThroughDesktop(endpoints, credentials, stop);
      },
      done);
  if (!started) {
    // No worker: the account stays as it is, and the page says why nothing
    // was read.
    done(web::ChannelListRead{});
  }
  return started;
}

bool CameraSession::StopStoredAccountRead() {
  if (!accountJob_.IsRunning()) return false;
  accountJob_.Abandon();
  return true;
}

void CameraSession::SetConnectionWindowOpen(bool open) {
  windowOpen_ = open;
  link_->Discovery().SetConnectionWindowOpen(open);
}

// Stopping first matters for zero: a QTimer started with interval 0 would fire on every pass of
// the event loop.
void CameraSession::SetWatchInterval(int milliseconds) {
  watchInterval_ = milliseconds;
  timer_->stop();
  if (watchInterval_ > 0) timer_->start(watchInterval_);
}

std::vector<std::string> CameraSession::DrivesNow() {
  std::vector<std::string> drives;
  for (const DriveInfo& drive : link_->Drives()) drives.push_back(drive.node);
  return drives;
}

void CameraSession::LookAtDrives() {
  if (watched_) {
    CameraDiscovery& discovery = link_->Discovery();
    if (!discovery.IsCameraDrivePresent()) {
      watched_ = false;
      emit cameraLost();
      return;
    }
    // The same node may hold another camera now: its serial number tells.
    if (!discovery.HoldsScannedCamera() || discovery.FindOtherCamera()) {
      // Cleared before the signal, since a slot may scan again and set it; clearing it afterwards
      // would undo that.
      watched_ = false;
      // Unplugged between the two looks: no serial number either.
      if (!discovery.IsCameraDrivePresent()) {
        emit cameraLost();
      } else {
        emit cameraChanged();
      }
      return;
    }
  }
  // The lists are compared in order, and the signal repeats on every look until a new scan or a
  // matching list.
  if (windowOpen_ && DrivesNow() != scannedDrives_) emit drivesChanged();
}

}  // namespace velmora
