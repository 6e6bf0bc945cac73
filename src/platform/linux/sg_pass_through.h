// The Linux PassThrough adapter: sends the camera's vendor command with the
// SG_IO ioctl (sg v3 interface).
//
// Node choice: the drive is a whole-disk node "/dev/sdX". Its SCSI generic
// node is found in sysfs (<sysfs>/class/block/sdX/device/scsi_generic/sgN
// gives /dev/sgN), where an unprivileged user with write access may send any
// opcode; without one (sg module absent) the block node itself is used,
// where the kernel asks for CAP_SYS_RAWIO for vendor opcodes. Both are
// opened O_RDWR | O_NONBLOCK | O_CLOEXEC, and only device nodes are
// accepted: a drive name that leads to a regular file, folder or pipe is
// refused without sending anything.
//
// Completion limit: both node kinds are driven with ioctl(SG_IO), which
// blocks. Each transfer runs that ioctl on a helper thread while the caller
// waits at most kTransferWaitMilliseconds; on time-out the caller gets
// TimedOut and the helper keeps its own copies of the request, the sense
// buffer, the data block and a duplicate of the descriptor until the kernel
// returns (the 10 s command time-out given to the device bounds that). The
// same ioctl form on both node kinds is also what lets tests emulate the
// device with an ioctl handler (umockdev cannot emulate the asynchronous
// write()/read() form of /dev/sg).
//
// One user at a time: an open device holds an exclusive advisory lock
// (flock) on its node, so the command and response phases of two programs
// never interleave. A helper thread still waiting for the kernel keeps its
// duplicate of the descriptor, and with it the lock, until the command ends.
#pragma once

#include <scsi/sg.h>

#include <chrono>
#include <functional>
#include <string>

#include "camera/pass_through.h"
#include "core/result_code.h"

namespace velmora {

class SgPassThrough : public PassThrough {
 public:
  // Issues one prepared SG_IO request; returns the ioctl's result and leaves
  // errno set on failure. Replaced only by tests.
  using SgIoCall = std::function<int(int fd, sg_io_hdr_t& request)>;

  struct Options {
    std::string sysfsRoot = "/sys";
    std::string devRoot = "/dev";
    std::chrono::milliseconds transferWait{kTransferWaitMilliseconds};
    // How long Open waits while another program holds the node's lock.
    std::chrono::milliseconds lockWait{kDriveLockWaitMilliseconds};
    SgIoCall sgIo;  // empty: ioctl(fd, SG_IO, &request)
  };

  SgPassThrough();
  explicit SgPassThrough(Options options);

  std::unique_ptr<PassThroughDevice> Open(const std::string& drive, ResultCode& error) override;
  // Opens the node and takes an exclusive advisory lock on it (flock), held
  // until the device is closed; while another program holds it, waits up to
  // Options::lockWait and then fails with kDriveInUse (errno EBUSY).
  std::unique_ptr<PassThroughDevice> OpenWithDetail(const std::string& drive, ResultCode& error,
                                                    int& systemError) override;
  // True when `drive` has no SCSI generic node and commands would go to the
  // block node.
  bool LacksGenericNode(const std::string& drive) override;

  // The node that commands for `drive` go to: the SCSI generic node when
  // sysfs names one, else the block node. Refuses (kRefusedDriveName) any
  // drive that is not "/dev/" followed by one plain name.
  ResultCode ResolveNode(const std::string& drive, std::string& node);

 private:
  Options options_;
};

}  // namespace velmora
