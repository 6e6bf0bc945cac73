/*
 * Assembles the ports through which the program lists, opens and identifies camera drives, joining
 * virtual cameras kept in state files with the platform's real adapters. MakeCameraPorts chooses
 * the real adapters and AssemblePorts puts a front before each, which sends virtual drive names to
 * the virtual camera and other names to the real adapter. All the fronts share one
 * VirtualCameraPort, so they agree on which virtual cameras are plugged in. Replay bypasses this
 * assembly, while recording is applied to the finished ports at the end.
 */
#include "ports/camera_ports.h"

#include <optional>
#include <utility>

#ifdef _WIN32
#include "platform/windows/scsi_pass_through.h"
#include "platform/windows/usb_identification.h"
#include "platform/windows/windows_drive_catalog.h"
#else
#include "platform/linux/sg_pass_through.h"
#include "platform/linux/stelvane_library.h"
#include "platform/linux/udev_drive_catalog.h"
#endif
#include "core/text.h"
#include "ports/recording_ports.h"
#include "sim/fault_spec.h"
#include "sim/virtual_camera.h"
#include "sim/virtual_camera_port.h"

namespace velmora {
namespace {

// The real catalog (when there is one) followed by the virtual drives.
class CatalogWithVirtualDrives : public DriveCatalog {
 public:
  // The base may be null, and the list then holds virtual drives alone. The nodes in extra must be
  // names made by VirtualDriveName, since DrivePresent routes by name.
  CatalogWithVirtualDrives(std::unique_ptr<DriveCatalog> base, std::vector<DriveInfo> extra,
                           std::shared_ptr<VirtualCameraPort> virtualPort)
      : base_(std::move(base)), extra_(std::move(extra)), virtual_(std::move(virtualPort)) {}

  std::vector<DriveInfo> ListRemovableDrives() override {
    std::vector<DriveInfo> drives;
    if (base_) drives = base_->ListRemovableDrives();
    // A virtual camera is plugged in while its state file is there: moving
    // the file away unplugs it, moving it back plugs it in again.
    for (const DriveInfo& drive : extra_) {
      if (virtual_->Present(drive.node)) drives.push_back(drive);
    }
    return drives;
  }

