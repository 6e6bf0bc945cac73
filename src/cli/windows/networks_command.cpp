// velmora-cli networks on Windows: the scan through the WLAN API, with the
// same output and exit codes as on Linux.
#include "cli/networks_command.h"

#include "platform/windows/wlan_api_scanner.h"

namespace velmora::cli {

int RunNetworks(CommandContext& context) {
  const std::unique_ptr<WlanScanner> scanner = windows::MakeWlanApiScanner();
  return ReportScan(scanner->Scan(), context);
}

}  // namespace velmora::cli
