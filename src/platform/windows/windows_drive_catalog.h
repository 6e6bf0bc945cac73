// The Windows DriveCatalog adapter: the removable drives on USB.
//
// A drive counts when its letter is in the logical-drive mask, GetDriveType
// calls it removable, its volume answers GetVolumeInformationW (a medium
// with a file system is there) and a USB device stands above its disk in
// the device tree. Its name is the letter and colon ("E:"), its label the
// volume label, its device number the volume serial number, which tells a
// replaced medium apart. DrivePresent looks at the mask, the drive type and
// the volume serial number only: no device tree walk.
#pragma once

#include <memory>
#include <vector>

#include "camera/drive_catalog.h"
#include "platform/windows/windows_system.h"

namespace velmora {

class WindowsDriveCatalog : public DriveCatalog {
 public:
  explicit WindowsDriveCatalog(std::shared_ptr<windows::WindowsSystem> system);
  std::vector<DriveInfo> ListRemovableDrives() override;
  bool DrivePresent(const DriveInfo& drive) override;

 private:
  std::shared_ptr<windows::WindowsSystem> system_;
};

}  // namespace velmora
