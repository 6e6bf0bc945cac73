// How a network seen by a Wi-Fi scan becomes an entry of the network list,
// whichever system reported it: the name from the SSID octets, and the rules
// that leave a network out. Each scanner adapter maps its system's answer
// (NetworkManager's access point flags, the WLAN API's authentication
// algorithm) to a security code and an ad-hoc mark and hands the rest here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/wlan_scanner.h"

namespace velmora {

// The longest SSID 802.11 allows.
inline constexpr std::size_t kMaxSsidOctets = 32;

// The name shown for the SSID octets `ssid`, decoded as UTF-8, white space
// (ASCII and Unicode separators) trimmed at both ends. Empty (not offered)
// for a hidden network (no octets, or zeros), a name of white space only,
// one longer than 32 octets or one that is not well-formed UTF-8: the camera
// could not be given such a name exactly.
std::string WlanNetworkName(std::string_view ssid);

enum class WlanNetworkVerdict { kAdded, kHidden, kAdhocWpa, kDuplicate };

// Appends the network to `networks` unless it is hidden, an ad-hoc network
// with WPA (WPA-None, which the camera cannot join) or a name already in the
// list (exact comparison; the first network of a name wins).
WlanNetworkVerdict AddSeenNetwork(std::vector<WlanNetwork>& networks, std::string_view ssid,
                                  int security, bool adhoc);

// Text of a security code: "None", "WEP" or "WPA".
const char* SecurityName(int security);

// What a verdict means, for a scanner's log.
const char* VerdictText(WlanNetworkVerdict verdict);

}  // namespace velmora
