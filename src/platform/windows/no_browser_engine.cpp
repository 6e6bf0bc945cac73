// The browser of the Windows build (browser/browser_loader.h): there is no
// engine, since the browser engine does not build with MinGW-w64. The
// sign-in dialogs open, find no engine and say that signing in needs the
// browser component; accounts already on the camera stay as they are and
// their channels are read as on Linux. No engine means no cookies either,
// so forgetting a service's cookies has nothing to do.
#include "browser/browser_loader.h"

namespace velmora {

bool BrowserEngineIncluded() { return false; }

std::filesystem::path DefaultBrowserModulePath() { return {}; }

std::filesystem::path DefaultBrowserStorageFolder() { return {}; }

void EnableBrowserEngine(bool) {}

void SetBrowserModulePath(const std::filesystem::path&) {}

void SetBrowserStorageFolder(const std::filesystem::path&) {}

BrowserEngine* LoadBrowserEngine(QString* error, bool* refusedAsRoot) {
  if (error != nullptr) *error = QStringLiteral("this build has no browser engine");
  if (refusedAsRoot != nullptr) *refusedAsRoot = false;
  return nullptr;
}

bool SandboxRefusesUser(bool, const char*, bool) { return false; }

bool BrowserSandboxRefusesThisUser() { return false; }

void ReleaseBrowserMemory() {}

bool BrowserEngineLoaded() { return false; }

std::filesystem::path BrowserStorageFolder() { return {}; }

bool ClearStoredCookies(const std::filesystem::path&, const QString&) { return true; }

}  // namespace velmora
