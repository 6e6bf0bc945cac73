/*
 * Turns the settings of one saved connection into a list entry, and later its secrets into a
 * password for the camera or a reason why there is none. NmSavedWifiConnection reads the settings
 * once into an NmSavedConnection, and the two later steps work from that struct.
 * NmRefusalBeforeAsking comes first and settles what the settings alone can decide;
 * NmSecretFromAnswer then checks the secrets that were fetched. Nothing is kept between calls, so
 * the caller carries the struct along and keeps that order.
 */
#include "platform/linux/networkmanager/nm_saved_connections.h"

#include <QByteArray>
#include <QVariant>

#include <string_view>

#include "core/settings_limits.h"
#include "core/text.h"
#include "core/wlan_networks.h"
#include "platform/linux/networkmanager/nm_access_points.h"

namespace velmora {
namespace {

// Refused whatever the length: a passphrase of 13 characters would otherwise pass as a
// 13-character key.
constexpr std::uint32_t kWepKeyTypePassphrase = 2;

SavedWifiSecret Refused(SavedWifiProblem kind) {
  SavedWifiSecret refused;
  refused.kind = kind;
  refused.problem = SavedWifiProblemText(kind);
  return refused;
}

// True for an empty text as well, so the caller tests the length first.
bool IsHexDigits(std::string_view text) {
  for (const char c : text) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

// The secret of `name` in the answer, as UTF-8; empty when it is missing.
std::string SecretValue(const NmSettingsMap& secrets, const QString& name) {
  // A missing setting gives an empty map and a missing property an invalid QVariant, whose string
  // is empty, so neither needs a check of its own.
  const QVariantMap security = secrets.value(QString::fromLatin1(kNmWirelessSecuritySetting));
  return security.value(name).toString().toStdString();
}

// Why a connection has no password to give, from how it keeps it.
SavedWifiProblem MissingSecret(std::uint32_t flags) {
  if ((flags & kNmSecretNotSaved) != 0) return SavedWifiProblem::AskEveryTime;
  if ((flags & kNmSecretAgentOwned) != 0) return SavedWifiProblem::AgentOwned;
  return SavedWifiProblem::NoSecret;
}

}  // namespace

std::optional<NmSavedConnection> NmSavedWifiConnection(const NmSettingsMap& settings) {
  const QVariantMap connection = settings.value(QStringLiteral("connection"));
  if (connection.value(QStringLiteral("type")).toString() != QLatin1String("802-11-wireless")) {
    return std::nullopt;
  }
  const QVariantMap wireless = settings.value(QStringLiteral("802-11-wireless"));
  const QString mode = wireless.value(QStringLiteral("mode")).toString();
  // A connection that states no mode reads as an empty string here and is kept as a client.
  if (mode == QLatin1String("ap") || mode == QLatin1String("mesh")) return std::nullopt;
  NmSavedConnection saved;
  saved.ssid = NmNetworkName(wireless.value(QStringLiteral("ssid")).toByteArray());
  if (saved.ssid.empty()) return std::nullopt;
  // A missing timestamp becomes 0, so such a connection loses to one of the same name that has
  // been used.
  saved.timestamp = connection.value(QStringLiteral("timestamp")).toULongLong();

  // Without this setting keyMgmt stays empty, which is how the later steps recognise an open
  // network.
  const auto security = settings.constFind(QString::fromLatin1(kNmWirelessSecuritySetting));
  if (security != settings.constEnd()) {
    const QVariantMap& s = *security;
    saved.keyMgmt = s.value(QStringLiteral("key-mgmt")).toString().toStdString();
    saved.authAlg = s.value(QStringLiteral("auth-alg")).toString().toStdString();
    saved.pskFlags = s.value(QStringLiteral("psk-flags")).toUInt();
    saved.wepKeyFlags = s.value(QStringLiteral("wep-key-flags")).toUInt();
    saved.wepKeyType = s.value(QStringLiteral("wep-key-type")).toUInt();
    saved.wepTxKeyIndex = s.value(QStringLiteral("wep-tx-keyidx")).toUInt();
  }
  // In NetworkManager "none" stands for static WEP keys, not for an open network. This value is
  // for the list and promises no password: "ieee8021x" is listed as WEP and "wpa-eap" as WPA, yet
  // NmRefusalBeforeAsking refuses both as Enterprise.
  if (saved.keyMgmt.empty()) {
    saved.security = kWlanSecurityNone;
  } else if (saved.keyMgmt == "none" || saved.keyMgmt == "ieee8021x") {
    saved.security = kWlanSecurityWep;
  } else if (saved.keyMgmt == "owe") {
    // Enhanced Open: no password, but encrypted in a way the camera lacks.
    saved.security = kWlanSecurityNone;
  } else {
    saved.security = kWlanSecurityWpa;
  }
  return saved;
}

SavedWifiSecret NmRefusalBeforeAsking(const NmSavedConnection& connection, bool pskInRange) {
  const std::string& keyMgmt = connection.keyMgmt;
  if (keyMgmt.empty()) {
    SavedWifiSecret open;
    open.ok = true;
    open.security = kWlanSecurityNone;
    return open;
  }
  if (keyMgmt == "wpa-eap" || keyMgmt == "wpa-eap-suite-b-192" || keyMgmt == "ieee8021x") {
    return Refused(SavedWifiProblem::Enterprise);
  }
  if (keyMgmt == "sae" && !pskInRange) return Refused(SavedWifiProblem::SaeOnly);
  if (keyMgmt == "none") {
    // The index becomes part of the secret's name, and WEP has the four key slots 0 to 3.
    if (connection.wepTxKeyIndex > 3) return Refused(SavedWifiProblem::UnusableWepKey);
    // An agent-owned key is not refused here. It is asked for, and MissingSecret names the keyring
    // if the answer comes back without it.
    if ((connection.wepKeyFlags & kNmSecretNotSaved) != 0) {
      return Refused(SavedWifiProblem::AskEveryTime);
    }
    return {};
  }
  if (keyMgmt == "wpa-psk" || keyMgmt == "sae") {
    if ((connection.pskFlags & kNmSecretNotSaved) != 0) {
      return Refused(SavedWifiProblem::AskEveryTime);
    }
    return {};
  }
  // "owe", the ad-hoc "wpa-none" and whatever a later NetworkManager adds.
  return Refused(SavedWifiProblem::Unsupported);
}

SavedWifiSecret NmSecretFromAnswer(const NmSavedConnection& connection,
                                   const NmSettingsMap& secrets) {
  const bool wep = connection.keyMgmt == "none";
  const std::uint32_t flags = wep ? connection.wepKeyFlags : connection.pskFlags;
  // With index 2 the secret looked up is "wep-key2".
  const QString name =
      wep ? QStringLiteral("wep-key%1").arg(connection.wepTxKeyIndex) : QStringLiteral("psk");
  SavedWifiSecret secret;
  secret.password = SecretValue(secrets, name);
  if (secret.password.empty()) return Refused(MissingSecret(flags));

  // The same rules as a typed password: whole in the record, as text.
  if (secret.password.size() > limits::kPasswordBytes || !IsValidUtf8(secret.password) ||
      secret.password.find('\0') != std::string::npos) {
    return Refused(SavedWifiProblem::DoesNotFit);
  }
  if (wep) {
    // Lengths are in bytes. "12345abcde" has 10 and passes as hexadecimal; "12345abcdz" has 10 too
    // but is refused for its last letter.
    const std::size_t length = secret.password.size();
    const bool characters = length == 5 || length == 13;
    const bool hex = (length == 10 || length == 26) && IsHexDigits(secret.password);
    if (connection.wepKeyType == kWepKeyTypePassphrase || !(characters || hex)) {
      return Refused(SavedWifiProblem::UnusableWepKey);
    }
    secret.security = kWlanSecurityWep;
  } else {
    secret.security = kWlanSecurityWpa;
  }
  secret.ok = true;
  return secret;
}

// Returns string literals, so the pointer stays valid and must not be freed.
const char* SavedWifiProblemText(SavedWifiProblem kind) {
  switch (kind) {
    case SavedWifiProblem::None:
      return "";
    case SavedWifiProblem::NotAvailable:
      return kNoSavedNetworks;
    case SavedWifiProblem::NoSystemBus:
      return "cannot reach the system D-Bus";
    case SavedWifiProblem::NoNetworkManager:
      return "NetworkManager is not running";
    case SavedWifiProblem::NotSaved:
      return "this computer has no saved connection of that name";
    case SavedWifiProblem::PermissionDenied:
      return "the system did not allow reading the saved password";
    case SavedWifiProblem::AgentOwned:
      return "the password is kept in the user's keyring, not by NetworkManager";
    case SavedWifiProblem::AskEveryTime:
      return "the connection asks for its password every time and keeps none";
    case SavedWifiProblem::NoSecret:
      return "the connection has no saved password";
    case SavedWifiProblem::Enterprise:
      return "the network uses 802.1X (enterprise) sign-in, which the camera cannot use";
    case SavedWifiProblem::SaeOnly:
      return "the network uses WPA3 (SAE) only, which the camera cannot use";
    case SavedWifiProblem::Unsupported:
      return "the network uses a security method the camera does not have";
    case SavedWifiProblem::UnusableWepKey:
      return "the saved WEP key is not 5 or 13 characters or 10 or 26 hexadecimal digits";
    case SavedWifiProblem::DoesNotFit:
      return "the saved password does not fit the camera's record";
    case SavedWifiProblem::Failed:
      // Failed shares the text after the switch with values outside the enum. Leaving out a
      // default lets a compiler warn when a new kind has no text.
      break;
  }
  return "NetworkManager did not give the saved password";
}

}  // namespace velmora
