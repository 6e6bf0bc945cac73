// The PassThrough port: how the transport reaches a drive's SCSI device.
// The Linux adapter sends the command with SG_IO; the virtual camera answers
// it in software. Everything above the port (framing, retries, sense
// decoding, result codes) is the transport's job, not the adapter's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/result_code.h"

namespace velmora {

inline constexpr std::size_t kBlockSize = 8192;  // every data phase moves this much
inline constexpr std::size_t kSenseSize = 32;
inline constexpr std::size_t kCdbSize = 9;
inline constexpr unsigned kCommandTimeoutSeconds = 10;        // given to the device per command
inline constexpr unsigned kTransferWaitMilliseconds = 20000;  // longest wait for completion

// A drive is named by its whole-disk device node ("/dev/sdb"). The virtual
// camera's drive is named "virtual:" followed by its state file.
inline constexpr std::string_view kVirtualDrivePrefix = "virtual:";
inline bool IsVirtualDrive(std::string_view drive) {
  return drive.substr(0, kVirtualDrivePrefix.size()) == kVirtualDrivePrefix;
}

// The one rule for drive names, used by the command line, the transport and
// every adapter: a virtual drive, or "/dev/" followed by one plain name
// ("/dev/sdb"); on Windows, a drive letter and its colon ("E:"). Anything
// else (relative paths, other folders, links under /dev/disk/, "." or ".."
// pieces, NUL bytes) is refused before any device is touched.
bool IsAcceptableDriveName(std::string_view drive);

// Code reported when a drive name is refused by the rule above, or leads to
// something that is not a device: no device is touched.
inline constexpr ResultCode kRefusedDriveName = rc::kOpenFailed;

// Code reported when another program holds the camera for longer than
// kDriveLockWaitMilliseconds: the camera is busy.
inline constexpr ResultCode kDriveInUse = rc::kBusyRepeat;
// How long an Open waits for another user's exchange to finish. Every
// exchange (command phase, response phase and their repeats) holds an
// exclusive advisory lock on the device node, or on the virtual camera's
// lock file, for as long as its device is open.
inline constexpr unsigned kDriveLockWaitMilliseconds = 5000;

enum class DataDirection { ToDevice = 0, FromDevice = 1 };

// What became of one SCSI transfer.
struct TransferStatus {
  enum class Kind {
    Completed,  // the device answered; scsiStatus (and sense) are valid
    TimedOut,   // no completion within kTransferWaitMilliseconds
    Failed,     // the request itself failed (the device is gone, I/O error)
  };
  Kind kind = Kind::Failed;
  std::uint8_t scsiStatus = 0;                   // 0 = GOOD, 2 = CHECK CONDITION
  std::array<std::uint8_t, kSenseSize> sense{};  // raw sense bytes, fixed or descriptor format
  int systemError = 0;                           // errno of a Failed transfer, 0 if none
};

// One open drive. Lives for one transport operation.
class PassThroughDevice {
 public:
  virtual ~PassThroughDevice() = default;
  // Sends the 9-byte command with a data phase of `length` bytes in the
  // given direction. `data` stays valid until Transfer returns.
  virtual TransferStatus Transfer(const std::array<std::uint8_t, kCdbSize>& cdb,
                                  DataDirection direction, std::uint8_t* data,
                                  std::size_t length) = 0;
};

class PassThrough {
 public:
  virtual ~PassThrough() = default;
  // Opens the drive for read and write. On failure returns null and sets
  // `error` to the ResultCode of the failure (for example 0x8108 when the
  // user may not open the device, 0x8105 when it does not exist).
  virtual std::unique_ptr<PassThroughDevice> Open(const std::string& drive, ResultCode& error) = 0;

  // Open that also reports the system error (errno) behind a failure, 0
  // when there is none or the adapter does not know it. The transport calls
  // this one, so that diagnostics can name the system's reason.
  virtual std::unique_ptr<PassThroughDevice> OpenWithDetail(const std::string& drive,
                                                            ResultCode& error, int& systemError) {
    systemError = 0;
    return Open(drive, error);
  }

  // True when commands for `drive` would go to a node on which the kernel
  // asks for extra privileges for vendor commands (the SCSI generic node is
  // missing, for example because the sg module is not loaded). Used for
  // hints only; false when it does not apply.
  virtual bool LacksGenericNode(const std::string& drive) {
    (void)drive;
    return false;
  }
};

}  // namespace velmora
