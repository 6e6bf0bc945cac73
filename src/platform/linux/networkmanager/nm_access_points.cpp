/*
 * Classifies an access point by its flags, then leaves listing or rejecting it to AddSeenNetwork.
 */
#include "platform/linux/networkmanager/nm_access_points.h"

#include <string_view>

namespace velmora {

int NmSecurityCode(const NmAccessPoint& ap) {
  // Comes before the privacy test: WPA networks set that bit too and would be listed as WEP.
  if (ap.wpaFlags != 0 || ap.rsnFlags != 0) return kWlanSecurityWpa;
  if ((ap.flags & kNmApFlagPrivacy) != 0) return kWlanSecurityWep;
  return kWlanSecurityNone;
}

NmApVerdict AddAccessPoint(std::vector<WlanNetwork>& networks, const NmAccessPoint& ap) {
  // The explicit length keeps SSIDs containing zero octets whole.
  const std::string_view ssid(ap.ssid.constData(), static_cast<std::size_t>(ap.ssid.size()));
  return AddSeenNetwork(networks, ssid, NmSecurityCode(ap), ap.mode == kNmWifiModeAdhoc);
}

}  // namespace velmora
