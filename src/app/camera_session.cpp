#include "app/camera_session.h"

#include <QTimer>

#include "ui/user_data.h"

namespace velmora {

CameraSession::CameraSession(CameraPorts ports, QObject* parent)
    : CameraSession(std::move(ports), ReadWelcomeFlag(), parent) {}

CameraSession::CameraSession(CameraPorts ports, bool welcomeFlag, QObject* parent)
    : QObject(parent),
      link_(std::make_unique<CameraLink>(std::move(ports))),
      welcomeFlag_(welcomeFlag),
      timer_(new QTimer(this)) {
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

void CameraSession::SetConnectionWindowOpen(bool open) {
  windowOpen_ = open;
  link_->Discovery().SetConnectionWindowOpen(open);
}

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
  if (windowOpen_ && DrivesNow() != scannedDrives_) emit drivesChanged();
}

}  // namespace velmora
