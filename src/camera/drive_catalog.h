// The DriveCatalog port: which removable drives the computer has right now.
// The Linux adapter (platform/linux/udev_drive_catalog.h) asks udev; the
// camera monitor calls it every 500 ms, so an adapter must stay cheap: no
// device is opened and no process started.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

// One removable drive: its whole-disk device node ("/dev/sdb", or
// "virtual:<state file>" for the virtual camera) and its volume label
// (empty when it has none).
struct DriveInfo {
  std::string node;
  std::string label;

  friend bool operator==(const DriveInfo&, const DriveInfo&) = default;
};

class DriveCatalog {
 public:
  virtual ~DriveCatalog() = default;
  // The removable USB drives, in a stable order (by device node).
  virtual std::vector<DriveInfo> ListRemovableDrives() = 0;
};

// A catalog followed by one extra drive, the virtual camera's, while it is
// enabled (fixed at construction, so that lists from any thread agree).
// The base catalog must outlive this object.
class CatalogWithExtraDrive : public DriveCatalog {
 public:
  explicit CatalogWithExtraDrive(DriveCatalog& base, std::optional<DriveInfo> extra = std::nullopt)
      : base_(base), extra_(std::move(extra)) {}

  std::vector<DriveInfo> ListRemovableDrives() override {
    std::vector<DriveInfo> drives = base_.ListRemovableDrives();
    if (extra_) drives.push_back(*extra_);
    return drives;
  }

 private:
  DriveCatalog& base_;
  std::optional<DriveInfo> extra_;
};

}  // namespace velmora
