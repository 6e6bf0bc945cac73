// The parts of the program's start that differ by platform, one factory
// each. src/app/platform_parts.cpp makes the Linux ones; the Windows build
// puts src/platform/windows/app_platform_parts.cpp in its place.
#pragma once

#include <memory>

#include "core/wlan_scanner.h"

namespace velmora {

// The wireless scanner behind the Wi-Fi page's network list.
std::unique_ptr<WlanScanner> MakeWlanScanner();

// Loads the system's font configuration beside the rest of the start, where
// the platform has one to load. Wait() before the first font is made.
class FontWarmUp {
 public:
  virtual ~FontWarmUp() = default;
  virtual void Wait() = 0;
};
std::unique_ptr<FontWarmUp> StartFontWarmUp();

}  // namespace velmora
