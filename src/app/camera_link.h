// CameraLink: the camera link state that the connection dialog DLGUSBConnet
// holds, without any window: the ports the link runs on, discovery (camera
// list, drive string, identity texts) and the connection object (stored
// records, settings model and snapshot).
//
// MakeCameraPorts builds the ports of the running program: the removable USB
// drives from udev and SCSI commands through the SG adapter where the
// platform adapters are built in, plus the virtual camera as one extra drive
// when asked for. Tests build their own ports around the virtual camera.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "camera/camera_connection.h"
#include "camera/discovery.h"
#include "camera/drive_catalog.h"
#include "camera/identification_library.h"
#include "camera/pass_through.h"

namespace velmora {

// Set when exactly one camera has been found and its records read; the
// camera monitor watches the camera only while it is set and clears it when
// it reports a change.
extern std::atomic<bool> cameraArmed;

struct CameraPorts {
  std::unique_ptr<DriveCatalog> catalog;
  std::unique_ptr<PassThrough> passThrough;
  std::unique_ptr<IdentificationLibrary> library;
};

struct CameraPortOptions {
  bool virtualCamera = false;
  std::string virtualCameraFile;  // empty: the virtual camera's default state file
  std::string faultSpec;          // already checked by the command line
};

// The ports of the running program, as described above.
CameraPorts MakeCameraPorts(const CameraPortOptions& options);

// Ports around the virtual camera alone: a catalog listing one virtual drive
// per state file in `stateFiles` (labelled as a camera), the virtual camera's
// PassThrough, and the identification that answers for virtual drives (the
// real library is never bound).
CameraPorts MakeVirtualCameraPorts(const std::vector<std::string>& stateFiles,
                                   const std::string& faultSpec = {});

// The drive name of the virtual camera with its state in `stateFile` (the
// default state file when empty).
std::string VirtualDriveName(const std::string& stateFile);

class CameraLink {
 public:
  // Binds the identification library at once; without it only the virtual
  // camera can be found.
  explicit CameraLink(CameraPorts ports);
  ~CameraLink();
  CameraLink(const CameraLink&) = delete;
  CameraLink& operator=(const CameraLink&) = delete;

  CameraDiscovery& Discovery() { return *discovery_; }
  CameraConnection& Connection() { return *connection_; }

  // Rescans the drives and points the connection at the first camera.
  // Returns the number of cameras (0, 1 or 2).
  std::size_t ScanForCameras();
  std::size_t CameraCount() const;

  // The three records, then the model and its snapshot. A camera whose
  // records cannot be read still counts as connected.
  ReadAllResult ReadRecords();

  // Drives of the last scan that look like a camera but may not be opened
  // by this user.
  std::vector<std::string> DrivesWithoutPermission() const;

 private:
  CameraPorts ports_;
  std::unique_ptr<CameraConnection> connection_;
  std::unique_ptr<CameraDiscovery> discovery_;
};

}  // namespace velmora
