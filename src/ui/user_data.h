// The per-user data folder and the welcome setting kept in its Config.ini.
#pragma once

#include <filesystem>

#include "ui/language.h"

namespace velmora {

// Linux: $XDG_CONFIG_HOME (when set to an absolute path, else ~/.config)
// followed by "/Quorvan Corporation/Trellisa/", with the trailing separator;
// empty when neither variable gives an absolute folder. Windows: the same
// under the roaming application-data folder (%APPDATA%). Does not create it.
std::filesystem::path GetUserDataFolder(const EnvironmentReader& env = ProcessEnvironment());

// The welcome flag: whether the camera connection dialog is shown even when
// exactly one camera is connected (Config.ini, section "Config", key
// "IsNeedShowWelcomDialog" equal to 1). Creates the folder and the file with
// the key "1" when they are missing. True when no folder can be found, and
// when Config.ini is a symbolic link, which is left alone (with a warning in
// the log).
bool ReadWelcomeFlag(const EnvironmentReader& env = ProcessEnvironment());

// Turns the welcome step off in Config.ini (the key set to 0). False when no
// folder can be found or the file cannot be written; a symbolic link in its
// place is not written through (a warning in the log says so).
bool TurnOffWelcomeFlag(const EnvironmentReader& env = ProcessEnvironment());

}  // namespace velmora
