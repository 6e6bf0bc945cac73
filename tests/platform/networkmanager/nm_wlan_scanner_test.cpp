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

// D-Bus interface on which the cases plant LastScan and RequestScan; the delayed scan script also
// receives it as its %2 argument.
const QString kWireless = QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless");

// Turns a list into one string, so a single comparison checks names, security codes, order and
// length, and a failure prints both lists whole. One WPA network called Known gives "[Known 2]",
// and an empty list gives an empty string.
std::string Describe(const std::vector<WlanNetwork>& networks) {
  std::string text;
  for (const WlanNetwork& n : networks)
    text += "[" + n.ssid + " " + std::to_string(n.security) + "]";
  return text;
}

// One private bus serves the whole suite, since SetUpTestSuite runs once, while the mock is
// started anew inside each test that needs one. The bus has to be a static pointer because the
// suite hooks are static and run without a fixture object.
class NetworkManagerScan : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bus_ = new PrivateBus; }
  static void TearDownTestSuite() {
    delete bus_;
    bus_ = nullptr;
  }
  // An empty address means that the bus did not come up. A fatal failure in SetUp makes GoogleTest
  // skip the test body, so no scanner is built on an unusable address.
  void SetUp() override {
    ASSERT_FALSE(bus_->Address().isEmpty()) << bus_->Problem().toStdString();
  }

  // The check here is an EXPECT because ASSERT cannot return from a function that has a result.
  // The mock is therefore handed back even when it is not ready, and callers repeat the check with
  // ASSERT_TRUE before they use it.
  std::unique_ptr<NetworkManagerMock> StartMock() {
    auto mock = std::make_unique<NetworkManagerMock>(bus_->Address());
    EXPECT_TRUE(mock->Ready()) << mock->Problem().toStdString();
    return mock;
  }

  // Builds a scanner on the private bus, not the machine's own system bus. The default wait of 60
  // seconds is far above the 700 ms after which the mocked scan ends, so a slow machine does not
  // turn a finished scan into a time-out.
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

