// The Linux parts of the program's start (app/platform_parts.h).
#include "app/platform_parts.h"

#include "platform/linux/font_warm_up.h"
#include "platform/linux/networkmanager/nm_wlan_scanner.h"

namespace velmora {

// NetworkManager on the system bus.
std::unique_ptr<WlanScanner> MakeWlanScanner() { return MakeNetworkManagerScanner(); }

namespace {

// fontconfig's rule files and caches, loaded on a thread of their own.
class FontConfigStart : public FontWarmUp {
 public:
  void Wait() override { fonts_.Wait(); }

 private:
  FontConfigWarmUp fonts_;
};

}  // namespace

std::unique_ptr<FontWarmUp> StartFontWarmUp() { return std::make_unique<FontConfigStart>(); }

}  // namespace velmora
