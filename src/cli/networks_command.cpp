#include "cli/networks_command.h"

#include <dlfcn.h>

#include <string>

#include "platform/linux/networkmanager/networks_module.h"
#include "platform/linux/program_folder/library_path.h"

namespace velmora::cli {
namespace {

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

int RunNetworks(CommandContext& context) {
  std::string problem;
  const ScanNetworksFunction scan = LoadScanner(problem);
  if (scan == nullptr) {
    context.Error("no Wi-Fi scan possible: " + problem);
    return kExitNoScan;
  }
  WlanScanResult result;
  scan(&result);
  return ReportScan(result, context);
}

}  // namespace velmora::cli
