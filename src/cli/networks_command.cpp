/*
 * Reaches the Wi-Fi functions through a module loaded at run time, so the tool starts and its
 * other commands work without it. RunNetworks and ReadSavedPassword look up their functions by
 * symbol name, call them with a result to fill in, and turn a failed load into an ordinary problem
 * text.
 */
#include "cli/networks_command.h"

#include <dlfcn.h>

#include <string>

#include "platform/linux/networkmanager/networks_module.h"
#include "platform/linux/program_folder/library_path.h"

namespace velmora::cli {
namespace {

// A function of the Wi-Fi module, which is loaded on first use and stays
// loaded until the process ends. Null, with `problem` set, when it cannot be
// loaded.
void* LoadModuleFunction(const char* symbol, std::string& problem) {
  const std::string module = LibraryBesideProgram(kNetworksModuleName);
  if (module.empty()) {
    problem = "cannot find the Wi-Fi scan module: the program's own path is unknown";
    return nullptr;
  }
  // RTLD_NOW makes unresolved functions fail here, with a message, instead of at a later call.
  // Loading the module again returns the same handle.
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

int RunNetworks(CommandContext& context) {
  std::string problem;
  const auto scan =
      reinterpret_cast<ScanNetworksFunction>(LoadModuleFunction(kScanNetworksSymbol, problem));
  // `problem` is written only on failure, so a success here keeps the message of a failed first
  // lookup.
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
  return ReportScan(result, saved, context);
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

// Causes in the system give kExitNoScan; the remaining kinds concern the network that was asked
// for and count as a usage error.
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
