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

// A function of the Wi-Fi module, which is loaded on first use and stays
// loaded until the process ends. Null, with `problem` set, when it cannot be
// loaded.
void* LoadModuleFunction(const char* symbol, std::string& problem) {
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
  void* function = ::dlsym(handle, symbol);
  if (function == nullptr) problem = "the Wi-Fi scan module " + module + " has no " + symbol;
  return function;
}

}  // namespace

void WriteNetworkList(std::vector<WlanNetwork> networks, bool scanned, std::ostream& out) {
  std::stable_sort(networks.begin(), networks.end(),
                   [](const WlanNetwork& a, const WlanNetwork& b) {
                     const std::string la = Lowered(a.ssid);
                     const std::string lb = Lowered(b.ssid);
                     return la != lb ? la < lb : a.ssid < b.ssid;
                   });
  for (const WlanNetwork& network : networks) {
    out << SecurityText(network.security) << '\t' << Printable(network.ssid);
    if (network.saved) out << (scanned && !network.inRange ? "\tsaved, not in range" : "\tsaved");
    out << '\n';
  }
}

int RunNetworks(CommandContext& context) {
  std::string problem;
  const auto scan =
      reinterpret_cast<ScanNetworksFunction>(LoadModuleFunction(kScanNetworksSymbol, problem));
  const auto listSaved =
      reinterpret_cast<SavedNetworksFunction>(LoadModuleFunction(kSavedNetworksSymbol, problem));
  if (scan == nullptr || listSaved == nullptr) {
    context.Error("no Wi-Fi scan possible: " + problem);
    return kExitNoScan;
  }
  WlanScanResult result;
  scan(&result);
  SavedWifiList saved;
  listSaved(&saved);
  if (!saved.ok && result.ok) {
    context.Error("warning: saved networks not listed: " + saved.problem);
  }
  const std::vector<WlanNetwork> networks = MergeSavedNetworks(result.networks, saved.networks);
  WriteNetworkList(networks, result.ok, context.out);
  if (!result.ok) {
    // The saved networks, if any, are listed all the same.
    context.Error("no Wi-Fi scan possible: " + result.problem);
    return kExitNoScan;
  }
  if (networks.empty()) context.err << "No networks found.\n";
  return kExitOk;
}

SavedWifiSecret ReadSavedPassword(const std::string& ssid) {
  SavedWifiSecret secret;
  const auto read = reinterpret_cast<SavedPasswordFunction>(
      LoadModuleFunction(kSavedPasswordSymbol, secret.problem));
  if (read == nullptr) {
    secret.kind = SavedWifiProblem::NotAvailable;
    return secret;
  }
  read(ssid.c_str(), &secret);
  return secret;
}

int SavedPasswordRefusalStatus(SavedWifiProblem kind) {
  switch (kind) {
    case SavedWifiProblem::NotAvailable:
    case SavedWifiProblem::NoSystemBus:
    case SavedWifiProblem::NoNetworkManager:
    case SavedWifiProblem::PermissionDenied:
    case SavedWifiProblem::Failed:
      return kExitNoScan;
    default:
      return kExitUsage;
  }
}

}  // namespace velmora::cli
