#include "support/nm_mock.h"

#include <QDBusMessage>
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

// Generous: on a busy two-core machine a Python start can take seconds.
constexpr int kStartSeconds = 60;

}  // namespace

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
  daemon_.setArguments({QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
  daemon_.setProcessChannelMode(QProcess::SeparateChannels);
  daemon_.start();
  if (!daemon_.waitForStarted(kStartSeconds * 1000)) {
    problem_ = QStringLiteral("dbus-daemon did not start: ") + daemon_.errorString();
    return;
  }
  QDeadlineTimer deadline(kStartSeconds * 1000);
  while (!daemon_.canReadLine() && !deadline.hasExpired() && daemon_.state() == QProcess::Running) {
    daemon_.waitForReadyRead(200);
  }
  address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  if (address_.isEmpty()) {
    problem_ = QStringLiteral("dbus-daemon gave no address: ") +
               QString::fromUtf8(daemon_.readAllStandardError());
  }
}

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
  connectionName_ = QStringLiteral("nm-mock-control-%1").arg(++serial);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), busAddress);
  process_.setProcessEnvironment(environment);
  process_.setProgram(QStringLiteral("/usr/bin/python3"));
  process_.setArguments({QStringLiteral("-m"), QStringLiteral("dbusmock"),
                         QStringLiteral("--system"), QStringLiteral("--template"),
                         QStringLiteral("networkmanager")});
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
    if (bus_->call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage) {
      ready_ = true;
      return;
    }
    if (process_.state() != QProcess::Running) {
      problem_ = QStringLiteral("the NetworkManager mock ended at start");
      return;
    }
    QThread::msleep(100);
  }
  problem_ = QStringLiteral("the NetworkManager mock did not come up");
}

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
  return Call(kManagerPath, kMockInterface, QStringLiteral("AddAccessPoint"),
              {device, name, ssid, QStringLiteral("00:11:22:33:44:55"), QVariant::fromValue(mode),
               QVariant::fromValue(2437U), QVariant::fromValue(54000U),
               QVariant::fromValue(static_cast<uchar>(70)), QVariant::fromValue(security)})
      .toString();
}

void NetworkManagerMock::SetAccessPointProperty(const QString& accessPoint, const QString& property,
                                                const QVariant& value) {
  Call(kManagerPath, kMockInterface, QStringLiteral("SetProperty"),
       {accessPoint, QStringLiteral("org.freedesktop.NetworkManager.AccessPoint"), property,
        QVariant::fromValue(QDBusVariant(value))});
}

void NetworkManagerMock::AddMethod(const QString& path, const QString& interface,
                                   const QString& name, const QString& inSignature,
                                   const QString& outSignature, const QString& code) {
  Call(path, kMockInterface, QStringLiteral("AddMethod"),
       {interface, name, inSignature, outSignature, code});
}

void NetworkManagerMock::AddProperty(const QString& path, const QString& interface,
                                     const QString& name, const QVariant& value) {
  Call(path, kMockInterface, QStringLiteral("AddProperty"),
       {interface, name, QVariant::fromValue(QDBusVariant(value))});
}

}  // namespace velmora::test
