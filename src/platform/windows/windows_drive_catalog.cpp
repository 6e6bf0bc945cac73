/*
 * Lists the removable USB drives that have a readable volume, and checks whether a listed one is
 * still there. Both methods query WindowsSystem afresh and keep no state between calls. The volume
 * serial number stored in deviceNumber links them: DrivePresent compares it with the current one.
 */
#include "platform/windows/windows_drive_catalog.h"

#include <utility>

#include "core/text.h"

namespace velmora {

WindowsDriveCatalog::WindowsDriveCatalog(std::shared_ptr<windows::WindowsSystem> system)
    : system_(std::move(system)) {}

std::vector<DriveInfo> WindowsDriveCatalog::ListRemovableDrives() {
  std::vector<DriveInfo> drives;
  const std::uint32_t mask = system_->LogicalDrives();
  for (int i = 0; i < 26; ++i) {
    // Bit 0 stands for A, so a mask of 0x14 (bits 2 and 4) means C and E.
    if ((mask & (1u << i)) == 0) continue;
    const char letter = static_cast<char>('A' + i);
    if (system_->DriveType(letter) != windows::kDriveRemovable) continue;
    const windows::VolumeFacts volume = system_->Volume(letter);
    if (volume.error != windows::kErrorSuccess) continue;  // no medium, or unreadable
    // The device tree is walked last, so only removable drives with a readable volume pay for it.
    if (system_->UsbDevice(letter).status != windows::UsbDeviceFacts::Status::Found) continue;
    DriveInfo drive;
    drive.node = std::string(1, letter) + ":";
    drive.label = WideToUtf8(volume.label);
    drive.deviceNumber = volume.serialNumber;
    drives.push_back(std::move(drive));
  }
  return drives;  // in letter order
}

bool WindowsDriveCatalog::DrivePresent(const DriveInfo& drive) {
  if (drive.node.size() != 2 || drive.node[1] != ':') return false;
  const char letter = static_cast<char>(drive.node[0] & ~0x20);
  // Clearing bit 0x20 also changes characters that are no letters, such as '5' (0x35) to 0x15; the
  // range check rejects those and keeps the shift below within 0 to 25.
  if (letter < 'A' || letter > 'Z') return false;
  if ((system_->LogicalDrives() & (1u << (letter - 'A'))) == 0) return false;
  if (system_->DriveType(letter) != windows::kDriveRemovable) return false;
  // With no serial number to compare, the mask and the drive type decide alone.
  if (drive.deviceNumber == 0) return true;
  const windows::VolumeFacts volume = system_->Volume(letter);
  return volume.error == windows::kErrorSuccess && volume.serialNumber == drive.deviceNumber;
}

}  // namespace velmora
