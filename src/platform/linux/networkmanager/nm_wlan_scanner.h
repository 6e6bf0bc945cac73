// The WlanScanner adapter that asks NetworkManager over the system D-Bus.
// It is the one piece of the Linux adapters that needs Qt (QtDBus), so it is
// a library of its own; the program and velmora-cli create it through
// MakeNetworkManagerScanner().
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "core/wlan_scanner.h"

namespace velmora {

struct NetworkManagerScannerOptions {
  // D-Bus address of the system bus. Empty: DBUS_SYSTEM_BUS_ADDRESS when it
  // is set, else the standard system bus socket.
  std::string systemBusAddress;
  // After asking a device for a fresh scan, how long to wait for it to
  // finish (the device's LastScan changes) before taking the list that
  // NetworkManager already has.
  std::chrono::milliseconds scanWait{std::chrono::seconds(8)};
  // Upper bound of each D-Bus call.
  std::chrono::milliseconds callTimeout{std::chrono::seconds(10)};
  // Upper bound of the request for a saved password, during which the
  // system's policy may be asking the user for consent.
  std::chrono::milliseconds secretTimeout{std::chrono::minutes(5)};
};

// A scanner over NetworkManager. Each Scan() opens its own connection to the
// system bus, asks every Wi-Fi device to scan, waits for the scans in a
// bounded way and merges the access points of all Wi-Fi devices (the first
// access point of a name decides its security). Without a system bus,
// without NetworkManager or without a Wi-Fi device the result is not ok and
// says why. It also lists the saved Wi-Fi connections and, on request, reads
// the password of one through Settings.Connection.GetSecrets, which the
// system's policy (polkit) allows or refuses.
std::unique_ptr<WlanScanner> MakeNetworkManagerScanner(NetworkManagerScannerOptions options = {});

}  // namespace velmora
