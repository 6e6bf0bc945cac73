#include "platform/linux/networkmanager/nm_access_points.h"

#include <QString>

#include <algorithm>
#include <string_view>

#include "core/text.h"

namespace velmora {

std::string NmNetworkName(const QByteArray& ssid) {
  // Only a name the camera's record can hold exactly is a network the user
  // can choose: at most 32 octets of UTF-8, with no zero byte in it (a
  // hidden network sends zeros or nothing).
  if (ssid.size() > kMaxSsidOctets || ssid.contains('\0')) return {};
  if (!IsValidUtf8(std::string_view(ssid.constData(), static_cast<std::size_t>(ssid.size())))) {
    return {};
  }
  return QString::fromUtf8(ssid).trimmed().toStdString();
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
