// How one NetworkManager access point becomes an entry of the network list:
// the security code from the AP's flags and the ad-hoc mode from its mode,
// then the list's own rules (core/wlan_networks.h). Pure functions, no D-Bus.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/wlan_networks.h"

namespace velmora {

// NM80211ApFlags: the access point requires privacy (WEP or better).
inline constexpr std::uint32_t kNmApFlagPrivacy = 0x1;
// NM80211Mode: ad-hoc (IBSS).
inline constexpr std::uint32_t kNmWifiModeAdhoc = 1;

struct NmAccessPoint {
  QByteArray ssid;  // raw octets
  std::uint32_t flags = 0;
  std::uint32_t wpaFlags = 0;
  std::uint32_t rsnFlags = 0;
  std::uint32_t mode = 0;
};

// The list's name for NetworkManager's SSID octets (WlanNetworkName).
inline std::string NmNetworkName(const QByteArray& ssid) {
  return WlanNetworkName(std::string_view(ssid.constData(), static_cast<std::size_t>(ssid.size())));
}

// WPA when any WPA or RSN flag is set, WEP when only the privacy flag is,
// None otherwise.
int NmSecurityCode(const NmAccessPoint& ap);

using NmApVerdict = WlanNetworkVerdict;

// Appends `ap` to `networks` by the list's rules (AddSeenNetwork): not when
// it is hidden, an ad-hoc network with WPA flags or a name already listed.
NmApVerdict AddAccessPoint(std::vector<WlanNetwork>& networks, const NmAccessPoint& ap);

}  // namespace velmora
