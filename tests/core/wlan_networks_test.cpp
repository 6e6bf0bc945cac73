// The network list's rules shared by every Wi-Fi scanner: which SSIDs give a
// name the user can choose, and which networks are left out of the list.
#include "core/wlan_networks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

TEST(WlanNetworkName, DecodesTrimsAndRefusesWhatDoesNotFit) {
  const struct {
    std::string ssid;
    std::string name;
  } cases[] = {
      {"Home", "Home"},
      {"  Lounge \t", "Lounge"},
      {"   ", ""},
      {"", ""},
      {"Caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac", "Caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac"},
      // Unicode spaces at the ends go (no-break space, ideographic space),
      // inside they stay.
      {"\xc2\xa0Lobby\xe3\x80\x80", "Lobby"},
      {"Big\xe3\x80\x80Hall", "Big\xe3\x80\x80Hall"},
      {"\xe3\x80\x80\xc2\xa0", ""},
      // Names the camera's record cannot hold exactly are not offered:
      // ill-formed UTF-8, more than 32 octets, zero bytes (hidden networks).
      {"\xff"
       "Cafe",
       ""},
      {"Caf\xe9", ""},
      {std::string(33, 'x'), ""},
      {std::string(32, 'x'), std::string(32, 'x')},
      {std::string(8, '\0'), ""},
      {std::string("ab\0cd", 5), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WlanNetworkName(c.ssid), c.name) << c.ssid;
  }
}

TEST(AddSeenNetwork, KeepsTheFirstOfANameAndSkipsHiddenAndAdhocWpa) {
  const struct {
    std::string ssid;
    int security;
    bool adhoc;
    WlanNetworkVerdict verdict;
  } steps[] = {
      {"Home", kWlanSecurityWpa, false, WlanNetworkVerdict::kAdded},
      {"Home", kWlanSecurityNone, false, WlanNetworkVerdict::kDuplicate},
      {" Home ", kWlanSecurityNone, false, WlanNetworkVerdict::kDuplicate},
      {"home", kWlanSecurityNone, false, WlanNetworkVerdict::kAdded},  // names compare exactly
      {"", kWlanSecurityWpa, false, WlanNetworkVerdict::kHidden},
      {"Party", kWlanSecurityWpa, true, WlanNetworkVerdict::kAdhocWpa},
      {"Party", kWlanSecurityWep, true, WlanNetworkVerdict::kAdded},  // ad-hoc WEP is kept
  };
  std::vector<WlanNetwork> networks;
  for (const auto& step : steps) {
    EXPECT_EQ(AddSeenNetwork(networks, step.ssid, step.security, step.adhoc), step.verdict)
        << step.ssid;
  }
  ASSERT_EQ(networks.size(), 3U);
  EXPECT_EQ(networks[0].ssid, "Home");
  EXPECT_EQ(networks[0].security, kWlanSecurityWpa);
  EXPECT_EQ(networks[1].ssid, "home");
  EXPECT_EQ(networks[2].ssid, "Party");
  EXPECT_EQ(networks[2].security, kWlanSecurityWep);
}

}  // namespace
}  // namespace velmora
