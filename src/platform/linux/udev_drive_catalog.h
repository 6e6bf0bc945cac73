// The Linux DriveCatalog: removable whole disks on the USB bus, from the
// udev database. Reads sysfs and the udev database only (no device is
// opened, no process started).
#pragma once

#include <vector>

#include "camera/drive_catalog.h"

namespace velmora {

class UdevDriveCatalog : public DriveCatalog {
 public:
  // Block devices of type "disk" with removable=1 whose bus is USB (ID_BUS
  // "usb" or a USB device among their ancestors). The label is ID_FS_LABEL
  // of the disk, or else of its first partition. Sorted by device node,
  // shorter names first ("/dev/sdb" before "/dev/sdaa").
  std::vector<DriveInfo> ListRemovableDrives() override;
  // A stat of the node: present while it exists with the device number it
  // had when listed (a replugged camera that got another number is not
  // the same drive). No udev enumeration.
  bool DrivePresent(const DriveInfo& drive) override;
};

}  // namespace velmora
