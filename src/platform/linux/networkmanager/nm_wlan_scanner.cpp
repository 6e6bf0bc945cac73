/*
 * Scans for Wi-Fi networks and reads saved ones by calling NetworkManager over the system D-Bus.
 * Each public request runs inside OnBus, which opens a connection, lends it to the work as a
 * Session and closes it afterwards. A scan lists the Wi-Fi devices, asks them for fresh scans,
 * waits for a bounded time and then merges their access points into one list. A password request
 * lists the saved connections, lets the settings rule out what they can, and then fetches the
 * secrets. The scanner object itself holds just its options, so nothing found by one request is
 * reused by the next.
 */
#include "platform/linux/networkmanager/nm_wlan_scanner.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/linux/networkmanager/nm_access_points.h"
#include "platform/linux/networkmanager/nm_saved_connections.h"
#include "platform/linux/networkmanager/wifi_log.h"

namespace velmora {

// The threshold is warning, so the debug and info lines below stay silent until a logging rule
// turns this category on.
Q_LOGGING_CATEGORY(lcWifi, "velmora.wifi", QtWarningMsg)

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kManagerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString kDeviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString kWirelessInterface = QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless");
const QString kAccessPointInterface = QStringLiteral("org.freedesktop.NetworkManager.AccessPoint");
const QString kSettingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings");
const QString kConnectionInterface =
    QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// The last resort of BusAddress, after the options and the environment.
const char kDefaultSystemBus[] = "unix:path=/run/dbus/system_bus_socket";

// NMDeviceType: a Wi-Fi device.
constexpr std::uint32_t kDeviceTypeWifi = 2;
// The pause between two looks at LastScan; a finished scan is noticed about this much late at
// worst, plus the time of the calls.
constexpr auto kPollInterval = std::chrono::milliseconds(200);

// Anything but a proper reply counts as an error, including the default-constructed message that
// CallUnlessStopped returns when it gives up.
bool IsError(const QDBusMessage& reply) { return reply.type() != QDBusMessage::ReplyMessage; }

// The bus itself answers with these names when nobody owns the service name, which tells an absent
// NetworkManager from one that refused a call.
bool NoNetworkManager(const QDBusMessage& reply) {
  const QString name = reply.errorName();
  return name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
         name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

// Compares the end of the error name, because the same error can come under different prefixes.
// "PermissionDenied" matches "org.freedesktop.NetworkManager.Settings.PermissionDenied"; the added
// dot keeps it from matching a longer last word that merely ends the same way.
bool ErrorIs(const QDBusMessage& reply, const char* lastPart) {
  return reply.errorName().endsWith(QLatin1Char('.') + QLatin1String(lastPart));
}

QString Describe(const QDBusMessage& reply) {
  return reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
}

// What one scan remembers about a device. RequestScans fills lastScanBefore and scanRequested, and
// WaitForScans reads them and sets scanDone.
struct WifiDevice {
  QString path;
  QString interfaceName;
  // Empty when the device gave no usable LastScan; WaitForScans then has nothing to compare with
  // and skips the device.
  std::optional<qint64> lastScanBefore;
  bool scanRequested = false;
  bool scanDone = false;
};

// A thin layer over one bus connection that addresses every call to NetworkManager. Failures come
// back as error messages or empty optionals, so callers test the result. It does not close the
// connection; OnBus does that once the Session is gone.
class Session {
 public:
  Session(QDBusConnection bus, const NetworkManagerScannerOptions& options)
      : bus_(std::move(bus)), timeoutMs_(static_cast<int>(options.callTimeout.count())) {}

  // Blocks the calling thread until the answer or the timeout, and a timeout arrives as an error
  // message like any other failure. There is no way to stop it early, so it suits the short
  // queries.
  QDBusMessage Call(const QString& path, const QString& interface, const QString& method,
                    const QList<QVariant>& arguments = {}) const {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    return bus_.call(message, QDBus::Block, timeoutMs_);
  }

  // The same call, answered on the bus's own thread, so that the caller can
  // give up on it: polkit may be asking the user for as long as they take.
  // The caller's system policy may interact with the user for this call.
  QDBusMessage CallUnlessStopped(const QString& path, const QString& interface,
                                 const QString& method, const QList<QVariant>& arguments,
                                 std::chrono::milliseconds timeout,
                                 const WlanScanner::StopCheck& stopRequested) const {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    // Without this flag the system may refuse at once with InteractiveAuthorizationRequired
    // instead of asking the user.
    message.setInteractiveAuthorizationAllowed(true);
    const QDBusPendingCall pending = bus_.asyncCall(message, static_cast<int>(timeout.count()));
    while (!pending.isFinished()) {
      // Returns an invalid message and drops the pending reply; the call already sent is not
      // withdrawn. IsError is true for this message, so a caller that wants to tell a stop from a
      // failure has to ask stopRequested again first.
      if (stopRequested && stopRequested()) return {};
      // Short enough for a stop to be noticed quickly, long enough not to keep the processor busy
      // while the user types.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return pending.reply();
  }

  // Reads one property. The answer wraps the value in a D-Bus variant, which is taken off here so
  // that callers get the plain QVariant.
  std::optional<QVariant> Property(const QString& path, const QString& interface,
                                   const QString& name) const {
    const QDBusMessage reply = Call(path, kPropertiesInterface, QStringLiteral("Get"),
                                    {QVariant(interface), QVariant(name)});
    if (IsError(reply) || reply.arguments().isEmpty()) return std::nullopt;
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
  }

  // Fetches all properties of an interface in one round trip, where Property would need one for
  // each. The map still has to be unpacked from its D-Bus form, hence qdbus_cast.
  std::optional<QVariantMap> Properties(const QString& path, const QString& interface) const {
    const QDBusMessage reply =
        Call(path, kPropertiesInterface, QStringLiteral("GetAll"), {QVariant(interface)});
    if (IsError(reply) || reply.arguments().isEmpty()) return std::nullopt;
    return qdbus_cast<QVariantMap>(reply.arguments().constFirst());
  }

  // Expects a reply that has already passed IsError. A reply without arguments gives an empty
  // list, so the loops over it simply do nothing.
  static QList<QDBusObjectPath> Paths(const QDBusMessage& reply) {
    if (reply.arguments().isEmpty()) return {};
    return qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().constFirst());
  }

 private:
  QDBusConnection bus_;
  int timeoutMs_;
};

// Folds a failed call, an invalid value and one that is not a number into "unknown". The number is
// used just for comparing with an earlier reading, so its unit does not matter here.
std::optional<qint64> LastScan(const Session& session, const QString& device) {
  const std::optional<QVariant> value =
      session.Property(device, kWirelessInterface, QStringLiteral("LastScan"));
  if (!value || !value->isValid()) return std::nullopt;
  bool ok = false;
  const qint64 lastScan = value->toLongLong(&ok);
  if (!ok) return std::nullopt;
  return lastScan;
}

// Every public method has the same shape: one function for a working bus and one that words the
// failure when the bus cannot be reached.
class NetworkManagerScanner : public WlanScanner {
 public:
  explicit NetworkManagerScanner(NetworkManagerScannerOptions options)
      : options_(std::move(options)) {}

  // An empty StopCheck means the scan cannot be stopped; each use below tests it before calling
  // it.
  WlanScanResult Scan() override { return ScanUnlessStopped({}); }

  WlanScanResult ScanUnlessStopped(const StopCheck& stopRequested) override {
    return OnBus<WlanScanResult>(
        [&](const Session& session) { return ScanOn(session, stopRequested); },
        [](const QString& why) {
          WlanScanResult result;
          result.problem = "cannot reach the system D-Bus (" + why.toStdString() + ")";
          result.kind = WlanScanProblem::NoSystemBus;
          return result;
        });
  }

  // Reads settings and never secrets, so listing the networks does not lead to a password prompt.
  SavedWifiList SavedNetworks() override {
    return OnBus<SavedWifiList>(
        [&](const Session& session) {
          SavedWifiList list;
          std::vector<FoundConnection> found;
          // ListSaved adds nothing to found before it reports a failure, so a failed listing also
          // has no networks.
          list.kind = ListSaved(session, found, list.problem);
          list.ok = list.kind == SavedWifiProblem::None;
          for (const FoundConnection& f : found) {
            list.networks.push_back({f.connection.ssid, f.connection.security, true, false});
          }
          qCDebug(lcWifi) << "saved networks:" << list.networks.size();
          return list;
        },
        [](const QString& why) {
          SavedWifiList list;
          list.problem = "cannot reach the system D-Bus (" + why.toStdString() + ")";
          list.kind = SavedWifiProblem::NoSystemBus;
          return list;
        });
  }

  SavedWifiSecret SavedPassword(const std::string& ssid, const StopCheck& stopRequested) override {
    SavedWifiSecret secret = OnBus<SavedWifiSecret>(
        [&](const Session& session) { return PasswordOn(session, ssid, stopRequested); },
        [](const QString& why) {
          SavedWifiSecret refused;
          refused.problem = "cannot reach the system D-Bus (" + why.toStdString() + ")";
          refused.kind = SavedWifiProblem::NoSystemBus;
          return refused;
        });
    if (!secret.ok) {
      // The log gets the network's name and the reason, and on success the security method, but
      // not the password.
      qCInfo(lcWifi) << "saved password of" << QString::fromStdString(ssid)
                     << "not used:" << QString::fromStdString(secret.problem);
    } else {
      qCInfo(lcWifi) << "saved password of" << QString::fromStdString(ssid) << "given ("
                     << SecurityName(secret.security) << ")";
    }
    return secret;
  }

 private:
  // The object path is kept next to the settings because GetSecrets has to be called on that same
  // connection later.
  struct FoundConnection {
    QString path;
    NmSavedConnection connection;
  };

  // Runs `work` over a connection of its own to the system bus, or answers
  // with `noBus` when the bus cannot be reached.
  template <class Result, class Work, class NoBus>
  Result OnBus(Work work, NoBus noBus) const {
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("velmora-wifi-%1").arg(++serial);
    Result result;
    {
      // The inner block matters: bus and the Session copied from it must be destroyed before
      // disconnectFromBus runs below.
      QDBusConnection bus = QDBusConnection::connectToBus(BusAddress(), name);
      if (!bus.isConnected()) {
        qCInfo(lcWifi) << "no system bus:" << bus.lastError().message();
        result = noBus(bus.lastError().message());
      } else {
        result = work(Session(bus, options_));
      }
    }
    // Runs on the failure path too, so the name is released either way. Qt keeps a connection open
    // while a QDBusConnection still refers to it, and for that reason the work must not store the
    // Session it was given.
    QDBusConnection::disconnectFromBus(name);
    return result;
  }

  // The saved Wi-Fi connections, one per network name (the one used last
  // wins). None, or why NetworkManager could not list them.
  static SavedWifiProblem ListSaved(const Session& session, std::vector<FoundConnection>& found,
                                    std::string& problem) {
    // This call decides whether the listing succeeds. Trouble with a single connection further
    // down just leaves that one out.
    const QDBusMessage reply =
        session.Call(kSettingsPath, kSettingsInterface, QStringLiteral("ListConnections"));
    if (IsError(reply)) {
      qCInfo(lcWifi) << "ListConnections failed:" << Describe(reply);
      if (NoNetworkManager(reply)) {
        // The fixed text is enough here; the other failure adds NetworkManager's own error, since
        // its cause is not known.
        problem = SavedWifiProblemText(SavedWifiProblem::NoNetworkManager);
        return SavedWifiProblem::NoNetworkManager;
      }
      problem = "NetworkManager did not list its saved connections (" +
                Describe(reply).toStdString() + ")";
      return SavedWifiProblem::Failed;
    }
    for (const QDBusObjectPath& path : Session::Paths(reply)) {
      const QDBusMessage settings =
          session.Call(path.path(), kConnectionInterface, QStringLiteral("GetSettings"));
      // A connection can be deleted between the listing and this call, or be hidden from this
      // user. It is skipped so that the others still appear.
      if (IsError(settings) || settings.arguments().isEmpty()) {
        qCDebug(lcWifi) << "connection" << path.path() << "unreadable:" << Describe(settings);
        continue;
      }
      const std::optional<NmSavedConnection> wifi =
          NmSavedWifiConnection(qdbus_cast<NmSettingsMap>(settings.arguments().constFirst()));
      if (!wifi) continue;
      qCDebug(lcWifi).nospace() << "  saved " << path.path() << " "
                                << QString::fromStdString(wifi->ssid) << " key-mgmt "
                                << QString::fromStdString(wifi->keyMgmt);
      // Of two connections with the same name the later timestamp wins and takes over the earlier
      // one's place in the list. With "Home" at 100 and then at 250 the second replaces the first;
      // with equal timestamps the one listed first stays.
      const auto same = std::find_if(found.begin(), found.end(), [&](const FoundConnection& f) {
        return f.connection.ssid == wifi->ssid;
      });
      if (same == found.end()) {
        found.push_back({path.path(), *wifi});
      } else if (wifi->timestamp > same->connection.timestamp) {
        *same = {path.path(), *wifi};
      }
    }
    // Also the answer when there are no saved Wi-Fi connections at all: an empty list is not a
    // failure.
    return SavedWifiProblem::None;
  }

  // Whether an access point named `ssid` that NetworkManager knows now
  // offers pre-shared keys (no new scan is asked for).
  static bool PskInRange(const Session& session, const std::string& ssid) {
    const QDBusMessage devices =
        session.Call(kManagerPath, kManagerInterface, QStringLiteral("GetDevices"));
    // Failures here count as "not in range", so an SAE connection is then refused as SaeOnly.
    if (IsError(devices)) return false;
    for (const QDBusObjectPath& device : Session::Paths(devices)) {
      const std::optional<QVariant> type =
          session.Property(device.path(), kDeviceInterface, QStringLiteral("DeviceType"));
      if (!type || type->toUInt() != kDeviceTypeWifi) continue;
      QDBusMessage points =
          session.Call(device.path(), kWirelessInterface, QStringLiteral("GetAllAccessPoints"));
      // An older NetworkManager lacks GetAllAccessPoints; GetAccessPoints is the call it does
      // know.
      if (ErrorIs(points, "UnknownMethod")) {
        points = session.Call(device.path(), kWirelessInterface, QStringLiteral("GetAccessPoints"));
      }
      if (IsError(points)) continue;
      for (const QDBusObjectPath& point : Session::Paths(points)) {
        const std::optional<QVariantMap> p =
            session.Properties(point.path(), kAccessPointInterface);
        // The saved name went through NmNetworkName as well, so both sides must be converted the
        // same way before they are compared.
        if (!p || NmNetworkName(p->value(QStringLiteral("Ssid")).toByteArray()) != ssid) continue;
        // Either set of flags may announce pre-shared keys, so they are joined first. WpaFlags 0
        // and RsnFlags 0x188 give 0x188, and 0x188 & 0x100 is not zero, so the network qualifies.
        const std::uint32_t keys = p->value(QStringLiteral("WpaFlags")).toUInt() |
                                   p->value(QStringLiteral("RsnFlags")).toUInt();
        if ((keys & kNmApKeyMgmtPsk) != 0) return true;
      }
    }
    return false;
  }

  // Goes from the cheap checks to the costly one: find the connection, let its settings refuse,
  // and only then ask for the secrets, which may put a prompt before the user.
  SavedWifiSecret PasswordOn(const Session& session, const std::string& ssid,
                             const StopCheck& stopRequested) const {
    SavedWifiSecret refused;
    std::vector<FoundConnection> found;
    refused.kind = ListSaved(session, found, refused.problem);
    if (refused.kind != SavedWifiProblem::None) return refused;
    const auto saved = std::find_if(found.begin(), found.end(), [&](const FoundConnection& f) {
      return f.connection.ssid == ssid;
    });
    if (saved == found.end()) {
      refused.kind = SavedWifiProblem::NotSaved;
      refused.problem = SavedWifiProblemText(refused.kind);
      return refused;
    }
    const NmSavedConnection& connection = saved->connection;
    // The access points are queried for SAE connections alone; for the other methods the answer
    // would change nothing and the calls would only cost time.
    const bool pskInRange = connection.keyMgmt == "sae" && PskInRange(session, ssid);
    SavedWifiSecret before = NmRefusalBeforeAsking(connection, pskInRange);
    // Three outcomes meet here. An open network is ok and needs no password, a refusal has a kind
    // other than None, and a result with neither means that GetSecrets has to be called.
    if (before.ok || before.kind != SavedWifiProblem::None) return before;

    qCDebug(lcWifi) << "asking NetworkManager for the secrets of" << saved->path;
    // Uses secretTimeout rather than the timeout of the ordinary calls, because the answer may
    // have to wait for a person.
    const QDBusMessage reply = session.CallUnlessStopped(
        saved->path, kConnectionInterface, QStringLiteral("GetSecrets"),
        {QString::fromLatin1(kNmWirelessSecuritySetting)}, options_.secretTimeout, stopRequested);
    // Has to come before IsError: a stopped call returns an invalid message, which would otherwise
    // be reported as a failure of NetworkManager. A password that arrived just as the stop was
    // requested is dropped as well.
    if (stopRequested && stopRequested()) {
      refused.kind = SavedWifiProblem::Failed;
      refused.problem = "the request was stopped";
      return refused;
    }
    if (IsError(reply)) {
      qCInfo(lcWifi) << "GetSecrets failed:" << reply.errorName();
      // A refusal can come from NetworkManager, from the authorization service or from the bus
      // policy, each with its own error name; to the user they are one problem.
      if (ErrorIs(reply, "PermissionDenied") || ErrorIs(reply, "NotAuthorized") ||
          ErrorIs(reply, "InteractiveAuthorizationRequired") || ErrorIs(reply, "AccessDenied")) {
        refused.kind = SavedWifiProblem::PermissionDenied;
      } else if (NoNetworkManager(reply)) {
        refused.kind = SavedWifiProblem::NoNetworkManager;
      } else if (ErrorIs(reply, "NoSecrets")) {
        // An empty map makes NmSecretFromAnswer find no password, and the connection's flags then
        // choose between the keyring, asking every time and nothing saved.
        return NmSecretFromAnswer(connection, {});
      } else {
        refused.kind = SavedWifiProblem::Failed;
        // Keeps the unexpected error name in the text, and therefore returns before the shared
        // line below, which would replace it with the general wording.
        refused.problem = "NetworkManager did not give the saved password (" +
                          reply.errorName().toStdString() + ")";
        return refused;
      }
      refused.problem = SavedWifiProblemText(refused.kind);
      return refused;
    }
    if (reply.arguments().isEmpty()) return NmSecretFromAnswer(connection, {});
    return NmSecretFromAnswer(connection,
                              qdbus_cast<NmSettingsMap>(reply.arguments().constFirst()));
  }

  // The first address that is not empty wins: the options, then the environment, then the built-in
  // default.
  QString BusAddress() const {
    if (!options_.systemBusAddress.empty()) {
      return QString::fromStdString(options_.systemBusAddress);
    }
    const char* fromEnvironment = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    // A variable that is set but empty counts as not set.
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
      return QString::fromLocal8Bit(fromEnvironment);
    }
    return QString::fromLatin1(kDefaultSystemBus);
  }

  // Each stage ends the scan with its own problem text if it leaves nothing to go on with, and ok
  // is set at the very end. An early return therefore never marks the result as a success.
  WlanScanResult ScanOn(const Session& session, const StopCheck& stopRequested) const {
    WlanScanResult result;
    const QDBusMessage devicesReply =
        session.Call(kManagerPath, kManagerInterface, QStringLiteral("GetDevices"));
    if (IsError(devicesReply)) {
      qCInfo(lcWifi) << "GetDevices failed:" << Describe(devicesReply);
      const bool absent = NoNetworkManager(devicesReply);
      result.problem = absent ? "NetworkManager is not running"
                              : "NetworkManager did not list its devices (" +
                                    Describe(devicesReply).toStdString() + ")";
      result.kind = absent ? WlanScanProblem::NoNetworkManager : WlanScanProblem::Failed;
      return result;
    }

    std::vector<WifiDevice> devices;
    const QList<QDBusObjectPath> paths = Session::Paths(devicesReply);
    qCDebug(lcWifi) << "devices:" << paths.size();
    for (const QDBusObjectPath& path : paths) {
      const std::optional<QVariant> type =
          session.Property(path.path(), kDeviceInterface, QStringLiteral("DeviceType"));
      // A device whose type cannot be read is passed over like one of another type.
      if (!type || type->toUInt() != kDeviceTypeWifi) continue;
      WifiDevice device;
      device.path = path.path();
      // The name serves the log lines alone, so a device without one is still scanned.
      device.interfaceName =
          session.Property(device.path, kDeviceInterface, QStringLiteral("Interface"))
              .value_or(QVariant())
              .toString();
      devices.push_back(std::move(device));
    }
    if (devices.empty()) {
      qCInfo(lcWifi) << "no Wi-Fi device";
      result.problem = "no Wi-Fi device (NetworkManager lists none)";
      result.kind = WlanScanProblem::NoWifiDevice;
      return result;
    }

    // The order is fixed: RequestScans records the LastScan values against which WaitForScans
    // measures progress.
    RequestScans(session, devices);
    WaitForScans(session, devices, stopRequested);
    // WaitForScans returns nothing, so a stop has to be asked about again here; without this a
    // stopped scan would go on to read every access point.
    if (stopRequested && stopRequested()) {
      result.problem = "the scan was stopped";
      result.kind = WlanScanProblem::Failed;
      return result;
    }

    // Tells "no device answered" from "the devices answered and see no network". One device with
    // an empty list is enough for success, even if another one fails.
    bool anyList = false;
    for (const WifiDevice& device : devices) {
      QDBusMessage reply =
          session.Call(device.path, kWirelessInterface, QStringLiteral("GetAllAccessPoints"));
      // Falls back for an unknown method and nothing else, so another error keeps its own text for
      // the log.
      if (IsError(reply) &&
          reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
        reply = session.Call(device.path, kWirelessInterface, QStringLiteral("GetAccessPoints"));
      }
      if (IsError(reply)) {
        qCInfo(lcWifi) << device.interfaceName << "access points not available:" << Describe(reply);
        continue;
      }
      anyList = true;
      const QList<QDBusObjectPath> accessPoints = Session::Paths(reply);
      qCDebug(lcWifi).nospace() << "interface " << device.interfaceName << " (" << device.path
                                << "): " << accessPoints.size() << " access points";
      for (const QDBusObjectPath& apPath : accessPoints) {
        // All devices add to the same list, so AddAccessPoint sees what earlier devices found as
        // well.
        AddFrom(session, apPath.path(), result.networks);
      }
    }
    if (!anyList) {
      result.problem = "NetworkManager did not give the access points of any Wi-Fi device";
      result.kind = WlanScanProblem::Failed;
      return result;
    }
    result.ok = true;
    qCDebug(lcWifi) << "networks kept:" << result.networks.size();
    return result;
  }

  // Asks every device for a fresh scan. NetworkManager refuses one that comes
  // too soon after the last (or when the user may not scan); the list it
  // already has is then used as it is.
  void RequestScans(const Session& session, std::vector<WifiDevice>& devices) const {
    for (WifiDevice& device : devices) {
      // Must be read before the request. A scan that finished between the request and a later
      // reading would look like the old value, and the wait would run to its deadline.
      device.lastScanBefore = LastScan(session, device.path);
      // RequestScan takes a map of options, which has to be sent even when it is empty.
      const QDBusMessage reply = session.Call(device.path, kWirelessInterface,
                                              QStringLiteral("RequestScan"), {QVariantMap()});
      // A refused device is left out of the wait but not out of the scan: its known access points
      // are still read.
      device.scanRequested = !IsError(reply);
      if (!device.scanRequested) {
        qCInfo(lcWifi) << device.interfaceName
                       << "scan request refused, using the known list:" << Describe(reply);
      }
    }
  }

  // Waits until every device that accepted the request reports a newer
  // LastScan, at most scanWait. A device without LastScan (an old
  // NetworkManager) cannot be watched and is not waited for.
  void WaitForScans(const Session& session, std::vector<WifiDevice>& devices,
                    const StopCheck& stopRequested) const {
    // One deadline covers all devices together, so more devices do not lengthen the wait. The
    // steady clock keeps it unaffected when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + options_.scanWait;
    for (;;) {
      bool pending = false;
      for (WifiDevice& device : devices) {
        if (!device.scanRequested || device.scanDone || !device.lastScanBefore) continue;
        const std::optional<qint64> now = LastScan(session, device.path);
        // Any change counts, not just a larger value. With 5000 before, another 5000 means still
        // scanning and 9000 means finished. A value that can no longer be read also ends the wait,
        // for instance when the adapter was unplugged.
        if (!now || *now != *device.lastScanBefore) {
          device.scanDone = true;
          qCDebug(lcWifi) << device.interfaceName << "scan finished";
        } else {
          pending = true;
        }
      }
      // Tested before the stop and the deadline, so a finished scan returns without another pause
      // and is not logged as late.
      if (!pending) return;
      if (stopRequested && stopRequested()) return;
      // Reaching the deadline is not an error: the scan goes on with whatever NetworkManager knows
      // by then. Each device is looked at once before this test, even with a scanWait of zero.
      if (std::chrono::steady_clock::now() >= deadline) {
        qCInfo(lcWifi) << "scan still running after" << options_.scanWait.count()
                       << "ms; using the known list";
        return;
      }
      std::this_thread::sleep_for(kPollInterval);
    }
  }

  static void AddFrom(const Session& session, const QString& path,
                      std::vector<WlanNetwork>& networks) {
    // An access point can go out of range between the listing and this call, so a failed read
    // drops that one and the scan carries on.
    const std::optional<QVariantMap> properties = session.Properties(path, kAccessPointInterface);
    if (!properties) {
      qCDebug(lcWifi) << "access point" << path << "vanished";
      return;
    }
    NmAccessPoint ap;
    // The SSID stays as raw bytes here, since it need not be valid text.
    ap.ssid = properties->value(QStringLiteral("Ssid")).toByteArray();
    ap.flags = properties->value(QStringLiteral("Flags")).toUInt();
    ap.wpaFlags = properties->value(QStringLiteral("WpaFlags")).toUInt();
    ap.rsnFlags = properties->value(QStringLiteral("RsnFlags")).toUInt();
    ap.mode = properties->value(QStringLiteral("Mode")).toUInt();
    // The shared list is changed inside this call; the verdict that comes back is used for the log
    // line alone.
    const NmApVerdict verdict = AddAccessPoint(networks, ap);
    // The SSID is logged in hexadecimal so that any bytes stay readable. Qt::hex remains in force
    // on the stream until Qt::dec, so the order of the parts matters.
    qCDebug(lcWifi).nospace() << "  " << path << " SSID " << ap.ssid.toHex(' ') << " mode "
                              << ap.mode << " flags 0x" << Qt::hex << ap.flags << " wpa 0x"
                              << ap.wpaFlags << " rsn 0x" << ap.rsnFlags << Qt::dec << " -> "
                              << SecurityName(NmSecurityCode(ap)) << ", " << VerdictText(verdict);
  }

  NetworkManagerScannerOptions options_;
};

}  // namespace

// Does not touch the bus, so a missing NetworkManager shows up in the result of the first request
// and not here.
std::unique_ptr<WlanScanner> MakeNetworkManagerScanner(NetworkManagerScannerOptions options) {
  return std::make_unique<NetworkManagerScanner>(std::move(options));
}

}  // namespace velmora
