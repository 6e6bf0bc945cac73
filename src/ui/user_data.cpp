#include "ui/user_data.h"

#include "core/user_folder.h"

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

bool ReadWelcomeFlag(const EnvironmentReader& env) {
  const std::filesystem::path folder = GetUserDataFolder(env);
  if (folder.empty()) return true;
  return ReadWelcomeSetting(folder);
}

}  // namespace velmora
