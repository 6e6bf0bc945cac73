#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <mutex>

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
  std::array<char, 4096> exe{};
  const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size() - 1);
  if (n <= 0) return {};
  const std::filesystem::path program(std::string(exe.data(), static_cast<std::size_t>(n)));
  return program.parent_path() / ".." / "lib" / "libvelmora_transport.so";
}

void SetTransportModulePath(const std::filesystem::path& path) {
  LoaderState& state = State();
  std::lock_guard lock(state.mutex);
  state.modulePath = path;
}

Transport* LoadTransport(std::string* error) {
  LoaderState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.tried) {
    state.tried = true;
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
