// The PassThrough of the virtual camera: opens drives named
// "virtual:<state file>" ("virtual:" alone uses the default state file).
// The port keeps one VirtualCamera per state file for its lifetime, so
// faults that count (busy=N, unplug=N) span operations.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "camera/identification_library.h"
#include "camera/pass_through.h"
#include "sim/fault_spec.h"
#include "sim/virtual_camera.h"

namespace velmora {

// The virtual camera's USB identity as the identification port reports it.
VirtualUsbIdentity VirtualCameraUsbIdentity();

class VirtualCameraPort : public PassThrough {
 public:
  explicit VirtualCameraPort(FaultSpec faults = {});

  // Refuses any drive that is not "virtual:..." with kRefusedDriveName;
  // otherwise reports what VirtualCamera::Attach reports.
  std::unique_ptr<PassThroughDevice> Open(const std::string& drive, ResultCode& error) override;

  // Replaces the faults of every camera of this port, present and future.
  void SetFaults(const FaultSpec& faults);

  // The camera behind a virtual drive name, created on first use; null
  // for a name that is not a virtual drive or has no usable state path.
  std::shared_ptr<VirtualCamera> Camera(const std::string& drive);

  // The state file a virtual drive name stands for ("" when none).
  static std::string StatePathOf(const std::string& drive);

 private:
  std::mutex mutex_;
  FaultSpec faults_;
  std::map<std::string, std::shared_ptr<VirtualCamera>> cameras_;
};

}  // namespace velmora
