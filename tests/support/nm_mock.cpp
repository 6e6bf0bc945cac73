/*
 * Gives tests a NetworkManager of their own: a private D-Bus daemon and, on it, a python-dbusmock
 * process that plays the service. A PrivateBus comes first, and its address goes to
 * NetworkManagerMock, whose constructor waits until the mock answers. The methods that add
 * devices, access points and connections go through Call, which collects errors as text instead of
 * throwing. AddSavedWifiTable uses them to set up a table of saved networks and returns what a
 * reader of them should find.
 */
#include "support/nm_mock.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <atomic>

namespace velmora::test {
namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kMockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
const QString kSettingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
const QString kConnectionInterface =
    QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
using SettingsMap = QMap<QString, QVariantMap>;

// Generous: on a busy two-core machine a Python start can take seconds.
constexpr int kStartSeconds = 60;

}  // namespace

// A constructor cannot return a result, so each failure leaves its reason in problem_ and ends the
// setup there. Success means that address_ holds the daemon's address.
PrivateBus::PrivateBus() {
  if (!dir_.isValid()) {
    problem_ = QStringLiteral("no temporary folder");
    return;
  }
  const QString config = dir_.filePath(QStringLiteral("bus.conf"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) {
    problem_ = QStringLiteral("cannot write ") + config;
    return;
  }
  // The policy lets any connection own any name, which the mock needs to claim NetworkManager's
  // well-known name. The socket lies in the temporary folder, so each bus has its own path.
  file.write(
      QStringLiteral(
          "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
          " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
          "<busconfig>\n"
          "  <type>session</type>\n"
          "  <listen>unix:path=%1</listen>\n"
          "  <auth>EXTERNAL</auth>\n"
          "  <policy context=\"default\">\n"
          "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
          "    <allow eavesdrop=\"true\"/>\n"
          "    <allow own=\"*\"/>\n"
          "  </policy>\n"
          "</busconfig>\n")
          .arg(dir_.filePath(QStringLiteral("bus")))
          .toUtf8());
  file.close();
  daemon_.setProgram(QStringLiteral("dbus-daemon"));
  // Without forking, the daemon stays the direct child of daemon_, so the destructor's terminate
  // reaches it. The address is printed to descriptor 1, the standard output read below.
  daemon_.setArguments({QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
  // Keeps error messages out of the line that is read as the address, and leaves them available
  // for problem_.
  daemon_.setProcessChannelMode(QProcess::SeparateChannels);
  daemon_.start();
  if (!daemon_.waitForStarted(kStartSeconds * 1000)) {
    problem_ = QStringLiteral("dbus-daemon did not start: ") + daemon_.errorString();
    return;
  }
  QDeadlineTimer deadline(kStartSeconds * 1000);
  // Waits in slices of 200 ms for a complete line, and stops early when the daemon ends, so a
  // rejected configuration does not cost the full 60 seconds.
  while (!daemon_.canReadLine() && !deadline.hasExpired() && daemon_.state() == QProcess::Running) {
    daemon_.waitForReadyRead(200);
  }
  // readLine keeps the newline, which must not become part of the address. If no line came, the
  // result is empty and counts as a failure.
  address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  if (address_.isEmpty()) {
    problem_ = QStringLiteral("dbus-daemon gave no address: ") +
               QString::fromUtf8(daemon_.readAllStandardError());
  }
}

// Asks the daemon to end and kills it if it is still there after 10 seconds, so that no daemon
// outlives the test.
PrivateBus::~PrivateBus() {
  if (daemon_.state() != QProcess::NotRunning) {
    daemon_.terminate();
    if (!daemon_.waitForFinished(10000)) {
      daemon_.kill();
      daemon_.waitForFinished(10000);
    }
  }
}

NetworkManagerMock::NetworkManagerMock(const QString& busAddress) {
  static std::atomic<int> serial{0};
  // Qt keeps bus connections by name and hands out the existing one when a name is used again. A
  // new number per mock prevents a second mock from getting the connection to an earlier bus.
  connectionName_ = QStringLiteral("nm-mock-control-%1").arg(++serial);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // This sends the mock's --system to the private bus and not to the machine's own. It is set in
  // the child's environment alone, so the test process itself is unaffected.
  environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), busAddress);
  process_.setProcessEnvironment(environment);
  process_.setProgram(QStringLiteral("/usr/bin/python3"));
  process_.setArguments({QStringLiteral("-m"), QStringLiteral("dbusmock"),
                         QStringLiteral("--system"), QStringLiteral("--template"),
                         QStringLiteral("networkmanager")});
  // Python's errors show up in the test's own output. Standard output is discarded, so no pipe has
  // to be emptied while the mock runs.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.start();
  if (!process_.waitForStarted(kStartSeconds * 1000)) {
    problem_ = QStringLiteral("python3 -m dbusmock did not start: ") + process_.errorString();
    return;
  }
  bus_ =
      std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(busAddress, connectionName_));
  if (!bus_->isConnected()) {
    problem_ = QStringLiteral("cannot connect to the test bus: ") + bus_->lastError().message();
    return;
  }
  // The mock owns its name before the template has added its objects, so
  // readiness is a manager that answers GetDevices.
  QDeadlineTimer deadline(kStartSeconds * 1000);
  while (!deadline.hasExpired()) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kManagerPath, QStringLiteral("org.freedesktop.NetworkManager"),
        QStringLiteral("GetDevices"));
    // Any reply other than an error means ready. An error, such as one for a name without an owner
    // yet, leads to another try after 100 ms.
    if (bus_->call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage) {
      ready_ = true;
      return;
    }
    // Checked after a failed call, so a mock that crashed is reported at once instead of being
    // polled until the deadline.
    if (process_.state() != QProcess::Running) {
      problem_ = QStringLiteral("the NetworkManager mock ended at start");
      return;
    }
    QThread::msleep(100);
  }
  problem_ = QStringLiteral("the NetworkManager mock did not come up");
}

