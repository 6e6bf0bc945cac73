/*
 * Describes drives in umockdev's text format and loads them into a testbed, so that device
 * discovery finds them in a mocked sysfs and /dev. MockBed::Add writes each drive from the top
 * down, every path extending its parent's: the USB device and interface or an ATA port, the SCSI
 * device, the disk, and on request a partition and a generic node. WithoutDeviceAccess then takes
 * away access to a node for as long as it lives.
 */
#include "support/umock_devices.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

namespace velmora::test {
namespace {

// An unset value leaves the attribute out altogether, while an empty string writes one that is
// empty.
void Attr(std::ostringstream& out, const char* name, const std::optional<std::string>& value) {
  if (value) out << "A: " << name << "=" << *value << "\n";
}

}  // namespace

// Must match the USB path that Add writes, which lacks the /sys prefix.
std::string UsbSysPath(const MockDrive& drive) {
  return "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-" + std::to_string(drive.usbPort);
}

void MockBed::SetUsbAttribute(const MockDrive& drive, const char* name, const std::string& bytes) {
  // The call takes a pointer to non-const bytes, hence the copy; passing the size keeps zero bytes
  // inside the value.
  std::string copy = bytes;
  umockdev_testbed_set_attribute_binary(testbed_, UsbSysPath(drive).c_str(), name,
                                        reinterpret_cast<guint8*>(copy.data()),
                                        static_cast<int>(copy.size()));
}

std::string NodeOf(const MockDrive& drive) { return "/dev/" + drive.disk; }

// Index 0 gives sdb, minor 16, port 1 and sg2; index 1 gives sdc, minor 32, port 2 and sg3. Steps
// of 16 leave each disk room for its partition minors, and an index above 24 would run past the
// letter z.
MockDrive NumberedCamera(int i) {
  MockDrive d;
  d.disk = std::string("sd") + static_cast<char>('b' + i);
  d.minor = 16 * (i + 1);
  d.usbPort = i + 1;
  d.sg = i + 2;
  d.serial = "ZR000000" + std::to_string(i + 1);
  return d;
}

bool InMockEnvironment() {
  const char* preload = g_getenv("LD_PRELOAD");
  return preload && std::string(preload).find("libumockdev-preload") != std::string::npos;
}

MockBed::MockBed() : testbed_(umockdev_testbed_new()) {}

MockBed::~MockBed() { g_object_unref(testbed_); }

std::string MockBed::Add(const MockDrive& d) {
  // The host number follows from the port, so drives on different ports never share a SCSI
  // address: port 1 becomes 6:0:0:0.
  const int host = d.usbPort + 5;
  const std::string hctl = std::to_string(host) + ":0:0:0";
  std::ostringstream out;
  std::string scsi;
  if (d.onUsb) {
    const std::string usb = "/devices/pci0000:00/0000:00:14.0/usb1/1-" + std::to_string(d.usbPort);
    // Node name, MINOR and the dev attribute all use 100 plus the port and have to agree: port 1
    // is 001/101 and 189:101.
    out << "P: " << usb << "\n"
        << "N: bus/usb/001/" << (100 + d.usbPort) << "\n"
        << "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\n"
        << "E: MAJOR=189\nE: MINOR=" << (100 + d.usbPort) << "\nE: DEVNAME=/dev/bus/usb/001/"
        << (100 + d.usbPort) << "\n";
    Attr(out, "idVendor", d.idVendor);
    Attr(out, "idProduct", d.idProduct);
    Attr(out, "serial", d.serial);
    Attr(out, "product", d.product);
    Attr(out, "manufacturer", d.manufacturer);
    Attr(out, "bcdDevice", d.bcdDevice);
    out << "A: dev=189:" << (100 + d.usbPort) << "\n\n";
    const std::string intf = usb + "/1-" + std::to_string(d.usbPort) + ":1.0";
    out << "P: " << intf << "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\nE: DRIVER=usb-storage\n"
        << "A: bInterfaceClass=08\n\n";
    scsi =
        intf + "/host" + std::to_string(host) + "/target" + std::to_string(host) + ":0:0/" + hctl;
  } else {
    // Off USB, the port number serves as the ATA port.
    scsi = "/devices/pci0000:00/0000:00:1f.2/ata" + std::to_string(d.usbPort) + "/host" +
           std::to_string(host) + "/target" + std::to_string(host) + ":0:0/" + hctl;
  }
  out << "P: " << scsi << "\nE: SUBSYSTEM=scsi\nE: DEVTYPE=scsi_device\nA: type=0\n\n";

  const std::string disk = scsi + "/block/" + d.disk;
  out << "P: " << disk << "\nN: " << d.disk << "\nE: SUBSYSTEM=block\nE: DEVTYPE=disk\n"
      << "E: DEVNAME=/dev/" << d.disk << "\nE: MAJOR=" << d.major << "\nE: MINOR=" << d.minor
      << "\n"
      << (d.busProperty ? (d.onUsb ? "E: ID_BUS=usb\n" : "E: ID_BUS=ata\n") : "");
  // The label goes on the disk or on its partition, never on both.
  if (!d.label.empty() && !d.labelOnPartition) out << "E: ID_FS_LABEL=" << d.label << "\n";
  out << "L: device=../../../" << hctl << "\n"
      << "A: removable=" << (d.removable ? 1 : 0) << "\n"
      << "A: dev=" << d.major << ":" << d.minor << "\n\n";
  // The partition takes the minor after its disk's: sdb with minor 16 gets sdb1 with 17.
  if (d.labelOnPartition) {
    out << "P: " << disk << "/" << d.disk << "1\nN: " << d.disk
        << "1\nE: SUBSYSTEM=block\nE: DEVTYPE=partition\n"
        << "E: DEVNAME=/dev/" << d.disk << "1\nE: MAJOR=" << d.major
        << "\nE: MINOR=" << (d.minor + 1) << "\n"
        << (d.busProperty ? (d.onUsb ? "E: ID_BUS=usb\n" : "E: ID_BUS=ata\n") : "");
    if (!d.label.empty()) out << "E: ID_FS_LABEL=" << d.label << "\n";
    out << "A: partition=1\nA: dev=" << d.major << ":" << (d.minor + 1) << "\n\n";
  }
  // The generic node hangs below the SCSI device, beside the disk, so that shared parent is what
  // links sg2 to sdb.
  if (d.sg) {
    out << "P: " << scsi << "/scsi_generic/sg" << *d.sg << "\nN: sg" << *d.sg
        << "\nE: SUBSYSTEM=scsi_generic\nE: DEVNAME=/dev/sg" << *d.sg
        << "\nE: MAJOR=21\nE: MINOR=" << *d.sg << "\nA: dev=21:" << *d.sg << "\n\n";
  }

  GError* error = nullptr;
  const bool ok = umockdev_testbed_add_from_string(testbed_, out.str().c_str(), &error);
  // A rejected description fails the test and prints the whole text, yet the node name is still
  // returned.
  EXPECT_TRUE(ok) << (error ? error->message : "") << "\n" << out.str();
  if (error) g_error_free(error);
  return NodeOf(d);
}

std::string MockBed::RootDir() const {
  gchar* root = umockdev_testbed_get_root_dir(testbed_);
  std::string path(root);
  g_free(root);
  return path;
}

std::string MockBed::DevFile(const std::string& node) const {
  gchar* root = umockdev_testbed_get_root_dir(testbed_);
  std::string path = std::string(root) + node;
  g_free(root);
  return path;
}

WithoutDeviceAccess::WithoutDeviceAccess(const MockBed& bed, const std::string& genericNode) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Root passes permission checks whatever the mode bits say, so here the effective user changes
  // instead. The testbed's folder and ioctl files are opened up first, or the new user could not
  // reach the mock at all.
  if (::geteuid() == 0) {
    fs::permissions(bed.RootDir(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    ec);
    for (const auto& entry : fs::recursive_directory_iterator(bed.RootDir() + "/ioctl", ec)) {
      fs::permissions(entry.path(), fs::perms::all, fs::perm_options::add, ec);
    }
    // Only the effective id changes; the real one stays root, which lets the destructor switch
    // back.
    switched_ = ::seteuid(65534) == 0;
    EXPECT_TRUE(switched_) << "cannot become nobody";
  } else {
    // The resolved path is kept so that the destructor restores the very file changed here.
    target_ = fs::canonical(bed.DevFile(genericNode), ec).string();
    fs::permissions(target_, fs::perms::none, ec);
  }
}

WithoutDeviceAccess::~WithoutDeviceAccess() {
  if (switched_) {
    EXPECT_EQ(::seteuid(0), 0);
  }
  // Empty after the root branch or when the path could not be resolved; otherwise the owner gets
  // read and write back, whatever the mode was before.
  if (!target_.empty()) {
    std::error_code ec;
    std::filesystem::permissions(
        target_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
  }
}

}  // namespace velmora::test
