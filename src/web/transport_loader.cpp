/*
 * Loads the web transport from a shared library on the first request and gives later callers the
 * same pointer. LoadTransport makes a single attempt under the mutex and keeps its outcome, either
 * the transport or the reason there is none. A path given to SetTransportModulePath therefore has
 * an effect only before that first call.
 */
#include <dlfcn.h>

#include <mutex>

#include "platform/linux/program_folder/library_path.h"
#include "web/transport.h"

namespace velmora::web {
namespace {

struct LoaderState {
  std::mutex mutex;
  std::filesystem::path modulePath;
  bool tried = false;
  Transport* transport = nullptr;  // owned by the module; lives until exit
  std::string error;
};

LoaderState& State() {
  static LoaderState state;
  return state;
}

}  // namespace

std::filesystem::path DefaultTransportModulePath() {
  return LibraryBesideProgram("libvelmora_transport.so");
}

void SetTransportModulePath(const std::filesystem::path& path) {
  LoaderState& state = State();
  std::lock_guard lock(state.mutex);
  state.modulePath = path;
}

Transport* LoadTransport(std::string* error) {
  LoaderState& state = State();
  std::lock_guard lock(state.mutex);
  // A failed attempt is final too: later calls skip the load and report the stored error again.
  if (!state.tried) {
    state.tried = true;
    // Only an absolute path goes to dlopen, because a bare file name would make it search the
    // system's library directories.
    const std::filesystem::path module =
        state.modulePath.empty() ? DefaultTransportModulePath() : state.modulePath;
    // The module stays loaded until the process ends.
    void* handle = module.is_absolute() ? ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (handle == nullptr) {
      const char* why = module.is_absolute() ? ::dlerror() : "its path is unknown";
      state.error = std::string("cannot load the web transport module: ") +
                    (why != nullptr ? why : "unknown error");
    } else {
      using Factory = Transport* (*)();
      auto factory = reinterpret_cast<Factory>(::dlsym(handle, "VelmoraCreateWebTransport"));
      state.transport = factory != nullptr ? factory() : nullptr;
      if (state.transport == nullptr) state.error = "the web transport module has no transport";
    }
  }
  if (state.transport == nullptr && error != nullptr) *error = state.error;
  return state.transport;
}

}  // namespace velmora::web
