// The NetworkManager scanner through the WlanScanner port, against
// python-dbusmock's NetworkManager on a private bus: one fresh mock per case.
#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/networkmanager/nm_wlan_scanner.h"
#include "support/nm_mock.h"

namespace velmora {
namespace {

using test::NetworkManagerMock;
using test::PrivateBus;

// NM80211Mode and NM80211ApSecurityFlags values for the mock.
constexpr unsigned kInfrastructure = 2;
constexpr unsigned kAdhoc = 1;
constexpr unsigned kOpen = 0x0;
constexpr unsigned kWep40 = 0x1;      // any non-zero value sets the privacy flag
constexpr unsigned kWpa2Psk = 0x188;  // pairwise and group CCMP, PSK key management

const QString kWireless = QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless");

std::string Describe(const std::vector<WlanNetwork>& networks) {
  std::string text;
  for (const WlanNetwork& n : networks)
    text += "[" + n.ssid + " " + std::to_string(n.security) + "]";
  return text;
}

class NetworkManagerScan : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bus_ = new PrivateBus; }
  static void TearDownTestSuite() {
    delete bus_;
    bus_ = nullptr;
  }
  void SetUp() override {
    ASSERT_FALSE(bus_->Address().isEmpty()) << bus_->Problem().toStdString();
  }

  std::unique_ptr<NetworkManagerMock> StartMock() {
    auto mock = std::make_unique<NetworkManagerMock>(bus_->Address());
    EXPECT_TRUE(mock->Ready()) << mock->Problem().toStdString();
    return mock;
  }

  static std::unique_ptr<WlanScanner> Scanner(
      std::chrono::milliseconds scanWait = std::chrono::seconds(60)) {
    NetworkManagerScannerOptions options;
    options.systemBusAddress = bus_->Address().toStdString();
    options.scanWait = scanWait;
    return MakeNetworkManagerScanner(options);
  }

  static PrivateBus* bus_;
};

PrivateBus* NetworkManagerScan::bus_ = nullptr;