// Each case fills a fresh mock, scans once and compares the list in order. These are all scans
// that must succeed, including the one whose scan request is refused and the one that finds
// nothing.
TEST_F(NetworkManagerScan, ListsWhatTheWifiDevicesSee) {
  using Setup = std::function<void(NetworkManagerMock&)>;
  const struct {
    const char* name;
    // Runs after the mock is ready and before the scanner exists, so the devices and access points
    // are in place when the scan begins.
    Setup setup;
    std::vector<WlanNetwork> networks;  // in scan order
  } cases[] = {
      {"open, WEP and WPA2",
       [](NetworkManagerMock& nm) {
         const QString dev = nm.AddWiFiDevice("wlan0", "wlan0");
         nm.AddAccessPoint(dev, "ap1", "Cafe", kInfrastructure, kOpen);
         const QString wep = nm.AddAccessPoint(dev, "ap2", "Old router", kInfrastructure, kWep40);
         // kWep40 was passed just to get the privacy flag set. Clearing both security fields
         // leaves privacy without WPA or RSN, and that combination is what has to be reported as
         // WEP.
         nm.SetAccessPointProperty(wep, "WpaFlags", QVariant::fromValue(0U));
         nm.SetAccessPointProperty(wep, "RsnFlags", QVariant::fromValue(0U));
         nm.AddAccessPoint(dev, "ap3", "Home", kInfrastructure, kWpa2Psk);
       },
       {{"Cafe", kWlanSecurityNone}, {"Old router", kWlanSecurityWep}, {"Home", kWlanSecurityWpa}}},
      {"hidden networks and names of spaces only are left out",
       [](NetworkManagerMock& nm) {
         const QString dev = nm.AddWiFiDevice("wlan0", "wlan0");
         nm.AddAccessPoint(dev, "ap1", "", kInfrastructure, kWpa2Psk);
         // Three spaces are a non-empty SSID on the air, but trimming leaves nothing to show, so
         // the entry is dropped like the empty name above.
         nm.AddAccessPoint(dev, "ap2", "   ", kInfrastructure, kOpen);
         nm.AddAccessPoint(dev, "ap3", "Visible", kInfrastructure, kOpen);
       },
       {{"Visible", kWlanSecurityNone}}},
      {"an ad-hoc network with WPA is left out, an open one is kept",
       [](NetworkManagerMock& nm) {
         const QString dev = nm.AddWiFiDevice("wlan0", "wlan0");
         // Same mode as the next access point and different security, so the missing entry can be
         // put down to WPA and not to ad-hoc mode as such.
         nm.AddAccessPoint(dev, "ap1", "Party WPA", kAdhoc, kWpa2Psk);
         nm.AddAccessPoint(dev, "ap2", "Party open", kAdhoc, kOpen);
       },
       {{"Party open", kWlanSecurityNone}}},
      {"one entry per name; the first access point decides",
       [](NetworkManagerMock& nm) {
         const QString dev = nm.AddWiFiDevice("wlan0", "wlan0");
         nm.AddAccessPoint(dev, "ap1", "Office", kInfrastructure, kWpa2Psk);
         // Dropped although it is open: the WPA entry for Office was seen first and keeps its
         // security code. The lower-case name that follows is a different network, because names
         // compare exactly.
         nm.AddAccessPoint(dev, "ap2", "Office", kInfrastructure, kOpen);
         nm.AddAccessPoint(dev, "ap3", "office", kInfrastructure, kOpen);
       },
       {{"Office", kWlanSecurityWpa}, {"office", kWlanSecurityNone}}},
      {"names are trimmed and decoded as UTF-8; one that is not UTF-8 is not offered",
       [](NetworkManagerMock& nm) {
         const QString dev = nm.AddWiFiDevice("wlan0", "wlan0");
         // Has spaces in front and a space and a tab behind, so both ends and both kinds of white
         // space are trimmed.
         nm.AddAccessPoint(dev, "ap1", "  Lounge \t", kInfrastructure, kOpen);
         nm.AddAccessPoint(dev, "ap2", QString::fromUtf8("Caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac"),
                           kInfrastructure, kWpa2Psk);
         const QString raw = nm.AddAccessPoint(dev, "ap3", "raw", kInfrastructure, kOpen);
         // The raw bytes are set afterwards because the name passed to AddAccessPoint is text. The
         // byte 0xff cannot occur in UTF-8. The literal is split because B is a hexadecimal digit
         // and would otherwise be read as part of the escape.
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
         // The same name on the second device, this time open. The expected WPA code shows that
         // the rule of the first access point holds across devices, in the order in which they
         // were added.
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
         // Gives the device an earlier scan time, so there is a known list to fall back to when
         // the request below is refused.
         nm.AddProperty(dev, kWireless, "LastScan", QVariant::fromValue(qint64(1000)));
         // The mock runs this text as Python, so the call comes back as a D-Bus error. The scan
         // still has to succeed, with an empty problem text.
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
         // Starting value for the wait: the scan counts as finished when LastScan changes from
         // 1000 to 2000. The script adds the new access point before it moves LastScan, because a
         // list read right after the change must already contain Fresh. Its timer fires 700 ms
         // after the request, and returning False keeps it from firing again.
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
    // Declared inside the loop, so this mock is destroyed before the next case starts its own on
    // the same bus.
    auto nm = StartMock();
    ASSERT_TRUE(nm->Ready());
    c.setup(*nm);
    // Stops when a setup call failed in the mock, which would otherwise look like a scanner that
    // misses networks.
    ASSERT_TRUE(nm->CallProblem().isEmpty()) << nm->CallProblem().toStdString();
    const WlanScanResult result = Scanner()->Scan();
    EXPECT_TRUE(result.ok) << result.problem;
    EXPECT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(Describe(result.networks), Describe(c.networks));
  }
}

// Two ways out of a wait with different results: running out of time still yields the known list,
// while a stop from the caller yields no list and a result that is not ok.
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
  // The check answers false on its first call (1 > 1) and true on the second (2 > 1), so the stop
  // arrives while the scan is under way. Were it ignored, the test could hang for up to an hour.
  const WlanScanResult stopped =
      Scanner(std::chrono::hours(1))->ScanUnlessStopped([&polls] { return ++polls > 1; });
  EXPECT_FALSE(stopped.ok);
  EXPECT_TRUE(stopped.networks.empty());
}

TEST_F(NetworkManagerScan, SaysWhyNoScanIsPossible) {
  // An existing folder without a socket in it, so the bus address built from it is well formed but
  // cannot be connected to.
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
    // Without a mock the shared bus has no NetworkManager on it. The setup is a null function in
    // those cases, and calling it would throw, so it is called in this branch alone.
    if (c.withMock) {
      nm = StartMock();
      ASSERT_TRUE(nm->Ready());
      c.setup(*nm);
    }
    NetworkManagerScannerOptions options;
    // Built by hand because Scanner() fixes the address to the private bus, and the first case
    // needs another one.
    options.systemBusAddress = c.address.empty() ? bus_->Address().toStdString() : c.address;
    const WlanScanResult result = MakeNetworkManagerScanner(options)->Scan();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.networks.empty());
    // The text is matched in part, so its wording may grow; the kind has to match exactly.
    EXPECT_NE(result.problem.find(c.problem), std::string::npos) << result.problem;
    EXPECT_EQ(result.kind, c.kind);
  }
}

