#include "platform/linux/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace velmora {

FontConfigWarmUp::FontConfigWarmUp() {
  try {
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread: the fonts load their configuration when first used.
  }
}

FontConfigWarmUp::~FontConfigWarmUp() { Wait(); }

void FontConfigWarmUp::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace velmora
