// How a saved NetworkManager connection becomes an entry of the network list
// and, when the user asks for it, the security method and password the
// camera gets. Pure functions over the maps NetworkManager answers with
// (GetSettings and GetSecrets, both a{sa{sv}}); no D-Bus.
#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>
#include <string>

#include "core/wlan_scanner.h"

namespace velmora {

// A connection's settings or secrets: setting name -> property -> value.
using NmSettingsMap = QMap<QString, QVariantMap>;

// The setting whose secrets hold a Wi-Fi password.
inline constexpr char kNmWirelessSecuritySetting[] = "802-11-wireless-security";

// NMSettingSecretFlags.
inline constexpr std::uint32_t kNmSecretAgentOwned = 0x1;
inline constexpr std::uint32_t kNmSecretNotSaved = 0x2;
inline constexpr std::uint32_t kNmSecretNotRequired = 0x4;

// NM80211ApSecurityFlags: the access point offers pre-shared keys (WPA or
// WPA2 Personal).
inline constexpr std::uint32_t kNmApKeyMgmtPsk = 0x100;

// What the settings of one saved Wi-Fi connection say, without secrets.
struct NmSavedConnection {
  std::string ssid;  // as the network list shows it
  int security = kWlanSecurityNone;
  std::string keyMgmt;  // "" for an open network
  std::string authAlg;
  std::uint32_t pskFlags = 0;
  std::uint32_t wepKeyFlags = 0;
  std::uint32_t wepKeyType = 0;  // NMWepKeyType: 0 unknown, 1 key, 2 passphrase
  std::uint32_t wepTxKeyIndex = 0;
  std::uint64_t timestamp = 0;  // last use, seconds since 1970
};

// The saved connection in `settings`, or nothing when it is not a Wi-Fi
// connection the camera could join as a client: another type, an access
// point or mesh of this computer's own, or a name the camera's record cannot
// hold (see NmNetworkName).
std::optional<NmSavedConnection> NmSavedWifiConnection(const NmSettingsMap& settings);

// Whether the password must be asked for at all: None when GetSecrets is
// to be called, else the refusal the settings alone decide (802.1X, a method
// the camera lacks, a password the connection never stores). An SAE
// connection is taken as WPA when an access point of its name in range also
// offers pre-shared keys (`pskInRange`, a WPA2/WPA3 mixed network).
// An open network needs no password: ok with security None.
SavedWifiSecret NmRefusalBeforeAsking(const NmSavedConnection& connection, bool pskInRange);

// The camera's security method and password from the answer of
// GetSecrets("802-11-wireless-security"), or why it cannot be used.
SavedWifiSecret NmSecretFromAnswer(const NmSavedConnection& connection,
                                   const NmSettingsMap& secrets);

// The English line for a refusal, as the CLI prints it.
const char* SavedWifiProblemText(SavedWifiProblem kind);

}  // namespace velmora
