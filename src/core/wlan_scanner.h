// WlanScanner: the port through which the program sees the wireless networks
// around the computer and the ones this computer has saved. The Linux adapter
// asks NetworkManager over D-Bus, the Windows adapter asks the WLAN service
// through the WLAN API; the network list dialog and `velmora-cli` use it from
// a worker thread. A system without saved networks keeps the default answers
// below, which say so.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

// Security codes, numbered as the Wi-Fi record and the Wi-Fi page number them.
enum WlanSecurity : int { kWlanSecurityNone = 0, kWlanSecurityWep = 1, kWlanSecurityWpa = 2 };

struct WlanNetwork {
  std::string ssid;  // UTF-8, trimmed, never empty
  int security = kWlanSecurityNone;
  // This computer has a saved connection for the network.
  bool saved = false;
  // False for a saved network that the scan did not see, or when no scan
  // could be made.
  bool inRange = true;
};

// Why no scan could be made, for a window to say in the user's language.
enum class WlanScanProblem {
  None,
  NoSystemBus,       // the system D-Bus cannot be reached
  NoNetworkManager,  // nothing answers for NetworkManager on it
  NoWifiDevice,      // the system knows no Wi-Fi device
  Failed,            // the system answered, but gave no list of networks
  NoWlanService,     // Windows: the WLAN service is not running or not installed
};

struct WlanScanResult {
  // False when no scan could be made at all (no system bus, no NetworkManager
  // or WLAN service, no wireless device); `networks` is then empty and `problem` says why.
  bool ok = false;
  std::string problem;
  // One entry per network name, first occurrence wins, in the order seen.
  std::vector<WlanNetwork> networks;
  // What `problem` says, as a kind.
  WlanScanProblem kind = WlanScanProblem::None;
};

// Why a saved network, or its password, cannot be used, for a window to say
// in the user's language.
enum class SavedWifiProblem {
  None,
  NotAvailable,      // this system offers no saved networks to programs
  NoSystemBus,       // the system D-Bus cannot be reached
  NoNetworkManager,  // nothing answers for NetworkManager on it
  NotSaved,          // no saved connection has that network name
  PermissionDenied,  // the system's policy refused to give the password
  AgentOwned,        // the password is kept by the user's keyring, not the system
  AskEveryTime,      // the connection asks for its password every time
  NoSecret,          // the connection has no stored password
  Enterprise,        // 802.1X: WPA Enterprise, dynamic WEP or LEAP
  SaeOnly,           // WPA3 Personal only, which the camera cannot join
  Unsupported,       // another method the camera has none of (for example OWE)
  UnusableWepKey,    // a WEP key of neither 5 or 13 characters nor 10 or 26 hex digits
  DoesNotFit,        // the password does not fit the camera's record
  Failed,            // NetworkManager answered with an error
};

// The saved Wi-Fi networks of this computer.
struct SavedWifiList {
  bool ok = false;
  std::string problem;
  SavedWifiProblem kind = SavedWifiProblem::None;
  // One entry per network name, each marked saved.
  std::vector<WlanNetwork> networks;
};

// What a saved network gives the camera: its security code and password.
struct SavedWifiSecret {
  bool ok = false;
  int security = kWlanSecurityNone;
  // UTF-8; empty for an open network. Never logged, never kept beyond the
  // field or the record it is meant for.
  std::string password;
  std::string problem;  // why not, one line
  SavedWifiProblem kind = SavedWifiProblem::None;
};

inline constexpr char kNoSavedNetworks[] = "saved networks are not available on this system";

class WlanScanner {
 public:
  // Polled while a scan waits; true asks the scan to end early with what it has.
  using StopCheck = std::function<bool()>;

  virtual ~WlanScanner() = default;
  // Blocks until the scan has ended; safe to call from a worker thread.
  virtual WlanScanResult Scan() = 0;
  // The same, but a scan that waits for the radio returns early once
  // `stopRequested` says so (the window that asked is going away). A scanner
  // that never waits needs nothing more than Scan().
  virtual WlanScanResult ScanUnlessStopped(const StopCheck& stopRequested) {
    (void)stopRequested;
    return Scan();
  }
  // The networks this computer has saved connections for, whether in range
  // or not. Asks for no secret.
  virtual SavedWifiList SavedNetworks() {
    return {false, kNoSavedNetworks, SavedWifiProblem::NotAvailable, {}};
  }
  // The security method and password of the saved network `ssid`, if the
  // system allows it (it may ask the user first) and the camera can take
  // them. Blocks until the system has decided; returns early, refused with
  // Failed, once `stopRequested` says so.
  virtual SavedWifiSecret SavedPassword(const std::string& ssid, const StopCheck& stopRequested) {
    (void)ssid;
    (void)stopRequested;
    SavedWifiSecret refused;
    refused.problem = kNoSavedNetworks;
    refused.kind = SavedWifiProblem::NotAvailable;
    return refused;
  }
};

// The scanned networks in scan order, those with a saved connection marked,
// then the saved networks the scan did not see (not in range).
inline std::vector<WlanNetwork> MergeSavedNetworks(std::vector<WlanNetwork> scanned,
                                                   const std::vector<WlanNetwork>& saved) {
  for (const WlanNetwork& known : saved) {
    bool seen = false;
    for (WlanNetwork& network : scanned) {
      if (network.ssid == known.ssid) {
        network.saved = true;
        seen = true;
      }
    }
    if (seen) continue;
    WlanNetwork away = known;
    away.saved = true;
    away.inRange = false;
    scanned.push_back(std::move(away));
  }
  return scanned;
}

}  // namespace velmora
