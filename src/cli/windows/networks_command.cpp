// velmora-cli networks on Windows: the scan through the WLAN API, with the
// same output and exit codes as on Linux. This computer's saved networks are
// not available here: --wifi-from-saved says so and ends with status 4.
#include "cli/networks_command.h"

#include "platform/windows/wlan_api_scanner.h"

namespace velmora::cli {

int RunNetworks(CommandContext& context) {
  const std::unique_ptr<WlanScanner> scanner = windows::MakeWlanApiScanner();
  return ReportScan(scanner->Scan(), scanner->SavedNetworks(), context);
}

SavedWifiSecret ReadSavedPassword(const std::string&) {
  SavedWifiSecret secret;
  secret.problem = kNoSavedNetworks;
  secret.kind = SavedWifiProblem::NotAvailable;
  return secret;
}

int SavedPasswordRefusalStatus(SavedWifiProblem) { return kExitNoScan; }

}  // namespace velmora::cli
