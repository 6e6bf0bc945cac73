// The output of velmora-cli networks, the same on every system.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "cli/networks_command.h"
#include "core/settings_limits.h"

namespace velmora::cli {
namespace {

// Used only as a sort key, never for output. The cast to unsigned char is needed because
// std::tolower is undefined for negative values other than EOF.
std::string Lowered(const std::string& text) {
  std::string lowered = text;
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// Keeps each network on one line and its columns intact: a tab in a name becomes \x09. The
// backslash itself is doubled, so a name that really contains the characters \x09 is shown as
// \\x09 and stays distinct.
std::string Printable(const std::string& name) {
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte == 0x7f) {
      // Room for the backslash, the x, two hex digits and the closing zero.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

std::string SecurityText(int security) {
  if (security < 0 || static_cast<std::size_t>(security) >= limits::kSecurityNames.size()) {
    return "?";
  }
  return std::string(limits::kSecurityNames[static_cast<std::size_t>(security)]);
}

}  // namespace

void WriteNetworkList(std::vector<WlanNetwork> networks, bool scanned, std::ostream& out) {
  // Case is ignored first and then decides between names that are otherwise equal: "Cafe" comes
  // before "cafe". Entries with the same name keep the order they came in.
  std::stable_sort(networks.begin(), networks.end(),
                   [](const WlanNetwork& a, const WlanNetwork& b) {
                     const std::string la = Lowered(a.ssid);
                     const std::string lb = Lowered(b.ssid);
                     return la != lb ? la < lb : a.ssid < b.ssid;
                   });
  for (const WlanNetwork& network : networks) {
    out << SecurityText(network.security) << '\t' << Printable(network.ssid);
    // Without a successful scan nothing is known about range, so the entry says just "saved".
    if (network.saved) out << (scanned && !network.inRange ? "\tsaved, not in range" : "\tsaved");
    out << '\n';
  }
}

int ReportScan(const WlanScanResult& result, const SavedWifiList& saved, CommandContext& context) {
  // A system without saved networks at all says nothing of them.
  if (!saved.ok && result.ok && saved.kind != SavedWifiProblem::NotAvailable) {
    context.Error("warning: saved networks not listed: " + saved.problem);
  }
  const std::vector<WlanNetwork> networks = MergeSavedNetworks(result.networks, saved.networks);
  WriteNetworkList(networks, result.ok, context.out);
  if (!result.ok) {
    // The saved networks, if any, are listed all the same.
    context.Error("no Wi-Fi scan possible: " + result.problem);
    return kExitNoScan;
  }
  // Goes to the error stream, so the output holds nothing but network rows.
  if (networks.empty()) context.err << "No networks found.\n";
  return kExitOk;
}

}  // namespace velmora::cli
