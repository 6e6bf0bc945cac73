#include "cli/find_camera.h"

#include "camera/camera_connection.h"
#include "camera/drive_catalog.h"
#include "camera/identification_library.h"
#include "sim/virtual_camera.h"
#include "sim/virtual_camera_port.h"

#if __has_include("platform/linux/udev_drive_catalog.h")
#include "platform/linux/sg_pass_through.h"
#include "platform/linux/udev_drive_catalog.h"
#define VELMORA_CLI_HAVE_UDEV 1
#endif

namespace velmora::cli {
namespace {

class NoDrives : public DriveCatalog {
 public:
  std::vector<DriveInfo> ListRemovableDrives() override { return {}; }
};

class NoSystemPort : public PassThrough {
 public:
  std::unique_ptr<PassThroughDevice> Open(const std::string&, ResultCode& error) override {
    error = rc::kFileNotFound;
    return nullptr;
  }
};

SystemPortFactory& PortFactory() {
  static SystemPortFactory factory;
  return factory;
}

}  // namespace

void SetSystemPortFactory(SystemPortFactory factory) { PortFactory() = std::move(factory); }

std::unique_ptr<PassThrough> MakeSystemPort() {
  if (PortFactory()) return PortFactory()();
#ifdef VELMORA_CLI_HAVE_UDEV
  return std::make_unique<SgPassThrough>();
#else
  return std::make_unique<NoSystemPort>();
#endif
}

struct CliDiscovery::Parts {
#ifdef VELMORA_CLI_HAVE_UDEV
  UdevDriveCatalog system;
#else
  NoDrives system;
#endif
  std::unique_ptr<CatalogWithExtraDrive> catalog;
  std::unique_ptr<CameraConnection> probe;
  StelvaneLibrary* library = nullptr;  // owned by the discovery
};

CliDiscovery::CliDiscovery(PassThrough& port, std::string virtualDrive)
    : parts_(std::make_unique<Parts>()) {
  std::optional<DriveInfo> extra;
  if (!virtualDrive.empty()) extra = DriveInfo{virtualDrive, VirtualCamera::Identity{}.label};
  parts_->catalog = std::make_unique<CatalogWithExtraDrive>(parts_->system, extra);
  parts_->probe = std::make_unique<CameraConnection>(port);
  auto stelvane = std::make_unique<StelvaneLibrary>();
  parts_->library = stelvane.get();
  CameraConnection* probe = parts_->probe.get();
  discovery_ = std::make_unique<CameraDiscovery>(
      *parts_->catalog,
      std::make_unique<VirtualAwareIdentification>(
          std::move(stelvane),
          [](const std::string&) -> std::optional<VirtualUsbIdentity> {
            return VirtualCameraUsbIdentity();
          }),
      MakeCommandListCheck(
          port, [probe](const std::string& drive) { return probe->CheckCommandIds(drive); }));
  discovery_->BindIdentificationLibrary();
}

CliDiscovery::~CliDiscovery() = default;

std::vector<DriveReport> CliDiscovery::Scan() {
  discovery_->ScanForCameras();
  return discovery_->LastScanReport();
}

std::string CliDiscovery::LibraryProblem() const {
  if (parts_->library->IsBound()) return {};
  const std::string& why = parts_->library->BindError();
  return "cannot load the identification library " + parts_->library->Path() +
         (why.empty() ? "" : ": " + why);
}

bool FindCamera(DeviceSelection& selection, std::string& error) {
#ifdef VELMORA_CLI_HAVE_UDEV
  auto port = MakeSystemPort();
  CliDiscovery finder(*port, "");
  const std::vector<DriveReport> reports = finder.Scan();
  const std::vector<std::string> cameras = finder.Discovery().CameraList();
  if (cameras.size() == 1) {
    selection = DeviceSelection{};
    selection.port = std::move(port);
    selection.drive = cameras.front();
    return true;
  }
  if (cameras.size() > 1) {
    error = "two or more cameras found (" + cameras[0] + ", " + cameras[1] +
            "): connect only one, or choose one with --device NODE";
    return false;
  }
  for (const DriveReport& r : reports) {
    if (NeedsDeviceAccess(r)) {
      error = "the camera at " + r.drive.node +
              " may not be opened by this user: " + std::string(kDeviceAccessHelp);
      return false;
    }
  }
  error =
      "no camera found: connect the camera, switch it on and try again ('velmora-cli list' shows "
      "every removable USB drive and why it is not taken), or use --virtual-camera";
  const std::string problem = finder.LibraryProblem();
  if (!problem.empty()) error += "\nvelmora-cli: " + problem;
  return false;
#else
  (void)selection;
  error = "no camera given: use --device NODE or --virtual-camera[=FILE]";
  return false;
#endif
}

}  // namespace velmora::cli
