/*
 * Lists removable USB disks and later tells whether a listed one is still there. udev filters the
 * block devices by type and removable flag, then each candidate is checked for its bus, given a
 * label and sorted in. A failure to set up or run the enumeration gives an empty list, just as
 * having no drives does. DrivePresent relies on the node and device number stored by the listing.
 */
#include "platform/linux/udev_drive_catalog.h"

#include <libudev.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace velmora {
namespace {

// One deleter serves all three handle types by overload; each call drops one reference, on early
// returns too.
struct UdevDeleter {
  void operator()(udev* p) const { udev_unref(p); }
  void operator()(udev_enumerate* p) const { udev_enumerate_unref(p); }
  void operator()(udev_device* p) const { udev_device_unref(p); }
};
using Udev = std::unique_ptr<udev, UdevDeleter>;
using Enumerate = std::unique_ptr<udev_enumerate, UdevDeleter>;
using Device = std::unique_ptr<udev_device, UdevDeleter>;

// udev returns null for an absent property. The copy is needed because the characters belong to
// the device object, which is released before the list is returned.
std::string Text(const char* value) { return value ? std::string(value) : std::string(); }

bool OnUsb(udev_device* disk) {
  const char* bus = udev_device_get_property_value(disk, "ID_BUS");
  if (bus && std::strcmp(bus, "usb") == 0) return true;
  // The ancestor is owned by the child device and must not be unreferenced, so it is only compared
  // with null.
  return udev_device_get_parent_with_subsystem_devtype(disk, "usb", "usb_device") != nullptr;
}

// ID_FS_LABEL of the disk's first partition (the lowest partition number),
// or empty.
std::string FirstPartitionLabel(udev* context, udev_device* disk) {
  Enumerate e(udev_enumerate_new(context));
  if (!e) return {};
  // The parent match also yields the disk itself; the DEVTYPE match below leaves only its
  // partitions.
  udev_enumerate_add_match_parent(e.get(), disk);
  udev_enumerate_add_match_subsystem(e.get(), "block");
  udev_enumerate_add_match_property(e.get(), "DEVTYPE", "partition");
  if (udev_enumerate_scan_devices(e.get()) < 0) return {};
  long best = -1;
  std::string label;
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(e.get())) {
    Device part(udev_device_new_from_syspath(context, udev_list_entry_get_name(entry)));
    if (!part) continue;
    const char* number = udev_device_get_sysattr_value(part.get(), "partition");
    const long n = number ? std::strtol(number, nullptr, 10) : 0;
    // Partitions may come in any order: with 2, 10, 1, best becomes 2, 10 is skipped and 1
    // replaces 2. A missing or unreadable number counts as 0 and is skipped.
    if (n <= 0 || (best != -1 && n >= best)) continue;
    best = n;
    // The label is overwritten even when empty, so an unlabelled partition 1 hides the label of
    // partition 2.
    label = Text(udev_device_get_property_value(part.get(), "ID_FS_LABEL"));
  }
  return label;
}

bool NodeOrder(const DriveInfo& a, const DriveInfo& b) {
  if (a.node.size() != b.node.size()) return a.node.size() < b.node.size();
  return a.node < b.node;
}

}  // namespace

std::vector<DriveInfo> UdevDriveCatalog::ListRemovableDrives() {
  std::vector<DriveInfo> drives;
  Udev context(udev_new());
  if (!context) return drives;
  Enumerate e(udev_enumerate_new(context.get()));
  if (!e) return drives;
  udev_enumerate_add_match_subsystem(e.get(), "block");
  udev_enumerate_add_match_property(e.get(), "DEVTYPE", "disk");
  udev_enumerate_add_match_sysattr(e.get(), "removable", "1");
  if (udev_enumerate_scan_devices(e.get()) < 0) return drives;

  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(e.get())) {
    Device disk(udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
    if (!disk) continue;
    const char* node = udev_device_get_devnode(disk.get());
    if (!node || !OnUsb(disk.get())) continue;
    DriveInfo drive;
    drive.node = node;
    drive.deviceNumber = udev_device_get_devnum(disk.get());
    drive.label = Text(udev_device_get_property_value(disk.get(), "ID_FS_LABEL"));
    if (drive.label.empty()) drive.label = FirstPartitionLabel(context.get(), disk.get());
    drives.push_back(std::move(drive));
  }
  std::sort(drives.begin(), drives.end(), NodeOrder);
  return drives;
}

bool UdevDriveCatalog::DrivePresent(const DriveInfo& drive) {
  struct stat st {};
  if (drive.node.empty() || ::stat(drive.node.c_str(), &st) != 0) return false;
  // A stored number of 0 makes existence enough. st_rdev is the device the node stands for, while
  // st_dev would be the filesystem holding the node.
  return drive.deviceNumber == 0 || static_cast<std::uint64_t>(st.st_rdev) == drive.deviceNumber;
}

}  // namespace velmora
