// The real Windows calls behind WindowsSystem.
#include <windows.h>
// initguid.h first: the GUIDs and property keys below are defined here.
#include <initguid.h>
// The device headers, after the two above.
#include <cfgmgr32.h>
#include <devpkey.h>
#include <ntddscsi.h>
#include <setupapi.h>
#include <winioctl.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/windows/windows_system.h"

namespace velmora::windows {
namespace {

// The root folder, such as "E:\"; GetVolumeInformationW requires the trailing backslash.
std::wstring Root(char letter) { return std::wstring(1, static_cast<wchar_t>(letter)) + L":\\"; }
// The volume device, such as "\\.\E:". It has no trailing backslash, because with one the path
// would name the root folder of the file system instead.
std::wstring VolumePath(char letter) {
  return L"\\\\.\\" + std::wstring(1, static_cast<wchar_t>(letter)) + L":";
}

// wchar_t has 16 bits on Windows, so the units can be read as char16_t unchanged. A null pointer
// gives an empty string.
std::u16string U16(const wchar_t* text) {
  return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string();
}

// No "insert a disk" message box for an empty drive: the call just fails.
class QuietErrors {
 public:
  // The error mode belongs to the thread, so the object must be destroyed on the thread that made
  // it; as a local variable it restores the old mode on every return path.
  QuietErrors() { SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous_); }
  ~QuietErrors() { SetThreadErrorMode(previous_, nullptr); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  DWORD previous_ = 0;
};

class Handle {
 public:
  explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  ~Handle() {
    if (valid()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  // CreateFileW reports failure as INVALID_HANDLE_VALUE, other calls as null; neither may be
  // passed to CloseHandle.
  bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

// The disk number and type of a volume or disk handle opened without access.
bool DeviceNumber(const wchar_t* path, STORAGE_DEVICE_NUMBER& number) {
  // Zero access is enough to query the device number, so this works without read or write rights
  // and beside other users of the drive.
  Handle h(
      CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
  if (!h.valid()) return false;
  DWORD returned = 0;
  return DeviceIoControl(h.get(), IOCTL_STORAGE_GET_DEVICE_NUMBER, nullptr, 0, &number,
                         sizeof number, &returned, nullptr) != FALSE;
}

std::u16string DeviceId(DEVINST node) {
  // The buffer is zeroed and one unit longer than the length passed on, so the id is terminated in
  // any case.
  wchar_t id[MAX_DEVICE_ID_LEN + 1] = {};
  if (CM_Get_Device_IDW(node, id, MAX_DEVICE_ID_LEN, 0) != CR_SUCCESS) return {};
  return U16(id);
}

// Asks twice: the first call has no buffer and is expected to fail with CR_BUFFER_SMALL, giving
// the size in bytes; the second fetches the value. An empty vector means the property is missing
// or unreadable.
std::vector<wchar_t> RegistryProperty(DEVINST node, ULONG property) {
  ULONG size = 0;
  ULONG type = 0;
  if (CM_Get_DevNode_Registry_PropertyW(node, property, &type, nullptr, &size, 0) !=
          CR_BUFFER_SMALL ||
      size == 0) {
    return {};
  }
  // Two extra zero units end both a single string and a list of strings, even if the stored value
  // lacks its terminators. A size of 20 bytes gives 12 units.
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');
  if (CM_Get_DevNode_Registry_PropertyW(node, property, &type, buffer.data(), &size, 0) !=
      CR_SUCCESS) {
    return {};
  }
  return buffer;
}

std::u16string BusReportedDescription(DEVINST node) {
  DEVPROPTYPE type = 0;
  ULONG size = 0;
  // The same two-step query as in RegistryProperty, but a value of any type other than a string is
  // refused, since the buffer is read as text.
  if (CM_Get_DevNode_PropertyW(node, &DEVPKEY_Device_BusReportedDeviceDesc, &type, nullptr, &size,
                               0) != CR_BUFFER_SMALL ||
      type != DEVPROP_TYPE_STRING || size == 0) {
    return {};
  }
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
  if (CM_Get_DevNode_PropertyW(node, &DEVPKEY_Device_BusReportedDeviceDesc, &type,
                               reinterpret_cast<PBYTE>(buffer.data()), &size, 0) != CR_SUCCESS) {
    return {};
  }
  return U16(buffer.data());
}

// The device node of the disk with `number`, among the present disks.
UsbDeviceFacts::Status FindDisk(const STORAGE_DEVICE_NUMBER& number, DEVINST& disk) {
  HDEVINFO set = SetupDiGetClassDevsW(&GUID_DEVINTERFACE_DISK, nullptr, nullptr,
                                      DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (set == INVALID_HANDLE_VALUE) return UsbDeviceFacts::Status::NoDeviceList;
  // NoDrive stands unless a disk matches, so it also covers an empty list and disks that could not
  // be queried.
  UsbDeviceFacts::Status status = UsbDeviceFacts::Status::NoDrive;
  SP_DEVICE_INTERFACE_DATA item{};
  item.cbSize = sizeof item;
  for (DWORD i = 0; SetupDiEnumDeviceInterfaces(set, nullptr, &GUID_DEVINTERFACE_DISK, i, &item);
       ++i) {
    DWORD size = 0;
    // This call only obtains the size and is expected to fail; a size too small for the structure
    // means it gave none, and the disk is skipped.
    SetupDiGetDeviceInterfaceDetailW(set, &item, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) continue;
    std::vector<std::uint8_t> buffer(size);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    // cbSize must hold the size of the fixed structure, not of the whole buffer with the path
    // behind it, or the call below fails.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    SP_DEVINFO_DATA info{};
    info.cbSize = sizeof info;
    if (!SetupDiGetDeviceInterfaceDetailW(set, &item, detail, size, nullptr, &info)) continue;
    STORAGE_DEVICE_NUMBER candidate{};
    // Device numbers are unique only within one device type, so both must match.
    if (DeviceNumber(detail->DevicePath, candidate) && candidate.DeviceType == number.DeviceType &&
        candidate.DeviceNumber == number.DeviceNumber) {
      disk = info.DevInst;
      status = UsbDeviceFacts::Status::Found;
      break;
    }
  }
  SetupDiDestroyDeviceInfoList(set);
  return status;
}

bool IsUsbDeviceId(const std::u16string& id) {
  // "USB\VID_...": the device itself, not one interface of a composite one.
  return id.size() > 8 && id.compare(0, 8, u"USB\\VID_") == 0 &&
         id.find(u"&MI_") == std::u16string::npos;
}

class RealVolume : public VolumeHandle {
 public:
  // Takes ownership of the handle, which must have been opened for overlapped calls because Send
  // passes an OVERLAPPED.
  explicit RealVolume(HANDLE h) : handle_(h) {}

  // Sends one command and blocks until it completes or `wait` runs out. The caller's data never
  // reaches the driver directly: it is copied into a private buffer before the call or out of it
  // afterwards. Every path out frees that buffer and the event, but only once the system no longer
  // uses them.
  ScsiAnswer Send(const ScsiRequest& request, std::chrono::milliseconds wait) override {
    ScsiAnswer answer;
    if (request.data == nullptr || request.length == 0 || request.length > 0xFFFFFFFFu) {
      answer.error = kErrorInvalidParameter;
      return answer;
    }
    // The data phase goes through a page-aligned buffer, which meets every
    // adapter's alignment requirement.
    void* buffer = VirtualAlloc(nullptr, request.length, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (buffer == nullptr) {
      answer.error = GetLastError();
      return answer;
    }
    const bool toDevice = request.direction == DataDirection::ToDevice;
    if (toDevice) std::memcpy(buffer, request.data, request.length);

    // The driver finds the sense area by its offset from the start of the header, so both must lie
    // in one block that serves as input and output.
    struct {
      SCSI_PASS_THROUGH_DIRECT header;
      ULONG filler;
      UCHAR sense[kSenseSize];
    } sptd{};
    // Length covers the header alone, without the filler and sense bytes that follow it.
    sptd.header.Length = sizeof(SCSI_PASS_THROUGH_DIRECT);
    sptd.header.CdbLength = static_cast<UCHAR>(kCdbSize);
    sptd.header.SenseInfoLength = static_cast<UCHAR>(kSenseSize);
    sptd.header.DataIn = toDevice ? SCSI_IOCTL_DATA_OUT : SCSI_IOCTL_DATA_IN;
    sptd.header.DataTransferLength = static_cast<ULONG>(request.length);
    sptd.header.TimeOutValue = request.timeoutSeconds;
    sptd.header.DataBuffer = buffer;
    sptd.header.SenseInfoOffset = offsetof(decltype(sptd), sense);
    std::memcpy(sptd.header.Cdb, request.cdb.data(), kCdbSize);

    OVERLAPPED overlapped{};
    // A manual-reset event stays signalled after WaitForSingleObject, so GetOverlappedResult can
    // still rely on it.
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (overlapped.hEvent == nullptr) {
      answer.error = GetLastError();
      VirtualFree(buffer, 0, MEM_RELEASE);
      return answer;
    }
    DWORD returned = 0;
    BOOL ok = DeviceIoControl(handle_.get(), IOCTL_SCSI_PASS_THROUGH_DIRECT, &sptd, sizeof sptd,
                              &sptd, sizeof sptd, &returned, &overlapped);
    DWORD error = ok ? 0 : GetLastError();
    // Pending is the normal course of an overlapped call, not a failure; any other error is final
    // and skips the wait.
    if (!ok && error == ERROR_IO_PENDING) {
      const DWORD waited = WaitForSingleObject(overlapped.hEvent, static_cast<DWORD>(wait.count()));
      if (waited == WAIT_TIMEOUT) {
        // Cancel, then wait until the system has let go of the buffers.
        CancelIoEx(handle_.get(), &overlapped);
        // CancelIoEx only requests the cancellation. Returning before the request has ended would
        // let the driver write into freed memory and a dead stack frame. The result is ignored, so
        // a command that completes at the last moment is still reported as WaitExpired.
        GetOverlappedResult(handle_.get(), &overlapped, &returned, TRUE);
        answer.kind = ScsiAnswer::Kind::WaitExpired;
        CloseHandle(overlapped.hEvent);
        VirtualFree(buffer, 0, MEM_RELEASE);
        return answer;
      }
      ok = GetOverlappedResult(handle_.get(), &overlapped, &returned, TRUE);
      error = ok ? 0 : GetLastError();
    }
    CloseHandle(overlapped.hEvent);
    if (!ok) {
      answer.kind = ScsiAnswer::Kind::CallFailed;
      answer.error = error;
    } else {
      // Returned says only that the call worked; the command itself may have failed, which
      // scsiStatus tells.
      answer.kind = ScsiAnswer::Kind::Returned;
      answer.scsiStatus = sptd.header.ScsiStatus;
      answer.senseLength = sptd.header.SenseInfoLength;
      // The whole array is copied, but only the first senseLength bytes come from the driver.
      std::memcpy(answer.sense.data(), sptd.sense, kSenseSize);
      // Incoming data is copied whatever the SCSI status. After a failed call or an expired wait
      // the caller's buffer is left untouched.
      if (!toDevice) std::memcpy(request.data, buffer, request.length);
    }
    VirtualFree(buffer, 0, MEM_RELEASE);
    return answer;
  }

 private:
  Handle handle_;
};

// The named mutex of one drive letter. The transport opens and closes a
// device within one call on one thread, which is what a mutex's owner
// must be.
class MutexLock : public DriveLock {
 public:
  // The calling thread must already own the mutex, as LockDrive ensures by waiting for it first.
  explicit MutexLock(HANDLE mutex) : mutex_(mutex) {}
  ~MutexLock() override {
    // Closing the handle does not give up ownership, so without the release others would keep
    // waiting while this thread lives.
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

 private:
  HANDLE mutex_;
};

class RealSystem : public WindowsSystem {
 public:
  std::uint32_t LogicalDrives() override { return GetLogicalDrives(); }

  unsigned DriveType(char letter) override { return GetDriveTypeW(Root(letter).c_str()); }

  VolumeFacts Volume(char letter) override {
    QuietErrors quiet;
    VolumeFacts facts;
    wchar_t label[MAX_PATH + 1] = {};
    DWORD serial = 0;
    if (!GetVolumeInformationW(Root(letter).c_str(), label, MAX_PATH + 1, &serial, nullptr, nullptr,
                               nullptr, 0)) {
      facts.error = GetLastError();
      // A failure must not carry the success code, because the drive catalog takes that as a
      // readable volume.
      if (facts.error == 0) facts.error = kErrorNotReady;
      return facts;
    }
    facts.label = U16(label);
    facts.serialNumber = serial;
    return facts;
  }

  // Goes from the letter to the disk number, from there to the disk's device node, and then up the
  // tree to the nearest USB device. Only that device's ids and texts are returned.
  UsbDeviceFacts UsbDevice(char letter) override {
    QuietErrors quiet;
    UsbDeviceFacts facts;
    STORAGE_DEVICE_NUMBER number{};
    if (!DeviceNumber(VolumePath(letter).c_str(), number)) {
      facts.status = UsbDeviceFacts::Status::NoDrive;
      return facts;
    }
    DEVINST node = 0;
    facts.status = FindDisk(number, node);
    if (facts.status != UsbDeviceFacts::Status::Found) return facts;
    DEVINST parent = 0;
    // The disk's own node is not tested, only its ancestors. For a composite device, the "&MI_"
    // interface node is passed over and the climb goes on to the device itself. At the root of the
    // tree CM_Get_Parent fails, which ends the loop with NotUsb.
    while (CM_Get_Parent(&parent, node, 0) == CR_SUCCESS) {
      node = parent;
      const std::u16string id = DeviceId(node);
      if (!IsUsbDeviceId(id)) continue;
      facts.instanceId = id;
      const std::vector<wchar_t> ids = RegistryProperty(node, CM_DRP_HARDWAREID);
      // The hardware ids are strings laid end to end, closed by an empty one: after "AB" and its
      // null, p moves 3 units to the next. The zero units RegistryProperty adds guarantee the end.
      for (const wchar_t* p = ids.data(); p != nullptr && *p != L'\0'; p += std::wcslen(p) + 1) {
        facts.hardwareIds.push_back(U16(p));
      }
      facts.manufacturer = U16(RegistryProperty(node, CM_DRP_MFG).data());
      facts.product = BusReportedDescription(node);
      // Not every device reports a description on the bus, so the one from the registry stands in.
      if (facts.product.empty())
        facts.product = U16(RegistryProperty(node, CM_DRP_DEVICEDESC).data());
      return facts;
    }
    facts.status = UsbDeviceFacts::Status::NotUsb;
    return facts;
  }

  std::unique_ptr<VolumeHandle> OpenVolume(char letter, std::uint32_t& error) override {
    QuietErrors quiet;
    error = 0;
    // Pass-through requests need both read and write access. FILE_FLAG_OVERLAPPED is what lets
    // Send stop waiting after its limit.
    HANDLE h = CreateFileW(VolumePath(letter).c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OVERLAPPED, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      error = GetLastError();
      return nullptr;
    }
    return std::make_unique<RealVolume>(h);
  }

  // A null result has two meanings: error 0 says the wait ran out, any other value that a system
  // call failed. OpenWithDetail tells a busy drive from a broken one by this.
  std::unique_ptr<DriveLock> LockDrive(char letter, std::chrono::milliseconds wait,
                                       std::uint32_t& error) override {
    error = 0;
    // Mutex names are case-sensitive, so callers must agree on the case of the letter;
    // OpenWithDetail passes it in upper case.
    const std::wstring name =
        L"Local\\Velmora.Camera." + std::wstring(1, static_cast<wchar_t>(letter));
    // FALSE asks for no initial ownership. If the mutex exists already, this opens it, so
    // ownership comes from the wait below in either case.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) {
      error = GetLastError();
      return nullptr;
    }
    switch (WaitForSingleObject(mutex, static_cast<DWORD>(wait.count()))) {
      case WAIT_OBJECT_0:
      // An abandoned mutex still passes to the waiting thread, so it needs the same release as one
      // obtained normally.
      case WAIT_ABANDONED:  // the last holder ended without letting go
        return std::make_unique<MutexLock>(mutex);
      case WAIT_TIMEOUT:
        // Ownership was not obtained here, so the handle is closed without a release.
        CloseHandle(mutex);
        return nullptr;
      default:
        error = GetLastError();
        // Zero would read as an expired wait, so a failure without a code gets one.
        if (error == 0) error = kErrorInvalidHandle;
        CloseHandle(mutex);
        return nullptr;
    }
  }
};

}  // namespace

std::unique_ptr<WindowsSystem> MakeWindowsSystem() { return std::make_unique<RealSystem>(); }

// Several Windows codes can share one errno value, so the translation cannot be reversed. Codes
// not listed become EIO, which keeps an unknown failure from looking like success.
int ErrnoOfWindowsError(std::uint32_t error) {
  switch (error) {
    case kErrorSuccess:
      return 0;
    case kErrorFileNotFound:
    case kErrorPathNotFound:
      return ENOENT;
    case kErrorAccessDenied:
      return EACCES;
    case 19:  // write protected
      return EROFS;
    case kErrorSharingViolation:
      return EBUSY;
    case kErrorNotEnoughMemory:
    case 14:  // out of memory
      return ENOMEM;
    case kErrorNotReady:
      return ENXIO;
    case kErrorDeviceGone:
    case kErrorDeviceNotConnected:
      return ENODEV;
    case kErrorInvalidParameter:
      return EINVAL;
    case kErrorSemaphoreTimeout:
    case kErrorTimeout:
      return ETIMEDOUT;
    default:
      return EIO;
  }
}

// Both types hold UTF-16 units on Windows, so copying unit by unit keeps surrogate pairs whole.
std::string Utf8OfWide(const std::wstring& text) {
  return WideToUtf8(std::u16string(text.begin(), text.end()));
}

std::wstring WideOfUtf8(const std::string& text) {
  const std::u16string wide = Utf8ToWide(text);
  return std::wstring(wide.begin(), wide.end());
}

}  // namespace velmora::windows
