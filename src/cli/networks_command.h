// velmora-cli networks: the Wi-Fi networks the computer sees and the ones it
// has saved, as the network list of the Wi-Fi page would show them, one
// "SECURITY<TAB>SSID" line each, with a third field for a saved network.
// Also the saved network's password for `write --wifi-from-saved`.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/wlan_scanner.h"

namespace velmora::cli {

// Exit status when no scan was possible at all (no system bus, no
// NetworkManager or WLAN service, no Wi-Fi device), or when the saved
// networks cannot be reached (no NetworkManager, the system refused the
// password).
inline constexpr int kExitNoScan = 4;

int RunNetworks(CommandContext& context);

// Prints `networks` sorted by name (ignoring ASCII case), one line each.
// Control characters of a name are written as \xNN and a backslash is
// doubled, so that a name cannot break the line format or drive the
// terminal. A saved network gets a third field: "saved", or "saved, not in
// range" when `scanned` and the scan did not see it.
void WriteNetworkList(std::vector<WlanNetwork> networks, bool scanned, std::ostream& out);

// The security method and password of the saved network `ssid`, as the
// system gives them (it may ask the user for consent first).
SavedWifiSecret ReadSavedPassword(const std::string& ssid);

// The exit status for a saved password that was refused: kExitNoScan when
// the system could not or would not give it, kExitUsage when the named
// network cannot be used.
int SavedPasswordRefusalStatus(SavedWifiProblem kind);

// The command's answer for a scan's result and the saved networks: the
// list on standard output (the saved networks even when no scan was
// possible), why no scan was possible (exit kExitNoScan), a warning when the
// saved networks could not be listed on a system that has them, and "No
// networks found." on standard error when there is none.
int ReportScan(const WlanScanResult& result, const SavedWifiList& saved, CommandContext& context);

}  // namespace velmora::cli
