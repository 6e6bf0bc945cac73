#include "browser/browser_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>

#include <array>
#include <mutex>
#include <system_error>

#include "app/user_data.h"
#include "browser/browser_engine.h"
#include "core/user_folder.h"

namespace velmora {
namespace {

struct LoaderState {
  std::filesystem::path modulePath;
  std::filesystem::path storageFolder;
  bool modulePathSet = false;
  bool storageFolderSet = false;
  BrowserEngine* engine = nullptr;  // owned by the module; lives until exit
};

LoaderState& State() {
  static LoaderState state;
  return state;
}

// Creates `folder` (with missing parents) and makes it accessible to its
// owner only, whatever mode it had before.
bool PrepareOwnerOnlyFolder(const std::filesystem::path& folder, QString* error) {
  if (!CreateFolderTree(folder)) {
    if (error)
      *error = QStringLiteral("cannot create the browser folder %1")
                   .arg(QString::fromStdString(folder.string()));
    return false;
  }
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
    if (error)
      *error = QStringLiteral("the browser folder %1 is not a folder of this user")
                   .arg(QString::fromStdString(folder.string()));
    return false;
  }
  if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) {
    if (error)
      *error = QStringLiteral("cannot restrict access to the browser folder %1")
                   .arg(QString::fromStdString(folder.string()));
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path DefaultBrowserModulePath() {
  std::array<char, 4096> exe{};
  const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size() - 1);
  if (n <= 0) return {};
  const std::filesystem::path program(std::string(exe.data(), static_cast<std::size_t>(n)));
  return program.parent_path() / ".." / "lib" / "libvelmora_webengine.so";
}

std::filesystem::path DefaultBrowserStorageFolder() {
  const std::filesystem::path data = GetUserDataFolder();
  if (data.empty()) return {};
  return data / "Browser";
}

void SetBrowserModulePath(const std::filesystem::path& path) {
  State().modulePath = path;
  State().modulePathSet = true;
}

void SetBrowserStorageFolder(const std::filesystem::path& folder) {
  State().storageFolder = folder;
  State().storageFolderSet = true;
}

BrowserEngine* LoadBrowserEngine(QString* error) {
  LoaderState& state = State();
  if (state.engine != nullptr) return state.engine;
  if (QCoreApplication::instance() == nullptr) {
    if (error) *error = QStringLiteral("the browser needs the application object");
    return nullptr;
  }
  const std::filesystem::path folder =
      state.storageFolderSet ? state.storageFolder : DefaultBrowserStorageFolder();
  if (folder.empty() || !folder.is_absolute()) {
    if (error) *error = QStringLiteral("no user data folder for the browser's cookies and cache");
    return nullptr;
  }
  if (!PrepareOwnerOnlyFolder(folder, error)) return nullptr;

  const std::filesystem::path module =
      state.modulePathSet ? state.modulePath : DefaultBrowserModulePath();
  if (module.empty() || !module.is_absolute()) {
    if (error) *error = QStringLiteral("the browser module's path is unknown");
    return nullptr;
  }
  // The module stays loaded until the process ends: its engine does.
  void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    if (error)
      *error = QStringLiteral("cannot load the browser module: %1")
                   .arg(QString::fromLocal8Bit(why ? why : "unknown error"));
    return nullptr;
  }
  using Factory = BrowserEngine* (*)(const char*);
  auto factory = reinterpret_cast<Factory>(::dlsym(handle, "VelmoraCreateBrowserEngine"));
  if (factory == nullptr) {
    if (error) *error = QStringLiteral("the browser module has no engine");
    return nullptr;
  }
  state.engine = factory(folder.c_str());
  if (state.engine == nullptr && error) *error = QStringLiteral("the browser engine did not start");
  return state.engine;
}

bool BrowserEngineLoaded() { return State().engine != nullptr; }

}  // namespace velmora
