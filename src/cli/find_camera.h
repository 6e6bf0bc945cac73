// Camera discovery for velmora-cli: finds the camera among the removable
// USB drives (and the virtual camera's drive, when one is given) with the
// same discovery code as the program, and explains each drive's verdict.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "camera/discovery.h"
#include "camera/pass_through.h"
#include "cli/device_selection.h"

namespace velmora::cli {

// What a user lacking access to the camera's device node is told to do.
inline constexpr std::string_view kDeviceAccessHelp =
    "install Velmora's udev rule (sudo cmake --install <build folder>, or copy <build "
    "folder>/res/linux/"
    "70-velmora-camera.rules to /etc/udev/rules.d/), then unplug and replug the camera";

// The adapter through which velmora-cli reaches real drives when it finds
// the camera itself: the SCSI generic adapter, unless a test gives a factory
// of its own (an empty factory restores the default).
using SystemPortFactory = std::function<std::unique_ptr<PassThrough>()>;
void SetSystemPortFactory(SystemPortFactory factory);
std::unique_ptr<PassThrough> MakeSystemPort();

// One scan of the drives with everything the discovery needs.
class CliDiscovery {
 public:
  // `port` reaches every drive the scan may see (real drives, and the
  // virtual drive when `virtualDrive` is not empty); it must outlive this.
  CliDiscovery(PassThrough& port, std::string virtualDrive);
  ~CliDiscovery();
  CliDiscovery(const CliDiscovery&) = delete;
  CliDiscovery& operator=(const CliDiscovery&) = delete;

  // Scans; returns the report of every drive.
  std::vector<DriveReport> Scan();
  CameraDiscovery& Discovery() { return *discovery_; }
  // Why libstelvane.so could not be loaded ("" when it was).
  std::string LibraryProblem() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  std::unique_ptr<CameraDiscovery> discovery_;
};

// Finds the one camera among the removable USB drives for a command given
// without --device: the selection then uses the SCSI generic adapter. With
// no camera or several, returns false with an `error` that says what to do.
bool FindCamera(DeviceSelection& selection, std::string& error);

}  // namespace velmora::cli
