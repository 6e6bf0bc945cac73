// The virtual camera's two readers of outside text: the fault spec (from the
// command line) and the state file (from disk). The first byte chooses one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sim/fault_spec.h"
#include "sim/virtual_camera.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  ++data;
  --size;
  if (mode & 1) {
    velmora::VirtualCamera::State state;
    std::string problem;
    if (velmora::ParseCameraState(data, size, state, problem)) {
      if (state.wifi.size() != velmora::kWifiRecordSize ||
          state.sns.size() != velmora::kSnsRecordSize) {
        __builtin_trap();
      }
    }
  } else {
    velmora::FaultSpec spec;
    std::string error;
    const bool ok = velmora::ParseFaultSpec(
        std::string_view(reinterpret_cast<const char*>(data), size), spec, error);
    if (!ok && error.empty()) __builtin_trap();  // a refusal always says why
  }
  return 0;
}
