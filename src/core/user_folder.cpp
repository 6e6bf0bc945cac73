#include "core/user_folder.h"

#include <system_error>

#include "core/private_profile.h"

namespace velmora {

namespace fs = std::filesystem;

bool PathExists(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code error;
  return fs::exists(path, error) && !error;
}

bool CreateFolderTree(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code error;
  fs::create_directories(path, error);
  // create_directories reports some successes as failures (a trailing
  // separator, a folder made by someone else meanwhile): what counts is
  // whether the folder is there now.
  error.clear();
  return fs::is_directory(path, error) && !error;
}

bool ConfigFileIsLink(const fs::path& userDataFolder) {
  if (userDataFolder.empty()) return false;
  std::error_code error;
  return fs::is_symlink(userDataFolder / kConfigFileName, error) && !error;
}

bool ReadWelcomeSetting(const fs::path& userDataFolder) {
  if (!PathExists(userDataFolder) && !CreateFolderTree(userDataFolder)) return true;
  const fs::path file = userDataFolder / kConfigFileName;
  if (ConfigFileIsLink(userDataFolder)) return true;
  if (PathExists(file)) return ReadProfileInt(file, kConfigSection, kWelcomeKey, -1) == 1;
  // A file that cannot be created leaves nothing behind: the write goes
  // through a temporary file that replaces the target in one step.
  WriteProfileString(file, kConfigSection, kWelcomeKey, "1");
  return true;
}

bool TurnOffWelcomeSetting(const fs::path& userDataFolder) {
  if (!PathExists(userDataFolder) && !CreateFolderTree(userDataFolder)) return false;
  return WriteProfileString(userDataFolder / kConfigFileName, kConfigSection, kWelcomeKey, "0");
}

}  // namespace velmora
