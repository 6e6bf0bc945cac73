// A private D-Bus bus with python-dbusmock's NetworkManager on it, for the
// tests of the Wi-Fi scan. Each object starts its own processes and stops
// them when destroyed; nothing touches the machine's real system bus.
#pragma once

#include <QDBusConnection>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <vector>

#include "core/wlan_scanner.h"

namespace velmora::test {

// dbus-daemon on a socket in a temporary folder.
class PrivateBus {
 public:
  PrivateBus();
  ~PrivateBus();
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // Empty when the bus could not be started; Problem() says why.
  const QString& Address() const { return address_; }
  const QString& Problem() const { return problem_; }

 private:
  QTemporaryDir dir_;
  QProcess daemon_;
  QString address_;
  QString problem_;
};

// python3 -m dbusmock --template networkmanager on `bus`, and calls that
// shape what it reports.
class NetworkManagerMock {
 public:
  explicit NetworkManagerMock(const QString& busAddress);
  ~NetworkManagerMock();
  NetworkManagerMock(const NetworkManagerMock&) = delete;
  NetworkManagerMock& operator=(const NetworkManagerMock&) = delete;

  // True once NetworkManager answers on the bus; Problem() says why not.
  bool Ready() const { return ready_; }
  const QString& Problem() const { return problem_; }

  // Returns the object path of the new device or access point.
  QString AddWiFiDevice(const QString& name, const QString& interfaceName);
  QString AddEthernetDevice(const QString& name, const QString& interfaceName);
  // `security` is an NM80211ApSecurityFlags value; the template sets the
  // privacy flag for any non-zero value and copies it into WpaFlags and
  // RsnFlags.
  QString AddAccessPoint(const QString& device, const QString& name, const QString& ssid,
                         unsigned mode, unsigned security);
  // Access point properties, e.g. Ssid as raw bytes or WpaFlags.
  void SetAccessPointProperty(const QString& accessPoint, const QString& property,
                              const QVariant& value);
  // Replaces or adds a method of an object; `code` is Python run by the mock.
  void AddMethod(const QString& path, const QString& interface, const QString& name,
                 const QString& inSignature, const QString& outSignature, const QString& code);
  void AddProperty(const QString& path, const QString& interface, const QString& name,
                   const QVariant& value);
  // A saved connection (Settings.AddConnection): setting name -> property
  // -> value. Returns the connection's object path.
  QString AddConnection(const QMap<QString, QVariantMap>& settings);
  // Replaces the connection's GetSecrets by one that answers as
  // NetworkManager does, {"802-11-wireless-security": {<secrets>}}, where
  // `secrets` is a Python dict literal ("{'psk': 'x'}"), or raises the D-Bus
  // error `errorName` when that is not empty. Another setting than
  // 802-11-wireless-security is refused.
  void AnswerSecrets(const QString& connection, const QString& secrets,
                     const QString& errorName = {});

  // Failures of the calls above, for the test to report.
  const QString& CallProblem() const { return callProblem_; }

 private:
  QVariant Call(const QString& path, const QString& interface, const QString& method,
                const QList<QVariant>& arguments);

  QProcess process_;
  QString connectionName_;
  std::unique_ptr<QDBusConnection> bus_;
  bool ready_ = false;
  QString problem_;
  QString callProblem_;
};

// One saved network of the table the window and the CLI are tried with: a
// connection of one kind and what using its saved password gives.
struct SavedWifiCase {
  const char* kind;
  QString ssid;
  bool inRange;
  bool filled;               // the password (or none, for an open network) is used
  int security;              // when filled
  QString password;          // when filled
  SavedWifiProblem problem;  // when refused
  const char* says;          // part of the English line the CLI prints on refusal
};

// Adds a Wi-Fi device, an access point for each network of the table in
// range, and one saved connection per row whose GetSecrets answers with
// NetworkManager's shape. Returns the table.
std::vector<SavedWifiCase> AddSavedWifiTable(NetworkManagerMock& nm);

}  // namespace velmora::test
