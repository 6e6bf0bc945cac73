#include "app/camera_link.h"

#include <QString>

#include "ui/app_strings.h"

// Off unless enabled: only warnings pass by default, and every entry is a
// debug message.
Q_LOGGING_CATEGORY(lcVelmoraCamera, "velmora.camera", QtWarningMsg)

namespace velmora {

void QtTransferLog::Write(const TransferLogEntry& entry) {
  qCDebug(lcVelmoraCamera).noquote() << QString::fromStdString(FormatTransferLogEntry(entry));
}

CameraLink::CameraLink(CameraPorts ports) : ports_(std::move(ports)) {
  connection_ = std::make_unique<CameraConnection>(*ports_.passThrough);
  connection_->SetTransferLog(&log_);
  connection_->SetLastErrorTextHook(
      [](const std::u16string& code) { SetLastErrorText(QString::fromStdU16String(code)); });
  discovery_ = std::make_unique<CameraDiscovery>(*ports_.catalog, std::move(ports_.library),
                                                 MakeCommandListCheck(*connection_));
  discovery_->BindIdentificationLibrary();
}

CameraLink::~CameraLink() = default;

std::size_t CameraLink::ScanForCameras() {
  const std::size_t count = discovery_->ScanForCameras();
  connection_->SetDrive(discovery_->DriveString());
  readAttempted_ = false;
  lastRead_ = {};
  // Before it writes, the transfer makes sure the drive still holds this
  // camera: another one plugged in at the same node must not receive its
  // settings.
  if (count == 1) {
    connection_->SetIdentityCheck(
        [discovery = discovery_.get()] { return discovery->HoldsScannedCamera(); });
  } else {
    connection_->SetIdentityCheck({});
  }
  return count;
}

std::size_t CameraLink::CameraCount() const { return discovery_->CameraList().size(); }

ReadAllResult CameraLink::ReadRecords() {
  // The video sizes in the user's language; the built-in labels stand in
  // for any that are missing.
  VideoSizeLabels labels = DefaultVideoSizeLabels();
  static constexpr std::array<const char*, 4> kSizeTexts{
      QT_TRID_NOOP("video-size-176"), QT_TRID_NOOP("video-size-360"),
      QT_TRID_NOOP("video-size-480"), QT_TRID_NOOP("video-size-720")};
  static_assert(kSizeTexts.size() == std::tuple_size_v<VideoSizeLabels>);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const QString text = qtTrId(kSizeTexts[i]);
    // An id without a text comes back as itself.
    if (!text.isEmpty() && text != QLatin1String(kSizeTexts[i])) labels[i] = text.toStdU16String();
  }
  lastRead_ = connection_->ReadAll(labels);
  readAttempted_ = true;
  return lastRead_;
}

void CameraLink::ForgetCameras() {
  discovery_->ForgetCameras();
  connection_->SetDrive({});
  connection_->SetIdentityCheck({});
  readAttempted_ = false;
  lastRead_ = {};
}

std::vector<std::string> CameraLink::DrivesWithoutPermission() const {
  std::vector<std::string> drives;
  for (const auto& report : discovery_->LastScanReport()) {
    if (NeedsDeviceAccess(report)) drives.push_back(report.drive.node);
  }
  return drives;
}

}  // namespace velmora
