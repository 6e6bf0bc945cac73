// The Wi-Fi scan of velmora-cli as a module of its own
// (libvelmora_networks.so in the program's library folder). The scanner
// needs Qt Core and Qt D-Bus; keeping it in a module loaded by `networks`
// alone spares every other command of the tool loading and relocating Qt.
#pragma once

#include "core/wlan_scanner.h"

namespace velmora {

// File name of the module in the program's library folder.
inline constexpr char kNetworksModuleName[] = "libvelmora_networks.so";
// The functions the module exports.
inline constexpr char kScanNetworksSymbol[] = "VelmoraScanNetworks";
inline constexpr char kSavedNetworksSymbol[] = "VelmoraSavedNetworks";
inline constexpr char kSavedPasswordSymbol[] = "VelmoraSavedPassword";

// Scans through NetworkManager with the default options (the system bus
// from DBUS_SYSTEM_BUS_ADDRESS when it is set) and stores the outcome in
// `*result`. Creates the application object QtDBus needs when the process
// has none and ends it before returning.
using ScanNetworksFunction = void (*)(WlanScanResult* result);

// The saved Wi-Fi networks, in the same way.
using SavedNetworksFunction = void (*)(SavedWifiList* result);

// The security method and password of the saved network named `ssid`
// (UTF-8), in the same way; the system's policy may ask the user first.
using SavedPasswordFunction = void (*)(const char* ssid, SavedWifiSecret* result);

}  // namespace velmora
