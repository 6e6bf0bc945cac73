// Mocked removable drives for the discovery tests: a umockdev testbed (the
// test binary runs under umockdev-wrapper) filled with USB mass-storage
// devices described by a small table-friendly struct.
#pragma once

#include <umockdev.h>

#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

// One whole-disk drive and the devices above it. Optional USB attributes
// that are absent are not written to sysfs at all.
struct MockDrive {
  std::string disk = "sdb";  // block device name, also its node under /dev
  int major = 8;
  int minor = 16;
  int usbPort = 1;          // USB device 1-<port>, SCSI host <port + 5>
  bool onUsb = true;        // false: an ATA drive on a PCI controller
  bool busProperty = true;  // ID_BUS in the udev database
  bool removable = true;
  std::optional<std::string> idVendor = "33e5";
  std::optional<std::string> idProduct = "0a01";
  std::optional<std::string> serial = "ZR0000001";
  std::optional<std::string> product = "ZR-100 Live";
  std::optional<std::string> manufacturer = "Camera Maker";
  std::optional<std::string> bcdDevice = "0105";
  std::string label = "ZERLIN";  // ID_FS_LABEL; empty: none
  bool labelOnPartition = true;  // label on <disk>1, else on the disk itself
  std::optional<int> sg = 2;     // SCSI generic node sg<N> of the same SCSI device
};

// Camera number i (0, 1, ...) of one model: sdb, sdc, ... on USB port i + 1
// with sg<i + 2> and its own serial number.
MockDrive NumberedCamera(int i);

// The sysfs path of a drive's USB device.
std::string UsbSysPath(const MockDrive& drive);

// The block node of a drive: "/dev/sdb".
std::string NodeOf(const MockDrive& drive);

class MockBed {
 public:
  MockBed();
  ~MockBed();
  MockBed(const MockBed&) = delete;
  MockBed& operator=(const MockBed&) = delete;

  // Adds the drive's devices; returns its block node.
  std::string Add(const MockDrive& drive);
  // The testbed's file for a /dev node (for example to change its mode).
  std::string DevFile(const std::string& node) const;
  // Writes raw bytes into an attribute of the drive's USB device.
  void SetUsbAttribute(const MockDrive& drive, const char* name, const std::string& bytes);
  // The testbed's folder (the stand-in for / under the wrapper).
  std::string RootDir() const;
  UMockdevTestbed* get() const { return testbed_; }

 private:
  UMockdevTestbed* testbed_ = nullptr;
};

// For its lifetime the process may not open the mocked `genericNode` while
// everything else stays readable: as root (which ignores file modes) the
// effective user becomes nobody, with the testbed's folders and umockdev's
// ioctl sockets opened up to it; otherwise the node's mode is cleared.
class WithoutDeviceAccess {
 public:
  WithoutDeviceAccess(const MockBed& bed, const std::string& genericNode);
  ~WithoutDeviceAccess();
  WithoutDeviceAccess(const WithoutDeviceAccess&) = delete;
  WithoutDeviceAccess& operator=(const WithoutDeviceAccess&) = delete;

 private:
  bool switched_ = false;
  std::string target_;
};

// True when the process runs under umockdev-wrapper.
bool InMockEnvironment();

}  // namespace velmora::test
