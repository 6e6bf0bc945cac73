// The Windows calls behind the camera adapters, as one small interface. The
// adapters (WindowsPassThrough, WindowsDriveCatalog, UsbIdentification) make
// their decisions on what these calls answer; the real implementation makes
// the calls, and tests answer from a table of recorded answers, since no
// disk under Wine takes SCSI commands.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "camera/pass_through.h"

namespace velmora::windows {

// Windows error codes the adapters tell apart (winerror.h).
inline constexpr std::uint32_t kErrorSuccess = 0;
inline constexpr std::uint32_t kErrorFileNotFound = 2;
inline constexpr std::uint32_t kErrorPathNotFound = 3;
inline constexpr std::uint32_t kErrorAccessDenied = 5;
inline constexpr std::uint32_t kErrorInvalidHandle = 6;
inline constexpr std::uint32_t kErrorNotEnoughMemory = 8;
inline constexpr std::uint32_t kErrorNotReady = 21;
inline constexpr std::uint32_t kErrorSharingViolation = 32;
inline constexpr std::uint32_t kErrorDeviceGone = 55;  // ERROR_DEV_NOT_EXIST
inline constexpr std::uint32_t kErrorInvalidParameter = 87;
inline constexpr std::uint32_t kErrorSemaphoreTimeout = 121;
inline constexpr std::uint32_t kErrorIoDevice = 1117;
inline constexpr std::uint32_t kErrorDeviceNotConnected = 1167;
inline constexpr std::uint32_t kErrorTimeout = 1460;

// GetDriveType's answer for a removable drive.
inline constexpr unsigned kDriveRemovable = 2;

// What GetVolumeInformationW said about "X:\".
struct VolumeFacts {
  std::uint32_t error = kErrorSuccess;  // 0: the fields below are valid
  std::u16string label;
  std::uint32_t serialNumber = 0;
};

// The USB device found above a drive's disk in the device tree.
struct UsbDeviceFacts {
  enum class Status {
    Found,         // the fields below are valid
    NoDrive,       // the drive letter leads to no disk
    NotUsb,        // the disk has no USB device above it
    NoDeviceList,  // the device tree could not be read
  };
  Status status = Status::NoDrive;
  std::u16string instanceId;                // "USB\VID_33E5&PID_0A21\VC0000012345"
  std::vector<std::u16string> hardwareIds;  // "USB\VID_33E5&PID_0A21&REV_0100", ...
  std::u16string manufacturer;
  std::u16string product;
};

// One SCSI pass-through request: the command block, the direction and the
// data phase of `length` bytes at `data`.
struct ScsiRequest {
  std::array<std::uint8_t, kCdbSize> cdb{};
  DataDirection direction = DataDirection::FromDevice;
  std::uint8_t* data = nullptr;
  std::size_t length = 0;
  unsigned timeoutSeconds = kCommandTimeoutSeconds;
};

// What became of a DeviceIoControl(IOCTL_SCSI_PASS_THROUGH_DIRECT).
struct ScsiAnswer {
  enum class Kind {
    Returned,     // the call succeeded; the fields below are valid
    CallFailed,   // the call failed with `error`
    WaitExpired,  // no completion within the wait; the request was cancelled
  };
  Kind kind = Kind::CallFailed;
  std::uint32_t error = kErrorSuccess;
  std::uint8_t scsiStatus = 0;
  std::uint8_t senseLength = 0;  // sense bytes the port driver wrote
  std::array<std::uint8_t, kSenseSize> sense{};
};

// An open "\\.\X:" handle.
class VolumeHandle {
 public:
  virtual ~VolumeHandle() = default;
  // Sends the request and waits at most `wait` for it to complete; on
  // expiry cancels it and returns only once the system has let go of the
  // request's buffers.
  virtual ScsiAnswer Send(const ScsiRequest& request, std::chrono::milliseconds wait) = 0;
};

// Held while one exchange owns the drive; releasing it lets the next one in.
class DriveLock {
 public:
  virtual ~DriveLock() = default;
};

class WindowsSystem {
 public:
  virtual ~WindowsSystem() = default;
  // GetLogicalDrives: bit 0 is A:, bit 25 is Z:.
  virtual std::uint32_t LogicalDrives() = 0;
  // GetDriveTypeW("X:\").
  virtual unsigned DriveType(char letter) = 0;
  // GetVolumeInformationW("X:\").
  virtual VolumeFacts Volume(char letter) = 0;
  // The USB device above the drive's disk: the volume's disk number
  // (IOCTL_STORAGE_GET_DEVICE_NUMBER), the disk's device node among the
  // disk interfaces (SetupAPI) and its ancestors (CM_Get_Parent).
  virtual UsbDeviceFacts UsbDevice(char letter) = 0;
  // CreateFileW("\\.\X:") for read and write; null with the Windows error.
  virtual std::unique_ptr<VolumeHandle> OpenVolume(char letter, std::uint32_t& error) = 0;
  // Takes the drive's exclusive lock (a named mutex shared by every program
  // of the session), waiting at most `wait`; null when another holder keeps
  // it that long (error 0) or it cannot be made (the Windows error).
  virtual std::unique_ptr<DriveLock> LockDrive(char letter, std::chrono::milliseconds wait,
                                               std::uint32_t& error) = 0;
};

// The real calls.
std::unique_ptr<WindowsSystem> MakeWindowsSystem();

// The errno value of a Windows error, for diagnostics that print a system
// reason (EIO for errors without a closer one).
int ErrnoOfWindowsError(std::uint32_t error);

// UTF-16 text to UTF-8 and back.
std::string Utf8OfWide(const std::wstring& text);
std::wstring WideOfUtf8(const std::string& text);

}  // namespace velmora::windows
