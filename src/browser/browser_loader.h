// Loading the browser engine module on first use.
#pragma once

#include <QString>

#include <filesystem>

namespace velmora {

class BrowserEngine;

// Where the engine module is loaded from: "<directory of the running
// program>/../lib/libvelmora_webengine.so" (the build tree and an
// installation have the same layout), never the current directory or the
// library search path. Empty when the program's own path cannot be read.
std::filesystem::path DefaultBrowserModulePath();

// The folder that holds the browser's cookies and cache: "Browser" in the
// user's data folder. Empty when there is no data folder.
std::filesystem::path DefaultBrowserStorageFolder();

// Settings for the first load; later calls change nothing once the engine is
// loaded. Tests point these at their own build and temporary folders.
void SetBrowserModulePath(const std::filesystem::path& path);
void SetBrowserStorageFolder(const std::filesystem::path& folder);

// The engine, loaded on the first call: creates the storage folder readable
// by its owner only (and narrows an existing one to that), loads the module
// and creates the engine. Needs a QApplication. Returns nullptr and sets
// `error` (a sentence for the user or the log) when any step fails; a failed
// load is retried on the next call.
BrowserEngine* LoadBrowserEngine(QString* error = nullptr);

// Whether LoadBrowserEngine has succeeded in this process. Never loads.
bool BrowserEngineLoaded();

}  // namespace velmora
