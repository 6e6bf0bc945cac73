// A stop request shared between the thread that starts a piece of background
// work and the worker that runs it. The worker looks at it between steps and
// inside long waits (the web transport checks it while a request is open), so
// that cancelled work ends soon instead of running into its time-outs.
#pragma once

#include <atomic>
#include <memory>

namespace velmora {

using StopFlag = std::shared_ptr<const std::atomic<bool>>;

// True once a stop was requested; a null flag never stops.
inline bool StopRequested(const StopFlag& flag) {
  return flag != nullptr && flag->load(std::memory_order_acquire);
}

}  // namespace velmora
