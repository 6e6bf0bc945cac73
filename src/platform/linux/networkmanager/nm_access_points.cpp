#include "platform/linux/networkmanager/nm_access_points.h"

#include <QString>

#include <algorithm>

namespace velmora {

std::string NmNetworkName(const QByteArray& ssid) {
  const QByteArray octets = ssid.left(kMaxSsidOctets);
  return QString::fromUtf8(octets).trimmed().toStdString();
}

int NmSecurityCode(const NmAccessPoint& ap) {
  if (ap.wpaFlags != 0 || ap.rsnFlags != 0) return kWlanSecurityWpa;
  if ((ap.flags & kNmApFlagPrivacy) != 0) return kWlanSecurityWep;
  return kWlanSecurityNone;
}

NmApVerdict AddAccessPoint(std::vector<WlanNetwork>& networks, const NmAccessPoint& ap) {
  std::string name = NmNetworkName(ap.ssid);
  if (name.empty()) return NmApVerdict::kHidden;
  if (ap.mode == kNmWifiModeAdhoc && (ap.wpaFlags != 0 || ap.rsnFlags != 0)) {
    return NmApVerdict::kAdhocWpa;
  }
  const bool known = std::any_of(networks.begin(), networks.end(),
                                 [&name](const WlanNetwork& n) { return n.ssid == name; });
  if (known) return NmApVerdict::kDuplicate;
  networks.push_back({std::move(name), NmSecurityCode(ap)});
  return NmApVerdict::kAdded;
}

const char* SecurityName(int security) {
  switch (security) {
    case kWlanSecurityWep:
      return "WEP";
    case kWlanSecurityWpa:
      return "WPA";
    default:
      return "None";
  }
}

}  // namespace velmora
