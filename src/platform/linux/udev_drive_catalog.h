// The Linux DriveCatalog: removable whole disks on the USB bus, from the
// udev database. Reads sysfs and the udev database only (no device is
// opened, no process started), so the camera monitor can call it every
// 500 ms.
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
};

}  // namespace velmora
