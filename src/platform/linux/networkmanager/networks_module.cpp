// The entry of libvelmora_networks.so: see networks_module.h.
#include "platform/linux/networkmanager/networks_module.h"

#include <QCoreApplication>

#include <memory>
#include <type_traits>

#include "platform/linux/networkmanager/nm_wlan_scanner.h"

extern "C" __attribute__((visibility("default"))) void VelmoraScanNetworks(
    velmora::WlanScanResult* result) {
  // QtDBus wants an application object; the tool that loads the module has none.
  std::unique_ptr<QCoreApplication> application;
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "velmora-cli";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QCoreApplication>(argc, argv);
  }
  *result = velmora::MakeNetworkManagerScanner()->Scan();
}

// The signature the loader expects.
static_assert(std::is_same_v<decltype(&VelmoraScanNetworks), velmora::ScanNetworksFunction>);