// The saved connections offered are those of Wi-Fi networks the camera
// could join as a client, one per name, the one used last deciding.
TEST_F(NetworkManagerScan, SavedNetworksAreWifiClientsOnePerName) {
  auto nm = StartMock();
  ASSERT_TRUE(nm->Ready());
  // Adds one saved connection and attaches its secrets, written as a Python dictionary, to the
  // path AddConnection returns. An empty keyMgmt leaves out the security section, as for an open
  // network.
  const auto add = [&nm](const char* id, const char* type, const QByteArray& ssid, const char* mode,
                         const char* keyMgmt, quint64 timestamp, const char* secrets) {
    QMap<QString, QVariantMap> settings;
    settings["connection"] = {
        {"id", id}, {"type", type}, {"timestamp", QVariant::fromValue(timestamp)}};
    settings["802-11-wireless"] = {{"ssid", ssid}, {"mode", mode}};
    if (*keyMgmt != '\0') settings["802-11-wireless-security"] = {{"key-mgmt", keyMgmt}};
    nm->AnswerSecrets(nm->AddConnection(settings), secrets);
  };
  add("wired", "802-3-ethernet", "", "", "", 1, "{}");
  // In mode ap the computer itself is the access point, so this is not a network the camera could
  // join as a client.
  add("hotspot", "802-11-wireless", "MyHotspot", "ap", "wpa-psk", 1, "{'psk': 'hotspot-pw'}");
  // One byte more than the 32 an SSID may have.
  add("too long", "802-11-wireless", QByteArray(33, 'x'), "infrastructure", "", 1, "{}");
  add("office old", "802-11-wireless", "Office", "infrastructure", "none", 100,
      "{'wep-key0': 'abcde'}");
  // Timestamps are 100, 200 and 50, and the newest is added between the other two. Picking the
  // first or the last one added would therefore give WEP and fail.
  add("office new", "802-11-wireless", "Office", "infrastructure", "wpa-psk", 200,
      "{'psk': 'newer-office-pw'}");
  add("office older", "802-11-wireless", "Office", "", "none", 50, "{'wep-key0': 'fghij'}");
  ASSERT_TRUE(nm->CallProblem().isEmpty()) << nm->CallProblem().toStdString();

  const auto scanner = Scanner();
  const SavedWifiList saved = scanner->SavedNetworks();
  EXPECT_TRUE(saved.ok) << saved.problem;
  EXPECT_EQ(Describe(saved.networks), "[Office 2]");
  // The empty second argument means that there is no stop check. The password has to come from the
  // same connection that decided the entry in the list.
  const SavedWifiSecret office = scanner->SavedPassword("Office", {});
  EXPECT_TRUE(office.ok) << office.problem;
  EXPECT_EQ(office.security, kWlanSecurityWpa);
  EXPECT_EQ(office.password, "newer-office-pw");
  // A connection left out of the list must not give up its password when asked for by name either.
  const SavedWifiSecret hotspot = scanner->SavedPassword("MyHotspot", {});
  EXPECT_FALSE(hotspot.ok);
  EXPECT_EQ(hotspot.kind, SavedWifiProblem::NotSaved);
  EXPECT_TRUE(hotspot.password.empty());
}

// A request that waits for the system's consent ends as soon as its caller
// goes away, answer or not.
TEST_F(NetworkManagerScan, ASavedPasswordRequestEndsWhenStopped) {
  auto nm = StartMock();
  ASSERT_TRUE(nm->Ready());
  QMap<QString, QVariantMap> settings;
  settings["connection"] = {{"id", "Home"}, {"type", "802-11-wireless"}};
  settings["802-11-wireless"] = {{"ssid", QByteArray("Home")}};
  settings["802-11-wireless-security"] = {{"key-mgmt", "wpa-psk"}};
  // Replaces GetSecrets with one that answers after 30 seconds, standing in for a consent prompt
  // that nobody has answered yet.
  nm->AddMethod(nm->AddConnection(settings), "org.freedesktop.NetworkManager.Settings.Connection",
                "GetSecrets", "s", "a{sa{sv}}",
                "import time\ntime.sleep(30)\nret = {'802-11-wireless-security': {'psk': 'x'}}\n");
  ASSERT_TRUE(nm->CallProblem().isEmpty()) << nm->CallProblem().toStdString();

  // The caller goes away while the request is pending: its stop check,
  // polled only while the request waits, says so on the fourth look.
  int looks = 0;
  const auto start = std::chrono::steady_clock::now();
  const SavedWifiSecret secret = Scanner()->SavedPassword("Home", [&looks] { return ++looks > 3; });
  // Half of the mock's 30 seconds: a call that waited for the answer could not pass, while a slow
  // machine still has plenty of room.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
  EXPECT_FALSE(secret.ok);
  // Failed and not NotSaved, because the connection does exist and it was the request that was cut
  // short.
  EXPECT_EQ(secret.kind, SavedWifiProblem::Failed);
  EXPECT_TRUE(secret.password.empty());
}

}  // namespace
}  // namespace velmora
