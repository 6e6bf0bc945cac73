// WlanScanner: the port through which the program sees the wireless networks
// around the computer. The Linux adapter asks NetworkManager over D-Bus, the
// Windows adapter asks the WLAN service through the WLAN API. The network
// list dialog and `velmora-cli networks` use it from a worker thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

// Security codes, numbered as the Wi-Fi record and the Wi-Fi page number them.
enum WlanSecurity : int { kWlanSecurityNone = 0, kWlanSecurityWep = 1, kWlanSecurityWpa = 2 };

struct WlanNetwork {
  std::string ssid;  // UTF-8, trimmed, never empty
  int security = kWlanSecurityNone;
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
};

}  // namespace velmora
