/*
 * Decides from the text alone whether a drive name may be used, without looking at the file
 * system.
 */
#include "camera/pass_through.h"

namespace velmora {

bool IsAcceptableDriveName(std::string_view drive) {
  if (IsVirtualDrive(drive)) return true;
#ifdef _WIN32
  // A drive letter and its colon ("E:"); the adapter opens "\\.\E:".
  return drive.size() == 2 && drive[1] == ':' &&
         ((drive[0] >= 'A' && drive[0] <= 'Z') || (drive[0] >= 'a' && drive[0] <= 'z'));
#else
  constexpr std::string_view kDev = "/dev/";
  // A bare "/dev/" is refused too, since no name follows the prefix.
  if (drive.size() <= kDev.size() || drive.substr(0, kDev.size()) != kDev) return false;
  const std::string_view name = drive.substr(kDev.size());
  // A slash would lead into a subfolder, so "/dev/disk/x" fails.
  return name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
#endif
}

}  // namespace velmora
