// The output of velmora-cli networks, the same on every system.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "cli/networks_command.h"
#include "core/settings_limits.h"

namespace velmora::cli {
namespace {

std::string Lowered(const std::string& text) {
  std::string lowered = text;
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

std::string Printable(const std::string& name) {
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte == 0x7f) {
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

void WriteNetworkList(std::vector<WlanNetwork> networks, std::ostream& out) {
  std::stable_sort(networks.begin(), networks.end(),
                   [](const WlanNetwork& a, const WlanNetwork& b) {
                     const std::string la = Lowered(a.ssid);
                     const std::string lb = Lowered(b.ssid);
                     return la != lb ? la < lb : a.ssid < b.ssid;
                   });
  for (const WlanNetwork& network : networks) {
    out << SecurityText(network.security) << '\t' << Printable(network.ssid) << '\n';
  }
}

int ReportScan(const WlanScanResult& result, CommandContext& context) {
  if (!result.ok) {
    context.Error("no Wi-Fi scan possible: " + result.problem);
    return kExitNoScan;
  }
  if (result.networks.empty()) {
    context.err << "No networks found.\n";
    return kExitOk;
  }
  WriteNetworkList(result.networks, context.out);
  return kExitOk;
}

}  // namespace velmora::cli
