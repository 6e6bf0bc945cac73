/*
 * Answers and clears the welcome flag by finding the user's folder, checking whether Config.ini is
 * a link, and only then calling the setting functions.
 */
#include "ui/user_data.h"

#include <QString>
#include <QtGlobal>

#include "core/user_folder.h"

namespace velmora {

namespace {

void WarnOfConfigLink(const std::filesystem::path& folder, const char* consequence) {
  qWarning("%s is a symbolic link: it is neither read nor written; %s",
           qUtf8Printable(QString::fromStdString((folder / kConfigFileName).string())),
           consequence);
}

}  // namespace

bool ReadWelcomeFlag(const EnvironmentReader& env) {
  const std::filesystem::path folder = GetUserDataFolder(env);
  if (folder.empty()) return true;
  // A link only adds the warning here; the result still comes from ReadWelcomeSetting.
  if (ConfigFileIsLink(folder)) WarnOfConfigLink(folder, "the welcome step is shown as by default");
  return ReadWelcomeSetting(folder);
}

bool TurnOffWelcomeFlag(const EnvironmentReader& env) {
  const std::filesystem::path folder = GetUserDataFolder(env);
  if (folder.empty()) return false;
  // Here a link ends the call, before TurnOffWelcomeSetting could write.
  if (ConfigFileIsLink(folder)) {
    WarnOfConfigLink(folder, "the welcome step stays on");
    return false;
  }
  return TurnOffWelcomeSetting(folder);
}

}  // namespace velmora
