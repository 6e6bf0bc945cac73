// velmora-cli networks: the Wi-Fi networks the computer sees, as the network
// list of the Wi-Fi page would show them, one "SECURITY<TAB>SSID" line each.
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "cli/cli.h"
#include "core/wlan_scanner.h"

namespace velmora::cli {

// Exit status when no scan was possible at all (no system bus, no
// NetworkManager or WLAN service, no Wi-Fi device).
inline constexpr int kExitNoScan = 4;

int RunNetworks(CommandContext& context);

// Prints `networks` sorted by name (ignoring ASCII case), one line each.
// Control characters of a name are written as \xNN and a backslash is
// doubled, so that a name cannot break the line format or drive the
// terminal.
void WriteNetworkList(std::vector<WlanNetwork> networks, std::ostream& out);

// The command's answer for a scan's result: the list on standard output, or
// why no scan was possible (exit kExitNoScan); "No networks found." on
// standard error when the scan saw none.
int ReportScan(const WlanScanResult& result, CommandContext& context);

}  // namespace velmora::cli
