// The per-user data folder and its settings file Config.ini. Finding the
// folder (under the user's configuration directory) is the platform layer's
// job; these functions work on whatever folder they are given.
#pragma once

#include <filesystem>

namespace velmora {

inline constexpr char kConfigFileName[] = "Config.ini";
inline constexpr char kConfigSection[] = "Config";
inline constexpr char kWelcomeKey[] = "IsNeedShowWelcomDialog";

// True if a file or folder exists at `path` (a symbolic link counts when its
// target exists). Errors while checking count as "does not exist".
bool PathExists(const std::filesystem::path& path);

// Creates the folder and any missing parents. An existing folder counts as
// success; a file in the way, or any other error, is a failure.
bool CreateFolderTree(const std::filesystem::path& path);

// True when a symbolic link stands in place of the folder's Config.ini. It
// is neither read nor written (it could lead to any file): the welcome step
// then keeps its default, shown.
bool ConfigFileIsLink(const std::filesystem::path& userDataFolder);

// Whether the camera connection dialog is shown even when exactly one camera
// is connected. Creates the folder when missing (true if that fails). With a
// Config.ini present: true exactly when IsNeedShowWelcomDialog in section
// Config reads as the integer 1 (missing reads as -1). Without one: creates
// it with the key set to "1" and returns true (also when it cannot be
// created, in which case nothing is written). A link in place of Config.ini
// gives true and is left alone.
bool ReadWelcomeSetting(const std::filesystem::path& userDataFolder);

// Turns the welcome step off: sets IsNeedShowWelcomDialog in section Config
// of Config.ini to 0, creating the folder and the file when missing and
// keeping every other entry. False when it could not be written (a link in
// place of Config.ini is not written through).
bool TurnOffWelcomeSetting(const std::filesystem::path& userDataFolder);

}  // namespace velmora