// The copy in bus_ goes before Qt's named entry, since a connection closes when its last reference
// is dropped. The process is ended after that, first politely and then by force.
NetworkManagerMock::~NetworkManagerMock() {
  bus_.reset();
  QDBusConnection::disconnectFromBus(connectionName_);
  if (process_.state() != QProcess::NotRunning) {
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
      process_.kill();
      process_.waitForFinished(10000);
    }
  }
}

// Blocks for up to 30 seconds and returns the first value of the reply. An invalid QVariant means
// either an error or a method that returns nothing; callProblem_ tells them apart, as it gains a
// line such as "AddMethod: ..." for each error reply. Without a connection object, when the
// process did not start, nothing is sent or noted.
QVariant NetworkManagerMock::Call(const QString& path, const QString& interface,
                                  const QString& method, const QList<QVariant>& arguments) {
  if (!bus_) return {};
  QDBusMessage call = QDBusMessage::createMethodCall(kService, path, interface, method);
  call.setArguments(arguments);
  const QDBusMessage reply = bus_->call(call, QDBus::Block, 30000);
  if (reply.type() != QDBusMessage::ReplyMessage) {
    callProblem_ += method + QStringLiteral(": ") + reply.errorMessage() + QLatin1Char('\n');
    return {};
  }
  return reply.arguments().isEmpty() ? QVariant() : reply.arguments().constFirst();
}

QString NetworkManagerMock::AddWiFiDevice(const QString& name, const QString& interfaceName) {
  // After a failed call the invalid QVariant turns into an empty string, so an empty path means
  // that no device was added.
  return Call(kManagerPath, kMockInterface, QStringLiteral("AddWiFiDevice"),
              {name, interfaceName, QVariant::fromValue(100)})
      .toString();
}

