#include "cli/device_selection.h"

#include "cli/find_camera.h"
#include "platform/linux/sg_pass_through.h"
#include "sim/fault_spec.h"
#include "sim/virtual_camera.h"
#include "sim/virtual_camera_port.h"

namespace velmora::cli {

bool ResolveDrive(const CliOptions& options, DeviceSelection& selection, std::string& error) {
  selection = DeviceSelection{};
  if (options.virtualCamera) {
    FaultSpec faults;
    if (options.faults && !ParseFaultSpec(*options.faults, faults, error)) {
      error = "--fault: " + error;
      return false;
    }
    std::string path = *options.virtualCamera;
    if (path.empty()) {
      path = VirtualCamera::DefaultStatePath();
      if (path.empty()) {
        error =
            "no place for the virtual camera's state file: set HOME or give --virtual-camera=FILE";
        return false;
      }
    }
    auto port = std::make_unique<VirtualCameraPort>(faults);
    selection.virtualPort = port.get();
    selection.port = std::move(port);
    selection.drive = std::string(kVirtualDrivePrefix) + path;
    // The virtual camera's busy answers are counted, not timed: waiting
    // between retries would only slow the tool down.
    selection.sleeper = [](std::chrono::milliseconds) {};
    return true;
  }
  if (options.device) {
    const std::string& node = *options.device;
    if (node.rfind("/dev/", 0) != 0 || node.size() <= 5) {
      error = "--device: \"" + node + "\" is not a device node such as /dev/sdb";
      return false;
    }
    selection.port = std::make_unique<SgPassThrough>();
    selection.drive = node;
    return true;
  }
  return FindCamera(selection, error);
}

}  // namespace velmora::cli
