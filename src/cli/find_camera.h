// Camera discovery for velmora-cli: finds the camera among the removable
// USB drives (and the virtual camera's drive, when one is given) with the
// same discovery code and the same ports as the program, and explains each
// drive's verdict.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "camera/camera_connection.h"
#include "camera/discovery.h"
#include "cli/device_selection.h"

namespace velmora::cli {

// What a user lacking access to the camera's device node is told to do.
inline constexpr std::string_view kDeviceAccessHelp =
    "install Velmora's udev rule (sudo cmake --install <build folder>, or copy <build "
    "folder>/res/linux/"
    "70-velmora-camera.rules to /etc/udev/rules.d/), then unplug and replug the camera";

// One scan of the drives over a set of ports.
class CliDiscovery {
 public:
  // Takes the identification library out of `ports`; the catalog and the
  // pass-through stay there and must outlive this object.
  CliDiscovery(CameraPorts& ports, TransferLog* log = nullptr);
  ~CliDiscovery();
  CliDiscovery(const CliDiscovery&) = delete;
  CliDiscovery& operator=(const CliDiscovery&) = delete;

  // Scans; returns the report of every drive.
  std::vector<DriveReport> Scan();
  CameraDiscovery& Discovery() { return *discovery_; }
  // Why libstelvane.so could not be loaded ("" when it was).
  std::string LibraryProblem() const { return discovery_->IdentificationProblem(); }

 private:
  std::unique_ptr<CameraConnection> probe_;
  std::unique_ptr<CameraDiscovery> discovery_;
};

// Finds the one camera among the removable USB drives for a command given
// without --device, over `selection.ports`, and sets `selection.drive`.
// With no camera or several, returns false with an `error` that says what
// to do.
bool FindCamera(DeviceSelection& selection, std::string& error, TransferLog* log = nullptr);

}  // namespace velmora::cli
