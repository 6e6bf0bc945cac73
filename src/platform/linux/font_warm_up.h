// Loads the desktop's font configuration (fontconfig: its rule files and
// font caches) on a thread of its own while the program starts. Loading it
// is the largest single cost of showing the first text, and it needs nothing
// from the rest of the start: started first thing, it runs beside the
// application object's and the camera's start-up instead of after them.
#pragma once

#include <thread>

namespace velmora {

class FontConfigWarmUp {
 public:
  FontConfigWarmUp();
  ~FontConfigWarmUp();  // waits
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

  // Waits until the configuration is loaded. Call before the first font is
  // made: a font made meanwhile would load a second configuration.
  void Wait();

 private:
  std::thread thread_;
};

}  // namespace velmora