QString NetworkManagerMock::AddEthernetDevice(const QString& name, const QString& interfaceName) {
  return Call(kManagerPath, kMockInterface, QStringLiteral("AddEthernetDevice"),
              {name, interfaceName, QVariant::fromValue(100)})
      .toString();
}

QString NetworkManagerMock::AddAccessPoint(const QString& device, const QString& name,
                                           const QString& ssid, unsigned mode, unsigned security) {
  // Qt derives the D-Bus type from the C++ type, so the suffixes and the cast matter: 2437U
  // travels as a 32-bit unsigned number and the uchar 70 as a byte. Plain int literals would
  // change the signature of the call.
  return Call(kManagerPath, kMockInterface, QStringLiteral("AddAccessPoint"),
              {device, name, ssid, QStringLiteral("00:11:22:33:44:55"), QVariant::fromValue(mode),
               QVariant::fromValue(2437U), QVariant::fromValue(54000U),
               QVariant::fromValue(static_cast<uchar>(70)), QVariant::fromValue(security)})
      .toString();
}

void NetworkManagerMock::SetAccessPointProperty(const QString& accessPoint, const QString& property,
                                                const QVariant& value) {
  // Sent to the manager's object, with the access point's path as the first argument. The
  // QDBusVariant wrapper makes the value arrive as a D-Bus variant, whatever type it holds.
  Call(kManagerPath, kMockInterface, QStringLiteral("SetProperty"),
       {accessPoint, QStringLiteral("org.freedesktop.NetworkManager.AccessPoint"), property,
        QVariant::fromValue(QDBusVariant(value))});
}

// The code is Python source that the mock runs when the method is called; it finds the call's
// arguments in args and leaves its answer in ret, as AnswerSecrets shows.
void NetworkManagerMock::AddMethod(const QString& path, const QString& interface,
                                   const QString& name, const QString& inSignature,
                                   const QString& outSignature, const QString& code) {
  Call(path, kMockInterface, QStringLiteral("AddMethod"),
       {interface, name, inSignature, outSignature, code});
}

void NetworkManagerMock::AddProperty(const QString& path, const QString& interface,
                                     const QString& name, const QVariant& value) {
  // Unlike SetAccessPointProperty, this addresses the object at path itself.
  Call(path, kMockInterface, QStringLiteral("AddProperty"),
       {interface, name, QVariant::fromValue(QDBusVariant(value))});
}

QString NetworkManagerMock::AddConnection(const QMap<QString, QVariantMap>& settings) {
  // Qt can send a nested map only after its type is registered. Registering it again does no harm,
  // so each call may do so.
  qDBusRegisterMetaType<SettingsMap>();
  const QVariant path =
      Call(kSettingsPath, QStringLiteral("org.freedesktop.NetworkManager.Settings"),
           QStringLiteral("AddConnection"), {QVariant::fromValue(settings)});
  // If the call failed, the cast yields a default object path and the result is an empty string.
  return qvariant_cast<QDBusObjectPath>(path).path();
}

// The secrets are a Python dict literal pasted into the script: {'psk': 'abc'} becomes ret =
// {'802-11-wireless-security': {'psk': 'abc'}}. With an errorName the script raises that error
// instead and the secrets are not used.
void NetworkManagerMock::AnswerSecrets(const QString& connection, const QString& secrets,
                                       const QString& errorName) {
  // args[0] is the name of the setting asked for. This test comes first in the script, so a
  // request for another setting fails with SettingNotFound whatever answer follows.
  QString code = QStringLiteral(
      "if args[0] != '802-11-wireless-security':\n"
      "    raise dbus.exceptions.DBusException('no such setting', "
      "name='org.freedesktop.NetworkManager.Settings.Connection.SettingNotFound')\n");
  if (!errorName.isEmpty()) {
    code += QStringLiteral("raise dbus.exceptions.DBusException('refused', name='%1')\n")
                .arg(errorName);
  } else {
    code += QStringLiteral("ret = {'802-11-wireless-security': %1}\n").arg(secrets);
  }
  // The reply's signature is a map of setting names to property maps, the same shape that
  // AddConnection sends.
  AddMethod(connection, kConnectionInterface, QStringLiteral("GetSecrets"), QStringLiteral("s"),
            QStringLiteral("a{sa{sv}}"), code);
}

