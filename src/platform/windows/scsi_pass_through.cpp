/*
 * Runs camera commands over a drive's volume handle and turns each answer into a TransferStatus.
 * Opening checks the drive name, takes the drive's lock and only then opens the volume; the device
 * it returns owns both until it is destroyed. A transfer fills a ScsiRequest, hands it to the
 * volume with the wait limit, and gives the answer to TransferStatusOf. The system calls go
 * through the shared WindowsSystem, whose error codes are turned into errno values and result
 * codes here.
 */
#include "platform/windows/scsi_pass_through.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace velmora {
namespace {

constexpr std::uint8_t kScsiGood = 0x00;

TransferStatus Failed(int error) {
  TransferStatus s;
  s.kind = TransferStatus::Kind::Failed;
  s.systemError = error;
  return s;
}

class WindowsDevice : public PassThroughDevice {
 public:
  WindowsDevice(std::unique_ptr<windows::DriveLock> lock,
                std::unique_ptr<windows::VolumeHandle> volume, std::chrono::milliseconds wait)
      : lock_(std::move(lock)), volume_(std::move(volume)), wait_(wait) {}
  ~WindowsDevice() override {
    volume_.reset();  // the handle closes before the next user may open it
    lock_.reset();
  }
  WindowsDevice(const WindowsDevice&) = delete;
  WindowsDevice& operator=(const WindowsDevice&) = delete;

  TransferStatus Transfer(const std::array<std::uint8_t, kCdbSize>& cdb, DataDirection direction,
                          std::uint8_t* data, std::size_t length) override {
    // The request's length ends up in a 32-bit field of the pass-through header, so a longer one
    // is refused here instead of being truncated.
    if (data == nullptr || length == 0 || length > 0xFFFFFFFFu) return Failed(EINVAL);
    windows::ScsiRequest request;
    request.cdb = cdb;
    request.direction = direction;
    request.data = data;
    request.length = length;
    request.timeoutSeconds = kCommandTimeoutSeconds;
    // Two limits apply: timeoutSeconds is for the port driver, while wait_ bounds how long Send
    // itself waits for completion.
    return TransferStatusOf(volume_->Send(request, wait_));
  }

 private:
  // Members are destroyed in reverse order, so keeping lock_ before volume_ agrees with the order
  // the destructor spells out.
  std::unique_ptr<windows::DriveLock> lock_;
  std::unique_ptr<windows::VolumeHandle> volume_;
  std::chrono::milliseconds wait_;
};

}  // namespace

TransferStatus TransferStatusOf(const windows::ScsiAnswer& answer) {
  switch (answer.kind) {
    case windows::ScsiAnswer::Kind::WaitExpired: {
      TransferStatus s;
      s.kind = TransferStatus::Kind::TimedOut;
      return s;
    }
    case windows::ScsiAnswer::Kind::CallFailed:
      // Error 0 would translate to errno 0, a failure without a cause, so it becomes EIO.
      return Failed(answer.error != 0 ? windows::ErrnoOfWindowsError(answer.error) : EIO);
    case windows::ScsiAnswer::Kind::Returned:
      break;
  }
  TransferStatus s;
  s.kind = TransferStatus::Kind::Completed;
  s.scsiStatus = answer.scsiStatus;
  if (answer.scsiStatus != kScsiGood) {
    // The length comes from the driver, so it is capped at the size of the sense array; a length
    // of 0 copies nothing.
    const std::size_t n = std::min<std::size_t>(answer.senseLength, kSenseSize);
    std::copy_n(answer.sense.begin(), n, s.sense.begin());
  }
  return s;
}

WindowsPassThrough::WindowsPassThrough(std::shared_ptr<windows::WindowsSystem> system)
    : WindowsPassThrough(std::move(system), Options{}) {}

WindowsPassThrough::WindowsPassThrough(std::shared_ptr<windows::WindowsSystem> system,
                                       Options options)
    : system_(std::move(system)), options_(options) {}

std::unique_ptr<PassThroughDevice> WindowsPassThrough::Open(const std::string& drive,
                                                            ResultCode& error) {
  int systemError = 0;
  return OpenWithDetail(drive, error, systemError);
}

std::unique_ptr<PassThroughDevice> WindowsPassThrough::OpenWithDetail(const std::string& drive,
                                                                      ResultCode& error,
                                                                      int& systemError) {
  systemError = 0;
  // A refused name leaves systemError at 0, because no system call was made.
  if (IsVirtualDrive(drive) || !IsAcceptableDriveName(drive)) {
    error = kRefusedDriveName;
    return nullptr;
  }
  // Clearing bit 0x20 turns 'e' (0x65) into 'E' (0x45), so both spellings lock the same mutex.
  const char letter = static_cast<char>(drive[0] & ~0x20);  // upper case
  std::uint32_t windowsError = 0;
  // The lock comes first: the volume is opened only by the exchange that
  // owns the drive.
  std::unique_ptr<windows::DriveLock> lock =
      system_->LockDrive(letter, options_.lockWait, windowsError);
  if (!lock) {
    // LockDrive returns null with error 0 when the wait ran out, which means another holder and
    // not a system failure.
    if (windowsError == 0) {
      systemError = EBUSY;
      error = kDriveInUse;
    } else {
      systemError = windows::ErrnoOfWindowsError(windowsError);
      error = MapSystemError(windowsError);
    }
    return nullptr;
  }
  std::unique_ptr<windows::VolumeHandle> volume = system_->OpenVolume(letter, windowsError);
  if (!volume) {
    // A null volume must not be reported with a success code, so a missing error is taken as file
    // not found.
    if (windowsError == 0) windowsError = windows::kErrorFileNotFound;
    systemError = windows::ErrnoOfWindowsError(windowsError);
    error = MapSystemError(windowsError);
    return nullptr;
  }
  error = rc::kSuccess;
  return std::make_unique<WindowsDevice>(std::move(lock), std::move(volume), options_.transferWait);
}

}  // namespace velmora
