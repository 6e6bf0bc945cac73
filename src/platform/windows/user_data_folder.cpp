// Where the per-user data folder is on Windows (ui/user_data.h): "Quorvan
// Corporation\Trellisa\" in the roaming application-data folder, where the
// camera's original Windows program keeps its Config.ini, so both read the
// same welcome setting. %APPDATA% names that folder in every session; the
// shell's known-folder look-up answers when the variable is missing.
#include <shlobj.h>
#include <windows.h>

#include "ui/user_data.h"

namespace velmora {

namespace {

std::filesystem::path RoamingAppDataFolder() {
  PWSTR path = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path))) {
    folder = std::filesystem::path(path);
  }
  ::CoTaskMemFree(path);
  return folder;
}

}  // namespace

std::filesystem::path GetUserDataFolder(const EnvironmentReader& env) {
  std::string value;
  std::filesystem::path base;
  if (env("APPDATA", value) && !value.empty() && std::filesystem::path(value).is_absolute()) {
    base = value;
  } else {
    base = RoamingAppDataFolder();
    if (base.empty() || !base.is_absolute()) return {};
  }
  return base / "Quorvan Corporation" / "Trellisa" / "";
}

}  // namespace velmora