  bool DrivePresent(const DriveInfo& drive) override {
    if (IsVirtualDrive(drive.node)) return virtual_->Present(drive.node);
    // Without a real catalog, a drive that is not virtual counts as absent.
    return base_ && base_->DrivePresent(drive);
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

  // For callers that have no use for the system's error number; the routing is the same.
  std::unique_ptr<PassThroughDevice> Open(const std::string& drive, ResultCode& error) override {
    int systemError = 0;
    return OpenWithDetail(drive, error, systemError);
  }

  std::unique_ptr<PassThroughDevice> OpenWithDetail(const std::string& drive, ResultCode& error,
                                                    int& systemError) override {
    // Cleared first, so that a refusal made here, without any system call, does not leave the
    // caller's old value standing.
    systemError = 0;
    if (IsVirtualDrive(drive)) return virtual_->OpenWithDetail(drive, error, systemError);
    if (!real_) {
      error = kRefusedDriveName;
      return nullptr;
    }
    return real_->OpenWithDetail(drive, error, systemError);
  }

  // False for virtual drives and when there is no real adapter; just a real adapter can report the
  // lack.
  bool LacksGenericNode(const std::string& drive) override {
    return !IsVirtualDrive(drive) && real_ && real_->LacksGenericNode(drive);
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
    // Cleared so that the caller does not take an earlier drive's serial number for this one's;
    // the device version is left as it was.
    serial.clear();
    return std::nullopt;
  }
};

// A static inside the function is constructed on first use, so the factory can be set even while
// other files' globals are being initialised.
SystemPassThroughFactory& PassThroughFactory() {
  static SystemPassThroughFactory factory;
  return factory;
}

// Empty text skips the parser and gives a default FaultSpec.
FaultSpec ParseFaults(const std::string& text) {
  FaultSpec spec;
  std::string problem;
  if (!text.empty()) ParseFaultSpec(text, spec, problem);  // checked when the options were read
  return spec;
}

// Each real adapter may be null: the catalog and pass-through fronts check for it, and a missing
// library is replaced by NoLibrary.
CameraPorts AssemblePorts(std::unique_ptr<DriveCatalog> realCatalog,
                          std::unique_ptr<PassThrough> realPort,
                          std::unique_ptr<IdentificationLibrary> realLibrary,
                          const std::vector<std::string>& stateFiles,
                          const std::string& faultSpec) {
  auto virtualPort = std::make_shared<VirtualCameraPort>(ParseFaults(faultSpec));
  std::vector<DriveInfo> extra;
  const std::string label = VirtualCamera::Identity().label;
  for (const auto& file : stateFiles) {
    // All virtual drives carry the same label, so two state files give two entries told apart by
    // their nodes alone.
    extra.push_back(DriveInfo{VirtualDriveName(file), label});
    // The sample camera is made when the virtual camera is first attached;
    // from then on a missing state file is an unplugged camera.
    virtualPort->PlugIn(extra.back().node);
  }
  CameraPorts ports;
  ports.virtualCamera = virtualPort;
  // Takes extra by move, so this comes after the loop that fills it. The virtual port is copied,
  // because the steps below need it too.
  ports.catalog = std::make_unique<CatalogWithVirtualDrives>(std::move(realCatalog),
                                                             std::move(extra), virtualPort);
  ports.passThrough = std::make_unique<RoutingPassThrough>(virtualPort, std::move(realPort));
  if (!realLibrary) realLibrary = std::make_unique<NoLibrary>();
  ports.library = std::make_unique<VirtualAwareIdentification>(
      std::move(realLibrary),
      [virtualPort](const std::string& drive) -> std::optional<VirtualUsbIdentity> {
        const std::shared_ptr<VirtualCamera> camera = virtualPort->Camera(drive);
        if (!camera) return std::nullopt;
        VirtualUsbIdentity identity = VirtualCameraUsbIdentity();
        // Each state file is a camera of its own: its serial number travels
        // with it (none while it is unplugged).
        identity.serial = Utf8ToWide(camera->SerialNumber());
        return identity;
      });
  return ports;
}

}  // namespace

// The one place where a state file becomes a drive name: the catalog entries, the per-camera
// faults and the chosen drive must all match character for character.
std::string VirtualDriveName(const std::string& stateFile) {
  return std::string(kVirtualDrivePrefix) + stateFile;
}

// Takes effect with the next MakeCameraPorts; ports already made keep their adapter. An empty
// factory brings back the built-in one.
void SetSystemPassThroughFactory(SystemPassThroughFactory factory) {
  PassThroughFactory() = std::move(factory);
}

CameraPorts MakeVirtualCameraPorts(const std::vector<std::string>& stateFiles,
                                   const std::string& faultSpec) {
  return AssemblePorts(nullptr, nullptr, nullptr, stateFiles, faultSpec);
}

CameraPorts MakeCameraPorts(const CameraPortOptions& options) {
  // Tested first: with a replay file no real adapter is created and the factory is not called.
  if (!options.replayFile.empty()) return MakeReplayPorts(options);
  const std::vector<std::string>& stateFiles = options.virtualCameraFiles;
#ifdef _WIN32
  // Shared by the three Windows adapters, so that they all ask the same system object.
  std::shared_ptr<windows::WindowsSystem> system = windows::MakeWindowsSystem();
  // A factory replaces just the pass-through; the catalog and identification stay those of the
  // platform, and virtual drives still do not reach it.
  std::unique_ptr<PassThrough> port =
      PassThroughFactory() ? PassThroughFactory()() : std::make_unique<WindowsPassThrough>(system);
  CameraPorts ports =
      AssemblePorts(std::make_unique<WindowsDriveCatalog>(system), std::move(port),
                    std::make_unique<UsbIdentification>(system), stateFiles, options.faultSpec);
#else
  std::unique_ptr<PassThrough> port =
      PassThroughFactory() ? PassThroughFactory()() : std::make_unique<SgPassThrough>();
  CameraPorts ports =
      AssemblePorts(std::make_unique<UdevDriveCatalog>(), std::move(port),
                    std::make_unique<StelvaneLibrary>(), stateFiles, options.faultSpec);
#endif
  for (const auto& [index, spec] : options.cameraFaultSpecs) {
    // Indexes count from 0 in the order of the state files. With two files, index 1 is the second
    // camera and index 2 is skipped.
    if (index < stateFiles.size()) {
      ports.virtualCamera->SetCameraFaults(VirtualDriveName(stateFiles[index]), ParseFaults(spec));
    }
  }
  // One virtual camera is chosen outright, even if a device was named. With none the named device
  // is taken, and with two or more chosenDrive keeps its default.
  if (stateFiles.size() == 1) {
    ports.chosenDrive = VirtualDriveName(stateFiles.front());
  } else if (stateFiles.empty()) {
    ports.chosenDrive = options.device;
  }
  // Comes last, so that the ports handed over already have their faults set and their drive
  // chosen.
  if (!options.recordFile.empty()) return RecordCameraPorts(std::move(ports), options);
  return ports;
}

}  // namespace velmora
