// From NetworkManager's access point properties to a list entry: the
// security code and the entries left out (the name rules: core tests).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/networkmanager/nm_access_points.h"

namespace velmora {
namespace {

TEST(NmSecurityCode, FollowsTheWpaRsnAndPrivacyFlags) {
  const struct {
    std::uint32_t flags, wpa, rsn;
    int code;
  } cases[] = {
      {0x0, 0x0, 0x0, kWlanSecurityNone},  {0x2, 0x0, 0x0, kWlanSecurityNone},  // WPS only
      {0x1, 0x0, 0x0, kWlanSecurityWep},   {0x3, 0x0, 0x0, kWlanSecurityWep},
      {0x1, 0x0, 0x188, kWlanSecurityWpa},  // WPA2-Personal
      {0x1, 0x14a, 0x0, kWlanSecurityWpa},  // WPA1 TKIP
      {0x0, 0x0, 0x400, kWlanSecurityWpa},  // WPA3-SAE, privacy flag missing
  };
  for (const auto& c : cases) {
    NmAccessPoint ap;
    ap.flags = c.flags;
    ap.wpaFlags = c.wpa;
    ap.rsnFlags = c.rsn;
    EXPECT_EQ(NmSecurityCode(ap), c.code) << c.flags << " " << c.wpa << " " << c.rsn;
  }
}

TEST(AddAccessPoint, KeepsTheFirstOfANameAndSkipsHiddenAndAdhocWpa) {
  const struct {
    NmAccessPoint ap;
    NmApVerdict verdict;
  } steps[] = {
      {{"Home", 1, 0, 0x188, 2}, NmApVerdict::kAdded},
      {{"Home", 0, 0, 0, 2}, NmApVerdict::kDuplicate},
      {{" Home ", 0, 0, 0, 2}, NmApVerdict::kDuplicate},
      {{"home", 0, 0, 0, 2}, NmApVerdict::kAdded},  // names compare exactly
      {{"", 1, 0, 0x188, 2}, NmApVerdict::kHidden},
      {{"Party", 1, 0x100, 0, 1}, NmApVerdict::kAdhocWpa},
      {{"Party", 0, 0, 0, 1}, NmApVerdict::kAdded},  // an open ad-hoc network is kept
  };
  std::vector<WlanNetwork> networks;
  for (const auto& step : steps) {
    EXPECT_EQ(AddAccessPoint(networks, step.ap), step.verdict) << step.ap.ssid.constData();
  }
  ASSERT_EQ(networks.size(), 3U);
  EXPECT_EQ(networks[0].ssid, "Home");
  EXPECT_EQ(networks[0].security, kWlanSecurityWpa);
  EXPECT_EQ(networks[1].ssid, "home");
  EXPECT_EQ(networks[2].ssid, "Party");
  EXPECT_EQ(networks[2].security, kWlanSecurityNone);
}

}  // namespace
}  // namespace velmora
