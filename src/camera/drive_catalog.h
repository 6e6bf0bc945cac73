// The DriveCatalog port: which removable drives the computer has right now.
// The Linux adapter (UdevDriveCatalog) asks udev. The
// program's camera session asks DrivePresent every 500 ms on its window
// thread, so that check must stay cheap: no enumeration, no device opened,
// no process started.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// One removable drive: its whole-disk device node ("/dev/sdb", or
// "virtual:<state file>" for the virtual camera), its volume label (empty
// when it has none) and the device number of the node when it was listed
// (0 when not known), which tells a replugged or replaced device apart.
struct DriveInfo {
  std::string node;
  std::string label;
  std::uint64_t deviceNumber = 0;

  friend bool operator==(const DriveInfo&, const DriveInfo&) = default;
};

class DriveCatalog {
 public:
  virtual ~DriveCatalog() = default;
  // The removable USB drives, in a stable order (by device node).
  virtual std::vector<DriveInfo> ListRemovableDrives() = 0;

  // True while `drive` (as listed earlier) is still there. Adapters answer
  // without an enumeration where they can; this fallback lists the drives.
  virtual bool DrivePresent(const DriveInfo& drive) {
    for (const DriveInfo& listed : ListRemovableDrives()) {
      if (listed.node == drive.node) return true;
    }
    return false;
  }
};

}  // namespace velmora
