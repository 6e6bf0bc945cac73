// Where the per-user data folder is on Linux (ui/user_data.h). The Windows
// build puts src/platform/windows/user_data_folder.cpp in its place.
#include "ui/user_data.h"

namespace velmora {

std::filesystem::path GetUserDataFolder(const EnvironmentReader& env) {
  std::filesystem::path base;
  std::string value;
  if (env("XDG_CONFIG_HOME", value) && !value.empty() &&
      std::filesystem::path(value).is_absolute()) {
    base = value;
  } else if (env("HOME", value) && !value.empty() && std::filesystem::path(value).is_absolute()) {
    base = std::filesystem::path(value) / ".config";
  } else {
    return {};
  }
  return base / "Quorvan Corporation" / "Trellisa" / "";
}

}  // namespace velmora
