// The Windows parts of the program's start (app/platform_parts.h).
#include <memory>

#include "app/platform_parts.h"

namespace velmora {

namespace {

// Until the program has a Windows scanner, a scan ends at once and says so;
// the network list then offers only a name typed by hand.
class UnavailableScanner : public WlanScanner {
 public:
  WlanScanResult Scan() override {
    WlanScanResult result;
    result.problem = "the Wi-Fi scan is not available on Windows yet";
    result.kind = WlanScanProblem::Failed;
    return result;
  }
};

// Windows' font database is the system's own, with nothing to load ahead.
class NoFontWarmUp : public FontWarmUp {
 public:
  void Wait() override {}
};

}  // namespace

// The one place where the Windows build makes its Wi-Fi scanner.
std::unique_ptr<WlanScanner> MakeWlanScanner() { return std::make_unique<UnavailableScanner>(); }

std::unique_ptr<FontWarmUp> StartFontWarmUp() { return std::make_unique<NoFontWarmUp>(); }

}  // namespace velmora