TEST_F(NetworkManagerScan, ListsWhatTheWifiDevicesSee) {
  using Setup = std::function<void(NetworkManagerMock&)>;
  const struct {
    const char* name;
    Setup setup;
    std::vector<WlanNetwork> networks;  // in scan order
  } cases[] = {
      {"open, WEP and WPA2",
       [](NetworkManagerMock& nm) {
         const QString dev = nm.AddWiFiDevice("wlan0", "wlan0");
         nm.AddAccessPoint(dev, "ap1", "Cafe", kInfrastructure, kOpen);
         const QString wep = nm.AddAccessPoint(dev, "ap2", "Old router", kInfrastructure, kWep40);
         nm.SetAccessPointProperty(wep, "WpaFlags", QVariant::fromValue(0U));
         nm.SetAccessPointProperty(wep, "RsnFlags", QVariant::fromValue(0U));
         nm.AddAccessPoint(dev, "ap3", "Home", kInfrastructure, kWpa2Psk);
       },
       {{"Cafe", kWlanSecurityNone}, {"Old router", kWlanSecurityWep}, {"Home", kWlanSecurityWpa}}},
      {"hidden networks and names of spaces only are left out",
       [](NetworkManagerMock& nm) {
         const QString dev = nm.AddWiFiDevice("wlan0", "wlan0");
         nm.AddAccessPoint(dev, "ap1", "", kInfrastructure, kWpa2Psk);
         nm.AddAccessPoint(dev, "ap2", "   ", kInfrastructure, kOpen);
         nm.AddAccessPoint(dev, "ap3", "Visible", kInfrastructure, kOpen);
       },
       {{"Visible", kWlanSecurityNone}}},
      {"an ad-hoc network with WPA is left out, an open one is kept",
       [](NetworkManagerMock& nm) {
         const QString dev = nm.AddWiFiDevice("wlan0", "wlan0");
         nm.AddAccessPoint(dev, "ap1", "Party WPA", kAdhoc, kWpa2Psk);
         nm.AddAccessPoint(dev, "ap2", "Party open", kAdhoc, kOpen);
       },
       {{"Party open", kWlanSecurityNone}}},
      {"one entry per name; the first access point decides",
       [](NetworkManagerMock& nm) {
         const QString dev = nm.AddWiFiDevice("wlan0", "wlan0");
         nm.AddAccessPoint(dev, "ap1", "Office", kInfrastructure, kWpa2Psk);
         nm.AddAccessPoint(dev, "ap2", "Office", kInfrastructure, kOpen);
         nm.AddAccessPoint(dev, "ap3", "office", kInfrastructure, kOpen);
       },
       {{"Office", kWlanSecurityWpa}, {"office", kWlanSecurityNone}}},
      {"names are trimmed and decoded as UTF-8; one that is not UTF-8 is not offered",
       [](NetworkManagerMock& nm) {
         const QString dev = nm.AddWiFiDevice("wlan0", "wlan0");
         nm.AddAccessPoint(dev, "ap1", "  Lounge \t", kInfrastructure, kOpen);
         nm.AddAccessPoint(dev, "ap2", QString::fromUtf8("Caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac"),
                           kInfrastructure, kWpa2Psk);
         const QString raw = nm.AddAccessPoint(dev, "ap3", "raw", kInfrastructure, kOpen);
         nm.SetAccessPointProperty(raw, "Ssid",
                                   QByteArray("\xff"
                                              "Bytes"));
       },
       {{"Lounge", kWlanSecurityNone}, {"Caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac", kWlanSecurityWpa}}},
      {"two Wi-Fi devices are merged; an Ethernet device is ignored",
       [](NetworkManagerMock& nm) {
         nm.AddEthernetDevice("eth0", "eth0");
         const QString first = nm.AddWiFiDevice("wlan0", "wlan0");
         const QString second = nm.AddWiFiDevice("wlan1", "wlan1");
         nm.AddAccessPoint(first, "ap1", "Shared", kInfrastructure, kWpa2Psk);
         nm.AddAccessPoint(second, "ap2", "Shared", kInfrastructure, kOpen);
         nm.AddAccessPoint(second, "ap3", "Only second", kInfrastructure, kOpen);
       },
       {{"Shared", kWlanSecurityWpa}, {"Only second", kWlanSecurityNone}}},
      {"a Wi-Fi device that sees nothing",
       [](NetworkManagerMock& nm) { nm.AddWiFiDevice("wlan0", "wlan0"); },
       {}},
      {"a refused scan request falls back to the known list",
       [](NetworkManagerMock& nm) {
         const QString dev = nm.AddWiFiDevice("wlan0", "wlan0");
         nm.AddProperty(dev, kWireless, "LastScan", QVariant::fromValue(qint64(1000)));
         nm.AddMethod(dev, kWireless, "RequestScan", "a{sv}", "",
                      "raise dbus.exceptions.DBusException('Scanning not allowed immediately "
                      "following previous scan', "
                      "name='org.freedesktop.NetworkManager.Device.NotAllowed')");
         nm.AddAccessPoint(dev, "ap1", "Known", kInfrastructure, kOpen);
       },
       {{"Known", kWlanSecurityNone}}},
      {"an accepted scan request is waited for",
       [](NetworkManagerMock& nm) {
         const QString dev = nm.AddWiFiDevice("wlan0", "wlan0");
         nm.AddProperty(dev, kWireless, "LastScan", QVariant::fromValue(qint64(1000)));
         nm.AddAccessPoint(dev, "ap1", "Known", kInfrastructure, kOpen);
         // The scan ends a little later with one more access point.
         nm.AddMethod(
             dev, kWireless, "RequestScan", "a{sv}", "",
             QStringLiteral(
                 "def finish(dev=self):\n"
                 "    import dbus\n"
                 "    objects['/org/freedesktop/NetworkManager'].AddAccessPoint(\n"
                 "        '%1', 'fresh', 'Fresh', '00:11:22:33:44:66', 2, 2437, 54000, 70, 0x188)\n"
                 "    dev.Set('%2', 'LastScan', dbus.Int64(2000))\n"
                 "    return False\n"
                 "from gi.repository import GLib\n"
                 "GLib.timeout_add(700, finish)\n")
                 .arg(dev, kWireless));
       },
       {{"Known", kWlanSecurityNone}, {"Fresh", kWlanSecurityWpa}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto nm = StartMock();
    ASSERT_TRUE(nm->Ready());
    c.setup(*nm);
    ASSERT_TRUE(nm->CallProblem().isEmpty()) << nm->CallProblem().toStdString();
    const WlanScanResult result = Scanner()->Scan();
    EXPECT_TRUE(result.ok) << result.problem;
    EXPECT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(Describe(result.networks), Describe(c.networks));
  }
}

TEST_F(NetworkManagerScan, AScanThatNeverEndsIsWaitedForBoundedly) {
  auto nm = StartMock();
  ASSERT_TRUE(nm->Ready());
  const QString dev = nm->AddWiFiDevice("wlan0", "wlan0");
  nm->AddProperty(dev, kWireless, "LastScan", QVariant::fromValue(qint64(1000)));
  nm->AddAccessPoint(dev, "ap1", "Known", kInfrastructure, kWpa2Psk);
  ASSERT_TRUE(nm->CallProblem().isEmpty()) << nm->CallProblem().toStdString();

  // LastScan never moves: after the wait the known list is used.
  const WlanScanResult waited = Scanner(std::chrono::milliseconds(800))->Scan();
  EXPECT_TRUE(waited.ok) << waited.problem;
  EXPECT_EQ(Describe(waited.networks), "[Known 2]");

  // A caller that goes away ends the wait at once, however long it could be.
  int polls = 0;
  const WlanScanResult stopped =
      Scanner(std::chrono::hours(1))->ScanUnlessStopped([&polls] { return ++polls > 1; });
  EXPECT_FALSE(stopped.ok);
  EXPECT_TRUE(stopped.networks.empty());
}

TEST_F(NetworkManagerScan, SaysWhyNoScanIsPossible) {
  QTemporaryDir empty;
  ASSERT_TRUE(empty.isValid());
  const struct {
    const char* name;
    bool withMock;
    std::function<void(NetworkManagerMock&)> setup;
    std::string address;  // empty: the private bus
    std::string problem;
    WlanScanProblem kind;
  } cases[] = {
      {"no system bus", false, nullptr, "unix:path=" + empty.filePath("no-bus").toStdString(),
       "system D-Bus", WlanScanProblem::NoSystemBus},
      {"no NetworkManager on the bus", false, nullptr, "", "NetworkManager is not running",
       WlanScanProblem::NoNetworkManager},
      {"no device at all", true, [](NetworkManagerMock&) {}, "", "no Wi-Fi device",
       WlanScanProblem::NoWifiDevice},
      {"only an Ethernet device", true,
       [](NetworkManagerMock& nm) { nm.AddEthernetDevice("eth0", "eth0"); }, "", "no Wi-Fi device",
       WlanScanProblem::NoWifiDevice},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<NetworkManagerMock> nm;
    if (c.withMock) {
      nm = StartMock();
      ASSERT_TRUE(nm->Ready());
      c.setup(*nm);
    }
    NetworkManagerScannerOptions options;
    options.systemBusAddress = c.address.empty() ? bus_->Address().toStdString() : c.address;
    const WlanScanResult result = MakeNetworkManagerScanner(options)->Scan();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.networks.empty());
    EXPECT_NE(result.problem.find(c.problem), std::string::npos) << result.problem;
    EXPECT_EQ(result.kind, c.kind);
  }
}

}  // namespace
}  // namespace velmora
