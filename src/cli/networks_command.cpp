#include "cli/networks_command.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "core/settings_limits.h"
#include "platform/linux/networkmanager/networks_module.h"
#include "platform/linux/program_folder/library_path.h"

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

// The scanner of the Wi-Fi module, loaded on first use; it stays loaded
// until the process ends. Null, with `problem` set, when it cannot be loaded.
ScanNetworksFunction LoadScanner(std::string& problem) {
  const std::string module = LibraryBesideProgram(kNetworksModuleName);
  if (module.empty()) {
    problem = "cannot find the Wi-Fi scan module: the program's own path is unknown";
    return nullptr;
  }
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    problem = "cannot load the Wi-Fi scan module: " + std::string(why != nullptr ? why : module);
    return nullptr;
  }
  auto scan = reinterpret_cast<ScanNetworksFunction>(::dlsym(handle, kScanNetworksSymbol));
  if (scan == nullptr) problem = "the Wi-Fi scan module " + module + " has no scanner";
  return scan;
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

int RunNetworks(CommandContext& context) {
  std::string problem;
  const ScanNetworksFunction scan = LoadScanner(problem);
  if (scan == nullptr) {
    context.Error("no Wi-Fi scan possible: " + problem);
    return kExitNoScan;
  }
  WlanScanResult result;
  scan(&result);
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
