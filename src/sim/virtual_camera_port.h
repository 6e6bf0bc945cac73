// The PassThrough of the virtual camera: opens drives named
// "virtual:<state file>" ("virtual:" alone uses the default state file).
// The port keeps one VirtualCamera per state file for its lifetime, so
// faults that count (busy=N, unplug=N) span operations.
//
// Like a real camera's device node, a virtual camera is used by one exchange
// at a time, also across programs: an open device holds an exclusive
// advisory lock on "<state file>.lock" (the state file itself is replaced on
// every write, so it cannot carry the lock).
#pragma once

#include <chrono>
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
  // Waits up to the lock wait (kDriveLockWaitMilliseconds unless set) while
  // another user holds the camera, then fails with kDriveInUse.
  std::unique_ptr<PassThroughDevice> OpenWithDetail(const std::string& drive, ResultCode& error,
                                                    int& systemError) override;
  void SetLockWait(std::chrono::milliseconds wait);

  // True while the camera behind a virtual drive is there: its state file
  // exists and no unplug fault has taken it away. Cheap (one stat).
  bool Present(const std::string& drive);

  // Plugs the camera behind a virtual drive in: the first time in this
  // process that its state file is plugged in, the file is created with the
  // sample camera when there is none; from then on (for every port of the
  // process) a missing state file is an unplugged camera, never a new
  // sample. Returns 0 or why the file could not be made.
  ResultCode PlugIn(const std::string& drive);

  // Replaces the faults of every camera of this port, present and future.
  void SetFaults(const FaultSpec& faults);
  // Faults of the camera behind one virtual drive only, shown in addition
  // to those of every camera; replaces what was set for it before.
  void SetCameraFaults(const std::string& drive, const FaultSpec& faults);

  // The camera behind a virtual drive name, created on first use; null
  // for a name that is not a virtual drive or has no usable state path.
  std::shared_ptr<VirtualCamera> Camera(const std::string& drive);

  // The state file a virtual drive name stands for ("" when none).
  static std::string StatePathOf(const std::string& drive);
  // The lock file of a state file.
  static std::string LockPathOf(const std::string& statePath);

 private:
  // The faults of every camera followed by those of the one at `path`;
  // called with mutex_ held.
  FaultSpec FaultsOf(const std::string& path) const;

  std::mutex mutex_;
  FaultSpec faults_;
  std::chrono::milliseconds lockWait_{kDriveLockWaitMilliseconds};
  std::map<std::string, FaultSpec> cameraFaults_;  // by state file
  std::map<std::string, std::shared_ptr<VirtualCamera>> cameras_;
};

}  // namespace velmora