std::vector<SavedWifiCase> AddSavedWifiTable(NetworkManagerMock& nm) {
  // NM80211ApSecurityFlags of the access points: CCMP pairwise and group
  // with PSK, with PSK and SAE (a WPA2/WPA3 mixed network) or with SAE only.
  constexpr unsigned kPsk = 0x188;
  // 0x188 with the SAE bit 0x400 added. Taking the PSK bit 0x100 away again gives 0x488, the
  // SAE-only value below.
  constexpr unsigned kPskAndSae = 0x588;
  constexpr unsigned kSaeOnly = 0x488;
  // Also a marker for the loop below, which clears the WPA and RSN flags of access points with
  // this value.
  constexpr unsigned kWep = 0x1;
  // Each row holds the expected result and the input that should lead to it. "Mixed" and "Modern"
  // are both saved with key-mgmt sae and differ in their access points: 0x588 still offers PSK, so
  // the password is usable, while 0x488 does not. The WEP rows cover keys of 5 and 13 characters
  // and of 10 and 26 hexadecimal digits, with 7 characters as the bad length. "Wep10" selects
  // index 1, so wep-key1 must be taken and wep-key0 passed over.
  const struct {
    SavedWifiCase expected;
    QVariantMap security;  // the 802-11-wireless-security setting; empty: none
    QString secrets;       // GetSecrets' answer for that setting
    unsigned apSecurity;
  } rows[] = {
      {{"WPA-PSK", "Home", true, true, kWlanSecurityWpa, "correct horse battery",
        SavedWifiProblem::None, ""},
       {{"key-mgmt", "wpa-psk"}, {"psk-flags", 0U}},
       "{'psk': 'correct horse battery'}",
       kPsk},
      {{"WPA2/WPA3 mixed", "Mixed", true, true, kWlanSecurityWpa, "mixed-mode-pass",
        SavedWifiProblem::None, ""},
       {{"key-mgmt", "sae"}},
       "{'psk': 'mixed-mode-pass'}",
       kPskAndSae},
      {{"WPA3 (SAE) only", "Modern", true, false, 0, "", SavedWifiProblem::SaeOnly,
        "WPA3 (SAE) only"},
       {{"key-mgmt", "sae"}},
       "{'psk': 'sae-only-pass'}",
       kSaeOnly},
      {{"WEP, 5 characters", "Wep5", true, true, kWlanSecurityWep, "abcde", SavedWifiProblem::None,
        ""},
       {{"key-mgmt", "none"}, {"wep-key-type", 1U}},
       "{'wep-key0': 'abcde'}",
       kWep},
      {{"WEP, 13 characters", "Wep13", false, true, kWlanSecurityWep, "abcdefghijklm",
        SavedWifiProblem::None, ""},
       {{"key-mgmt", "none"}, {"wep-key-type", 1U}},
       "{'wep-key0': 'abcdefghijklm'}",
       0},
      {{"WEP, 10 hexadecimal digits in the second key", "Wep10", false, true, kWlanSecurityWep,
        "0123456789", SavedWifiProblem::None, ""},
       {{"key-mgmt", "none"}, {"wep-tx-keyidx", 1U}},
       "{'wep-key0': 'unused', 'wep-key1': '0123456789'}",
       0},
      {{"WEP, 26 hexadecimal digits", "Wep26", false, true, kWlanSecurityWep,
        "0123456789abcdef0123456789", SavedWifiProblem::None, ""},
       {{"key-mgmt", "none"}, {"wep-key-type", 1U}},
       "{'wep-key0': '0123456789abcdef0123456789'}",
       0},
      {{"WEP, 7 characters", "Wep7", false, false, 0, "", SavedWifiProblem::UnusableWepKey,
        "not 5 or 13 characters"},
       {{"key-mgmt", "none"}},
       "{'wep-key0': 'abcdefg'}",
       0},
      {{"open", "Open Cafe", true, true, kWlanSecurityNone, "", SavedWifiProblem::None, ""},
       {},
       "{}",
       0},
      {{"802.1X (WPA Enterprise)", "Campus", false, false, 0, "", SavedWifiProblem::Enterprise,
        "802.1X"},
       {{"key-mgmt", "wpa-eap"}},
       "{}",
       0},
      {{"LEAP", "Legacy", false, false, 0, "", SavedWifiProblem::Enterprise, "802.1X"},
       {{"key-mgmt", "ieee8021x"}, {"auth-alg", "leap"}, {"leap-username", "someone"}},
       "{'leap-password': 'leap-secret'}",
       0},
      {{"agent-owned secret", "Keyring", false, false, 0, "", SavedWifiProblem::AgentOwned,
        "keyring"},
       {{"key-mgmt", "wpa-psk"}, {"psk-flags", 1U}},
       "{}",
       0},
      {{"asked for every time", "Ask", false, false, 0, "", SavedWifiProblem::AskEveryTime,
        "every time"},
       {{"key-mgmt", "wpa-psk"}, {"psk-flags", 2U}},
       "{}",
       0},
      {{"secret missing", "Nothing", false, false, 0, "", SavedWifiProblem::NoSecret,
        "no saved password"},
       {{"key-mgmt", "wpa-psk"}},
       "{}",
       0},
  };
  const QString device = nm.AddWiFiDevice(QStringLiteral("wlan0"), QStringLiteral("wlan0"));
  std::vector<SavedWifiCase> table;
  int serial = 0;
  for (const auto& row : rows) {
    // Counts rows and not access points, so the number in an access point's name gives its row
    // even when rows out of range leave gaps.
    ++serial;
    if (row.expected.inRange) {
      const QString ap = nm.AddAccessPoint(device, QStringLiteral("ap%1").arg(serial),
                                           row.expected.ssid, 2, row.apSecurity);
      // A WEP network announces neither WPA nor RSN, so both flag sets must be 0 for the access
      // point to look like one.
      if (row.apSecurity == kWep) {
        nm.SetAccessPointProperty(ap, QStringLiteral("WpaFlags"), QVariant::fromValue(0U));
        nm.SetAccessPointProperty(ap, QStringLiteral("RsnFlags"), QVariant::fromValue(0U));
      }
    }
    QMap<QString, QVariantMap> settings;
    // The timestamp is made a quint64 because NetworkManager defines it as a 64-bit unsigned
    // number; a plain literal would be sent as an int.
    settings[QStringLiteral("connection")] = {
        {QStringLiteral("id"), row.expected.ssid},
        {QStringLiteral("type"), QStringLiteral("802-11-wireless")},
        {QStringLiteral("timestamp"), QVariant::fromValue(quint64(1700000000))}};
    // The network name goes out as a byte array, the type NetworkManager uses for it, since an
    // SSID is bytes and need not be valid text.
    settings[QStringLiteral("802-11-wireless")] = {
        {QStringLiteral("ssid"), row.expected.ssid.toUtf8()},
        {QStringLiteral("mode"), QStringLiteral("infrastructure")}};
    // An open network is stored without this section, so the row with an empty map must not add an
    // empty one.
    if (!row.security.isEmpty()) {
      settings[QStringLiteral("802-11-wireless-security")] = row.security;
    }
    // The connection has to exist first, because its new object path is where GetSecrets is
    // installed.
    nm.AnswerSecrets(nm.AddConnection(settings), row.secrets);
    table.push_back(row.expected);
  }
  return table;
}

}  // namespace velmora::test
