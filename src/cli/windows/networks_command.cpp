// velmora-cli networks on Windows: there is no Wi-Fi scanner for Windows
// yet (the Linux one asks NetworkManager through Qt, which the Windows
// build does not have), so the command says so and ends as when no scan is
// possible. Saved networks are not available either: --wifi-from-saved says
// so and ends with the same status.
#include "cli/networks_command.h"

namespace velmora::cli {

int RunNetworks(CommandContext& context) {
  context.Error("no Wi-Fi scan possible: scanning for networks is not available on Windows yet");
  return kExitNoScan;
}

SavedWifiSecret ReadSavedPassword(const std::string&) {
  SavedWifiSecret secret;
  secret.problem = kNoSavedNetworks;
  secret.kind = SavedWifiProblem::NotAvailable;
  return secret;
}

int SavedPasswordRefusalStatus(SavedWifiProblem) { return kExitNoScan; }

}  // namespace velmora::cli
