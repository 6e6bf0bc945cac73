// Loading the browser engine module on first use.
#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

class BrowserEngine;

// Where the engine module is loaded from: libvelmora_webengine.so in the
// program's private library folder (LibraryBesideProgram; the build tree and
// an installation have the same layout), never the current directory or the
// library search path. Empty when the program's own path cannot be read.
std::filesystem::path DefaultBrowserModulePath();

// The folder that holds the browser's cookies and cache: "Browser" in the
// user's data folder. Empty when there is no data folder.
std::filesystem::path DefaultBrowserStorageFolder();

// Lets LoadBrowserEngine load the engine in this program (the program does
// so; test programs that must not start the browser do not). A program that
// set Qt::AA_ShareOpenGLContexts before its application object is enabled
// too.
void EnableBrowserEngine(bool enabled = true);

// Settings for the first load; later calls change nothing once the engine is
// loaded. Tests point these at their own build and temporary folders.
void SetBrowserModulePath(const std::filesystem::path& path);
void SetBrowserStorageFolder(const std::filesystem::path& folder);

// The engine, loaded on the first call: creates the storage folder readable
// by its owner only (and narrows an existing one to that), loads the module
// and creates the engine. The web services in use (the --services file)
// take effect here: their connect-to mappings are added to the browser's
// flags (QTWEBENGINE_CHROMIUM_FLAGS, after those already set) before the
// module loads, and their CA file becomes the engine's trusted CA. Needs a
// QApplication and an enabled browser (EnableBrowserEngine). The engine
// needs Qt::AA_ShareOpenGLContexts and a global shared OpenGL context, which
// Qt would make at start (loading the OpenGL driver) when the attribute is
// set before the application object: both are set up here, on the first
// load, unless the program did so already. Refuses to load as
// root unless the browser's sandbox is off (the browser would end the
// process; `refusedAsRoot` is then set). Returns nullptr and sets `error` (a
// sentence for the log) when any step fails; a failed load is retried on the
// next call.
BrowserEngine* LoadBrowserEngine(QString* error = nullptr, bool* refusedAsRoot = nullptr);

// The browser's host mapping for connect-to entries
// "HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT", as Chromium's host resolver
// rules: "MAP HOST CONNECT-TO-HOST:CONNECT-TO-PORT, ..." (an empty
// connect-to host keeps HOST). The browser maps host names whatever the
// port; the first entry for a host wins. Entries with anything but host
// name, address and port characters are left out, so that the value cannot
// carry other browser flags. Empty when nothing is mapped.
std::string BrowserHostResolverRules(const std::vector<std::string>& connectTo);

// Whether the browser would refuse to start and end the process: running as
// root (`root`) with its sandbox on, that is without a no-sandbox switch
// among `chromiumFlags` (the QTWEBENGINE_CHROMIUM_FLAGS value, null when
// unset) and without `sandboxDisabled` (QTWEBENGINE_DISABLE_SANDBOX set).
bool SandboxRefusesUser(bool root, const char* chromiumFlags, bool sandboxDisabled);
// The same for this process and its environment.
bool BrowserSandboxRefusesThisUser();

// Gives memory the loaded engine holds but does not use while no page is
// open back to the system: the heap's free memory, and the resident pages
// of the files mapped since the engine was loaded (its own and the OpenGL
// driver's code), which the kernel reads again when a later page runs them.
// Does nothing before the engine is loaded.
void ReleaseBrowserMemory();

// Whether this build of the program has a browser engine at all. The
// Windows build has none (no engine builds with its compiler): a sign-in
// then says that it needs the browser component, and everything else works.
bool BrowserEngineIncluded();

// Whether LoadBrowserEngine has succeeded in this process. Never loads.
bool BrowserEngineLoaded();

// The storage folder the engine uses or would use (the one set for tests, or
// the default).
std::filesystem::path BrowserStorageFolder();

}  // namespace velmora
