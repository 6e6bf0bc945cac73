#include "platform/linux/networkmanager/nm_wlan_scanner.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/linux/networkmanager/nm_access_points.h"
#include "platform/linux/networkmanager/wifi_log.h"

namespace velmora {

Q_LOGGING_CATEGORY(lcWifi, "velmora.wifi", QtWarningMsg)

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kManagerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString kDeviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString kWirelessInterface = QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless");
const QString kAccessPointInterface = QStringLiteral("org.freedesktop.NetworkManager.AccessPoint");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const char kDefaultSystemBus[] = "unix:path=/run/dbus/system_bus_socket";

// NMDeviceType: a Wi-Fi device.
constexpr std::uint32_t kDeviceTypeWifi = 2;
constexpr auto kPollInterval = std::chrono::milliseconds(200);

bool IsError(const QDBusMessage& reply) { return reply.type() != QDBusMessage::ReplyMessage; }

bool NoNetworkManager(const QDBusMessage& reply) {
  const QString name = reply.errorName();
  return name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
         name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

QString Describe(const QDBusMessage& reply) {
  return reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
}

struct WifiDevice {
  QString path;
  QString interfaceName;
  std::optional<qint64> lastScanBefore;
  bool scanRequested = false;
  bool scanDone = false;
};

class Session {
 public:
  Session(QDBusConnection bus, const NetworkManagerScannerOptions& options)
      : bus_(std::move(bus)), timeoutMs_(static_cast<int>(options.callTimeout.count())) {}

  QDBusMessage Call(const QString& path, const QString& interface, const QString& method,
                    const QList<QVariant>& arguments = {}) const {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    return bus_.call(message, QDBus::Block, timeoutMs_);
  }

  std::optional<QVariant> Property(const QString& path, const QString& interface,
                                   const QString& name) const {
    const QDBusMessage reply = Call(path, kPropertiesInterface, QStringLiteral("Get"),
                                    {QVariant(interface), QVariant(name)});
    if (IsError(reply) || reply.arguments().isEmpty()) return std::nullopt;
    return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
  }

  std::optional<QVariantMap> Properties(const QString& path, const QString& interface) const {
    const QDBusMessage reply =
        Call(path, kPropertiesInterface, QStringLiteral("GetAll"), {QVariant(interface)});
    if (IsError(reply) || reply.arguments().isEmpty()) return std::nullopt;
    return qdbus_cast<QVariantMap>(reply.arguments().constFirst());
  }

  static QList<QDBusObjectPath> Paths(const QDBusMessage& reply) {
    if (reply.arguments().isEmpty()) return {};
    return qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().constFirst());
  }

 private:
  QDBusConnection bus_;
  int timeoutMs_;
};

std::optional<qint64> LastScan(const Session& session, const QString& device) {
  const std::optional<QVariant> value =
      session.Property(device, kWirelessInterface, QStringLiteral("LastScan"));
  if (!value || !value->isValid()) return std::nullopt;
  bool ok = false;
  const qint64 lastScan = value->toLongLong(&ok);
  if (!ok) return std::nullopt;
  return lastScan;
}

class NetworkManagerScanner : public WlanScanner {
 public:
  explicit NetworkManagerScanner(NetworkManagerScannerOptions options)
      : options_(std::move(options)) {}

  WlanScanResult Scan() override { return ScanUnlessStopped({}); }

  WlanScanResult ScanUnlessStopped(const StopCheck& stopRequested) override {
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("velmora-wifi-scan-%1").arg(++serial);
    WlanScanResult result;
    {
      QDBusConnection bus = QDBusConnection::connectToBus(BusAddress(), name);
      if (!bus.isConnected()) {
        result.problem =
            "cannot reach the system D-Bus (" + bus.lastError().message().toStdString() + ")";
        result.kind = WlanScanProblem::NoSystemBus;
        qCInfo(lcWifi) << "no system bus:" << bus.lastError().message();
      } else {
        result = ScanOn(Session(bus, options_), stopRequested);
      }
    }
    QDBusConnection::disconnectFromBus(name);
    return result;
  }

 private:
  QString BusAddress() const {
    if (!options_.systemBusAddress.empty()) {
      return QString::fromStdString(options_.systemBusAddress);
    }
    const char* fromEnvironment = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
      return QString::fromLocal8Bit(fromEnvironment);
    }
    return QString::fromLatin1(kDefaultSystemBus);
  }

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
      if (!type || type->toUInt() != kDeviceTypeWifi) continue;
      WifiDevice device;
      device.path = path.path();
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

    RequestScans(session, devices);
    WaitForScans(session, devices, stopRequested);
    if (stopRequested && stopRequested()) {
      result.problem = "the scan was stopped";
      result.kind = WlanScanProblem::Failed;
      return result;
    }

    bool anyList = false;
    for (const WifiDevice& device : devices) {
      QDBusMessage reply =
          session.Call(device.path, kWirelessInterface, QStringLiteral("GetAllAccessPoints"));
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
      device.lastScanBefore = LastScan(session, device.path);
      const QDBusMessage reply = session.Call(device.path, kWirelessInterface,
                                              QStringLiteral("RequestScan"), {QVariantMap()});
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
    const auto deadline = std::chrono::steady_clock::now() + options_.scanWait;
    for (;;) {
      bool pending = false;
      for (WifiDevice& device : devices) {
        if (!device.scanRequested || device.scanDone || !device.lastScanBefore) continue;
        const std::optional<qint64> now = LastScan(session, device.path);
        if (!now || *now != *device.lastScanBefore) {
          device.scanDone = true;
          qCDebug(lcWifi) << device.interfaceName << "scan finished";
        } else {
          pending = true;
        }
      }
      if (!pending) return;
      if (stopRequested && stopRequested()) return;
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
    const std::optional<QVariantMap> properties = session.Properties(path, kAccessPointInterface);
    if (!properties) {
      qCDebug(lcWifi) << "access point" << path << "vanished";
      return;
    }
    NmAccessPoint ap;
    ap.ssid = properties->value(QStringLiteral("Ssid")).toByteArray();
    ap.flags = properties->value(QStringLiteral("Flags")).toUInt();
    ap.wpaFlags = properties->value(QStringLiteral("WpaFlags")).toUInt();
    ap.rsnFlags = properties->value(QStringLiteral("RsnFlags")).toUInt();
    ap.mode = properties->value(QStringLiteral("Mode")).toUInt();
    const NmApVerdict verdict = AddAccessPoint(networks, ap);
    qCDebug(lcWifi).nospace() << "  " << path << " SSID " << ap.ssid.toHex(' ') << " mode "
                              << ap.mode << " flags 0x" << Qt::hex << ap.flags << " wpa 0x"
                              << ap.wpaFlags << " rsn 0x" << ap.rsnFlags << Qt::dec << " -> "
                              << SecurityName(NmSecurityCode(ap)) << ", " << VerdictText(verdict);
  }

  NetworkManagerScannerOptions options_;
};

}  // namespace

std::unique_ptr<WlanScanner> MakeNetworkManagerScanner(NetworkManagerScannerOptions options) {
  return std::make_unique<NetworkManagerScanner>(std::move(options));
}

}  // namespace velmora
