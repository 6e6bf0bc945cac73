// The web transport of the Windows build. The Linux build loads its
// transport from a module at the first request; here the transport is part
// of the program and made once, by MakeWindowsTransport.
#include <memory>
#include <mutex>

#include "web/transport.h"

namespace velmora::web {
namespace {

// The one place where the Windows build makes its transport. Until the
// program has a Windows transport, requests fail with the reason below
// (the pages show their usual "could not be reached" message, and the log
// says why).
std::unique_ptr<Transport> MakeWindowsTransport(std::string& error) {
  error = "web requests are not available on Windows yet";
  return nullptr;
}

struct TransportState {
  std::once_flag made;
  std::unique_ptr<Transport> transport;  // lives until exit
  std::string error;
};

TransportState& State() {
  static TransportState state;
  return state;
}

}  // namespace

Transport* LoadTransport(std::string* error) {
  TransportState& state = State();
  std::call_once(state.made, [&state] { state.transport = MakeWindowsTransport(state.error); });
  if (state.transport == nullptr && error != nullptr) *error = state.error;
  return state.transport.get();
}

// There is no module to load on Windows.
std::filesystem::path DefaultTransportModulePath() { return {}; }

void SetTransportModulePath(const std::filesystem::path&) {}

}  // namespace velmora::web
