// How one NetworkManager access point becomes an entry of the network list:
// the name from the SSID octets, the security code from the AP's flags, and
// the rules that leave an access point out. Pure functions, no D-Bus.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

#include "core/wlan_scanner.h"

namespace velmora {

// NM80211ApFlags: the access point requires privacy (WEP or better).
inline constexpr std::uint32_t kNmApFlagPrivacy = 0x1;
// NM80211Mode: ad-hoc (IBSS).
inline constexpr std::uint32_t kNmWifiModeAdhoc = 1;
// The longest SSID 802.11 allows.
inline constexpr int kMaxSsidOctets = 32;

struct NmAccessPoint {
  QByteArray ssid;  // raw octets
  std::uint32_t flags = 0;
  std::uint32_t wpaFlags = 0;
  std::uint32_t rsnFlags = 0;
  std::uint32_t mode = 0;
};

// The name shown for `ssid`, decoded as UTF-8, white space trimmed at both
// ends. Empty (not offered) for a hidden network (no octets, or zeros), a
// name of white space only, one longer than 32 octets or one that is not
// well-formed UTF-8: the camera could not be given such a name exactly.
std::string NmNetworkName(const QByteArray& ssid);

// WPA when any WPA or RSN flag is set, WEP when only the privacy flag is,
// None otherwise.
int NmSecurityCode(const NmAccessPoint& ap);

enum class NmApVerdict { kAdded, kHidden, kAdhocWpa, kDuplicate };

// Appends `ap` to `networks` unless it is hidden, an ad-hoc network with WPA
// flags (WPA-None, which the camera cannot join) or a name already in the
// list (exact comparison; the first access point of a name wins).
NmApVerdict AddAccessPoint(std::vector<WlanNetwork>& networks, const NmAccessPoint& ap);

// Text of a security code: "None", "WEP" or "WPA".
const char* SecurityName(int security);

}  // namespace velmora
