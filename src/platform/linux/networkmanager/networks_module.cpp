// The entry of libvelmora_networks.so: see networks_module.h.
#include "platform/linux/networkmanager/networks_module.h"

#include <QCoreApplication>

#include <memory>
#include <type_traits>

#include "platform/linux/networkmanager/nm_wlan_scanner.h"

namespace {

// QtDBus wants an application object; the tool that loads the module has
// none. Runs `work` with one that lives as long as the call.
template <class Work>
void WithApplication(Work work) {
  std::unique_ptr<QCoreApplication> application;
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "velmora-cli";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QCoreApplication>(argc, argv);
  }
  work();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void VelmoraScanNetworks(
    velmora::WlanScanResult* result) {
  WithApplication([result] { *result = velmora::MakeNetworkManagerScanner()->Scan(); });
}

extern "C" __attribute__((visibility("default"))) void VelmoraSavedNetworks(
    velmora::SavedWifiList* result) {
  WithApplication([result] { *result = velmora::MakeNetworkManagerScanner()->SavedNetworks(); });
}

extern "C" __attribute__((visibility("default"))) void VelmoraSavedPassword(
    const char* ssid, velmora::SavedWifiSecret* result) {
  WithApplication(
      [ssid, result] { *result = velmora::MakeNetworkManagerScanner()->SavedPassword(ssid, {}); });
}

// The signatures the loader expects.
static_assert(std::is_same_v<decltype(&VelmoraScanNetworks), velmora::ScanNetworksFunction>);
static_assert(std::is_same_v<decltype(&VelmoraSavedNetworks), velmora::SavedNetworksFunction>);
static_assert(std::is_same_v<decltype(&VelmoraSavedPassword), velmora::SavedPasswordFunction>);
