// The Windows PassThrough adapter: sends the camera's vendor command with
// DeviceIoControl(IOCTL_SCSI_PASS_THROUGH_DIRECT) on "\\.\X:".
//
// The same 9-byte command, 8192-byte data phase and 10 s device time-out as
// the SG_IO adapter, and the same limit on the wait for completion: a
// request that has not completed within kTransferWaitMilliseconds is
// cancelled and reported as TimedOut. The port driver's own time-out and
// every other failed call are Failed, with the errno value of the Windows
// error; a returned call is Completed with its SCSI status and, for a
// status other than GOOD, the sense bytes the driver wrote. Sense decoding
// and result codes are the transport's job above.
//
// One user at a time: an open device holds the drive's named mutex (every
// program of the session uses the same name for a drive letter), taken
// before the volume is opened and released when the device closes. Another
// holder for longer than the lock wait gives kDriveInUse (errno EBUSY).
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "camera/pass_through.h"
#include "platform/windows/windows_system.h"

namespace velmora {

class WindowsPassThrough : public PassThrough {
 public:
  struct Options {
    std::chrono::milliseconds transferWait{kTransferWaitMilliseconds};
    std::chrono::milliseconds lockWait{kDriveLockWaitMilliseconds};
  };

  explicit WindowsPassThrough(std::shared_ptr<windows::WindowsSystem> system);
  WindowsPassThrough(std::shared_ptr<windows::WindowsSystem> system, Options options);

  std::unique_ptr<PassThroughDevice> Open(const std::string& drive, ResultCode& error) override;
  std::unique_ptr<PassThroughDevice> OpenWithDetail(const std::string& drive, ResultCode& error,
                                                    int& systemError) override;

 private:
  std::shared_ptr<windows::WindowsSystem> system_;
  Options options_;
};

// The TransferStatus of one pass-through answer.
TransferStatus TransferStatusOf(const windows::ScsiAnswer& answer);

}  // namespace velmora
