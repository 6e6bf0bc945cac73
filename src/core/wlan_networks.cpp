#include "core/wlan_networks.h"

#include <algorithm>

#include "core/text.h"

namespace velmora {
namespace {

// White space at either end of a name: the ASCII controls \t to \r, space,
// NEL, NO-BREAK SPACE and Unicode's space, line and paragraph separators.
bool IsSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f ||
         c == 0x3000;
}

// The code point that starts at `text[at]` of well-formed UTF-8, and its length.
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
  char32_t c = length == 1 ? lead : lead & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i) {
    c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3f);
  }
  return c;
}

}  // namespace

std::string WlanNetworkName(std::string_view ssid) {
  // Only a name the camera's record can hold exactly is a network the user
  // can choose: at most 32 octets of UTF-8, with no zero byte in it (a
  // hidden network sends zeros or nothing).
  if (ssid.size() > kMaxSsidOctets || ssid.find('\0') != std::string_view::npos ||
      !IsValidUtf8(ssid)) {
    return {};
  }
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the last character that is not white space
  bool seenText = false;
  for (std::size_t at = 0, length = 0; at < ssid.size(); at += length) {
    if (!IsSpace(DecodeAt(ssid, at, length))) {
      if (!seenText) begin = at;
      seenText = true;
      end = at + length;
    }
  }
  return seenText ? std::string(ssid.substr(begin, end - begin)) : std::string();
}

WlanNetworkVerdict AddSeenNetwork(std::vector<WlanNetwork>& networks, std::string_view ssid,
                                  int security, bool adhoc) {
  std::string name = WlanNetworkName(ssid);
  if (name.empty()) return WlanNetworkVerdict::kHidden;
  if (adhoc && security == kWlanSecurityWpa) return WlanNetworkVerdict::kAdhocWpa;
  const bool known = std::any_of(networks.begin(), networks.end(),
                                 [&name](const WlanNetwork& n) { return n.ssid == name; });
  if (known) return WlanNetworkVerdict::kDuplicate;
  networks.push_back({std::move(name), security});
  return WlanNetworkVerdict::kAdded;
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

const char* VerdictText(WlanNetworkVerdict verdict) {
  switch (verdict) {
    case WlanNetworkVerdict::kAdded:
      return "kept";
    case WlanNetworkVerdict::kHidden:
      return "hidden, skipped";
    case WlanNetworkVerdict::kAdhocWpa:
      return "ad-hoc WPA, skipped";
    case WlanNetworkVerdict::kDuplicate:
      break;
  }
  return "same name seen before, skipped";
}

}  // namespace velmora
