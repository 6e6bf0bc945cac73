#include "app/camera_link.h"

#include <QString>

#include <optional>

#include "app/app_strings.h"
#include "sim/fault_spec.h"
#include "sim/virtual_camera.h"
#include "sim/virtual_camera_port.h"

#ifdef HAVE_VELMORA_PLATFORM
#include "platform/linux/sg_pass_through.h"
#include "platform/linux/udev_drive_catalog.h"
#endif

namespace velmora {

std::atomic<bool> cameraArmed{false};

namespace {

// A fixed list of drives (the virtual cameras), optionally after a real
// catalog. A virtual camera that has been unplugged is no longer listed.
class FixedCatalog : public DriveCatalog {
 public:
  FixedCatalog(std::unique_ptr<DriveCatalog> base, std::vector<DriveInfo> extra,
               std::shared_ptr<VirtualCameraPort> virtualPort)
      : base_(std::move(base)), extra_(std::move(extra)), virtual_(std::move(virtualPort)) {}
  std::vector<DriveInfo> ListRemovableDrives() override {
    std::vector<DriveInfo> drives;
    if (base_) drives = base_->ListRemovableDrives();
    for (const DriveInfo& drive : extra_) {
      const auto camera = virtual_->Camera(drive.node);
      if (!camera || !camera->IsUnplugged()) drives.push_back(drive);
    }
    return drives;
  }

 private:
  std::unique_ptr<DriveCatalog> base_;
  std::vector<DriveInfo> extra_;
  std::shared_ptr<VirtualCameraPort> virtual_;
};

// Virtual drives go to the virtual camera, every other drive to the real
// adapter (refused when there is none).
class RoutingPassThrough : public PassThrough {
 public:
  RoutingPassThrough(std::shared_ptr<VirtualCameraPort> virtualPort,
                     std::unique_ptr<PassThrough> real)
      : virtual_(std::move(virtualPort)), real_(std::move(real)) {}
  std::unique_ptr<PassThroughDevice> Open(const std::string& drive, ResultCode& error) override {
    if (IsVirtualDrive(drive)) return virtual_->Open(drive, error);
    if (!real_) {
      error = kRefusedDriveName;
      return nullptr;
    }
    return real_->Open(drive, error);
  }

 private:
  std::shared_ptr<VirtualCameraPort> virtual_;
  std::unique_ptr<PassThrough> real_;
};

// An identification library that is never there: only virtual drives are
// identified (by VirtualAwareIdentification in front of it).
class NoLibrary : public IdentificationLibrary {
 public:
  bool Bind() override { return false; }
  void Unbind() override {}
  bool IsBound() const override { return false; }
  std::optional<ResultCode> GetVenIdAndProdId(const std::string&, UsbIdentity&) override {
    return std::nullopt;
  }
  std::optional<ResultCode> GetUSBSerialAndBcdDevice(const std::string&, std::u16string& serial,
                                                     std::uint16_t*) override {
    serial.clear();
    return std::nullopt;
  }
};

VirtualAwareIdentification::VirtualIdentitySource IdentitySource(
    std::shared_ptr<VirtualCameraPort> port) {
  return [port](const std::string& drive) -> std::optional<VirtualUsbIdentity> {
    if (!port->Camera(drive)) return std::nullopt;
    return VirtualCameraUsbIdentity();
  };
}

FaultSpec ParseFaults(const std::string& text) {
  FaultSpec spec;
  std::string problem;
  if (!text.empty()) ParseFaultSpec(text, spec, problem);  // checked when the options were read
  return spec;
}

CameraPorts AssemblePorts(std::unique_ptr<DriveCatalog> realCatalog,
                          std::unique_ptr<PassThrough> realPort,
                          std::unique_ptr<IdentificationLibrary> realLibrary,
                          const std::vector<std::string>& stateFiles,
                          const std::string& faultSpec) {
  auto virtualPort = std::make_shared<VirtualCameraPort>(ParseFaults(faultSpec));
  std::vector<DriveInfo> extra;
  const std::string label = VirtualCamera::Identity().label;
  for (const auto& file : stateFiles) extra.push_back(DriveInfo{VirtualDriveName(file), label});
  CameraPorts ports;
  ports.catalog =
      std::make_unique<FixedCatalog>(std::move(realCatalog), std::move(extra), virtualPort);
  ports.passThrough = std::make_unique<RoutingPassThrough>(virtualPort, std::move(realPort));
  if (!realLibrary) realLibrary = std::make_unique<NoLibrary>();
  ports.library = std::make_unique<VirtualAwareIdentification>(std::move(realLibrary),
                                                               IdentitySource(virtualPort));
  return ports;
}

}  // namespace

std::string VirtualDriveName(const std::string& stateFile) {
  return std::string(kVirtualDrivePrefix) + stateFile;
}

CameraPorts MakeVirtualCameraPorts(const std::vector<std::string>& stateFiles,
                                   const std::string& faultSpec) {
  return AssemblePorts(nullptr, nullptr, nullptr, stateFiles, faultSpec);
}

CameraPorts MakeCameraPorts(const CameraPortOptions& options) {
  std::vector<std::string> stateFiles;
  if (options.virtualCamera) stateFiles.push_back(options.virtualCameraFile);
  std::unique_ptr<DriveCatalog> catalog;
  std::unique_ptr<PassThrough> port;
#ifdef HAVE_VELMORA_PLATFORM
  catalog = std::make_unique<UdevDriveCatalog>();
  port = std::make_unique<SgPassThrough>();
#endif
  std::unique_ptr<IdentificationLibrary> library = std::make_unique<StelvaneLibrary>();
  return AssemblePorts(std::move(catalog), std::move(port), std::move(library), stateFiles,
                       options.faultSpec);
}

CameraLink::CameraLink(CameraPorts ports) : ports_(std::move(ports)) {
  connection_ = std::make_unique<CameraConnection>(*ports_.passThrough);
  connection_->SetLastErrorTextHook(
      [](const std::u16string& code) { SetLastErrorText(QString::fromStdU16String(code)); });
  CameraConnection* connection = connection_.get();
  discovery_ = std::make_unique<CameraDiscovery>(
      *ports_.catalog, std::move(ports_.library),
      MakeCommandListCheck(*ports_.passThrough, [connection](const std::string& drive) {
        return connection->CheckCommandIds(drive);
      }));
  discovery_->BindIdentificationLibrary();
}

CameraLink::~CameraLink() = default;

std::size_t CameraLink::ScanForCameras() {
  const std::size_t count = discovery_->ScanForCameras();
  connection_->SetDrive(discovery_->DriveString());
  return count;
}

std::size_t CameraLink::CameraCount() const { return discovery_->CameraList().size(); }

ReadAllResult CameraLink::ReadRecords() {
  // The video sizes in the user's language (strings 143..146); the built-in
  // labels stand in for any that are missing.
  VideoSizeLabels labels = DefaultVideoSizeLabels();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const QString text = AppStrings::Get().Text(143 + static_cast<int>(i));
    if (!text.isEmpty()) labels[i] = text.toStdU16String();
  }
  return connection_->ReadAll(labels);
}

std::vector<std::string> CameraLink::DrivesWithoutPermission() const {
  std::vector<std::string> drives;
  for (const auto& report : discovery_->LastScanReport()) {
    if (NeedsDeviceAccess(report)) drives.push_back(report.drive.node);
  }
  return drives;
}

}  // namespace velmora
