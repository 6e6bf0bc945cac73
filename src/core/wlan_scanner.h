// WlanScanner: the port through which the program sees the wireless networks
// around the computer. The Linux adapter asks NetworkManager over D-Bus; the
// network list dialog and `velmora-cli networks` use it from a worker thread.
#pragma once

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

struct WlanScanResult {
  // False when no scan could be made at all (no system bus, no NetworkManager,
  // no wireless device); `networks` is then empty and `problem` says why.
  bool ok = false;
  std::string problem;
  // One entry per network name, first occurrence wins, in the order seen.
  std::vector<WlanNetwork> networks;
};

class WlanScanner {
 public:
  virtual ~WlanScanner() = default;
  // Blocks until the scan has ended; safe to call from a worker thread.
  virtual WlanScanResult Scan() = 0;
};

}  // namespace velmora
