#include "browser/browser_loader.h"

#include <dlfcn.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QProcess>
#include <QSurfaceFormat>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "browser/browser_engine.h"
#include "core/user_folder.h"
#include "platform/linux/program_folder/library_path.h"
#include "ui/service_config.h"
#include "ui/user_data.h"

// Qt's process-wide OpenGL context that the contexts of every window share
// (exported by Qt GUI, not declared in its public headers).
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace velmora {
namespace {

struct LoaderState {
  std::filesystem::path modulePath;
  std::filesystem::path storageFolder;
  bool modulePathSet = false;
  bool storageFolderSet = false;
  bool flagsAdded = false;
  bool enabled = false;
  // The files mapped into the process before the engine was loaded.
  std::set<std::string> filesBeforeEngine;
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

bool HostCharacters(const std::string& text, bool address) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [address](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || (address && (c == '[' || c == ']' || c == ':'));
  });
}

bool PortText(const std::string& text) {
  return !text.empty() && text.size() <= 5 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Adds the mappings of the web services in use to the flags the browser
// reads when it starts; the user's own flags stay, before them.
void AddServiceFlags() {
  const std::string rules = BrowserHostResolverRules(ServiceEndpointsInUse().connectTo);
  if (rules.empty()) return;
  const char* given = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  std::string flags = given != nullptr ? given : "";
  if (!flags.empty()) flags += ' ';
  // The value has blanks: the browser splits its flags at blanks outside
  // double quotes.
  flags += "\"--host-resolver-rules=" + rules + "\"";
  ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
}

// The engine composes its pages with OpenGL contexts that share their
// objects with one global context. Qt makes that context when the
// application object starts with Qt::AA_ShareOpenGLContexts set, which loads
// the OpenGL driver at every start; the program sets the attribute only
// after the application object exists, and the context is made here, on the
// first sign-in. The context lives until the application object ends.
bool PrepareSharedOpenGlContext(QString* error) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    if (error) *error = QStringLiteral("the browser needs a graphical application object");
    return false;
  }
  // The engine's widgets share their contexts only with the attribute set.
  // Qt warns that it belongs before the application object, where it would
  // make the context at start: that warning is left out, the context is
  // made below.
  if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
          if (!message.contains(QLatin1String("must be set before QCoreApplication")))
            previous(type, context, message);
        });
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(previous);
  }
  if (qt_gl_global_share_context() != nullptr) return true;
  auto* context = new QOpenGLContext;
  context->setFormat(QSurfaceFormat::defaultFormat());
  // Set even when it cannot be created (no OpenGL), as the engine's own
  // start-up does: the engine then draws without it.
  context->create();
  qt_gl_set_global_share_context(context);
  qAddPostRoutine([] {
    QOpenGLContext* shared = qt_gl_global_share_context();
    qt_gl_set_global_share_context(nullptr);
    delete shared;
  });
  return true;
}

struct FileMapping {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  bool writable = false;
  std::string path;
};

// The file-backed mappings of this process, from /proc/self/maps.
std::vector<FileMapping> FileMappings() {
  std::vector<FileMapping> mappings;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t slash = line.find(" /");
    if (slash == std::string::npos) continue;
    FileMapping mapping;
    std::istringstream fields(line);
    std::string range, permissions;
    fields >> range >> permissions;
    const std::size_t dash = range.find('-');
    if (dash == std::string::npos || permissions.size() < 2) continue;
    mapping.start = std::stoull(range.substr(0, dash), nullptr, 16);
    mapping.end = std::stoull(range.substr(dash + 1), nullptr, 16);
    mapping.writable = permissions[1] == 'w';
    mapping.path = line.substr(slash + 1);
    mappings.push_back(std::move(mapping));
  }
  return mappings;
}

}  // namespace

void ReleaseBrowserMemory() {
  LoaderState& state = State();
  if (state.engine == nullptr) return;
  // The heap's free memory at its top and in its arenas goes back to the
  // system.
  ::malloc_trim(0);
  // The engine's and the OpenGL driver's code and read-only data (files
  // mapped since the engine was loaded, well over a hundred MiB) stay
  // mapped but leave memory: the kernel reads them again from the files if
  // a later sign-in runs them (pages other processes map too stay). Writable
  // mappings hold data and stay, as do devices'.
  for (const FileMapping& mapping : FileMappings()) {
    if (mapping.writable || mapping.path.rfind("/dev/", 0) == 0 ||
        state.filesBeforeEngine.count(mapping.path) != 0)
      continue;
    ::madvise(reinterpret_cast<void*>(mapping.start), mapping.end - mapping.start, MADV_PAGEOUT);
  }
}

bool SandboxRefusesUser(bool root, const char* chromiumFlags, bool sandboxDisabled) {
  if (!root || sandboxDisabled) return false;
  if (chromiumFlags == nullptr) return true;
  // The browser splits its flags at blanks outside double quotes (which it
  // removes); a switch may start with one or two dashes and may carry a
  // value.
  for (const QString& word : QProcess::splitCommand(QString::fromLocal8Bit(chromiumFlags))) {
    const qsizetype dashes = word.startsWith(QLatin1String("--")) ? 2
                             : word.startsWith(QLatin1Char('-'))  ? 1
                                                                  : 0;
    if (dashes == 0) continue;
    if (word.mid(dashes).section(QLatin1Char('='), 0, 0) == QLatin1String("no-sandbox"))
      return false;
  }
  return true;
}

bool BrowserSandboxRefusesThisUser() {
  return SandboxRefusesUser(::getuid() == 0 || ::geteuid() == 0,
                            std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"),
                            std::getenv("QTWEBENGINE_DISABLE_SANDBOX") != nullptr);
}

std::string BrowserHostResolverRules(const std::vector<std::string>& connectTo) {
  std::string rules;
  std::set<std::string> mapped;
  for (const std::string& entry : connectTo) {
    const std::size_t hostEnd = entry.find(':');
    if (hostEnd == std::string::npos) continue;
    const std::size_t portEnd = entry.find(':', hostEnd + 1);
    const std::size_t targetPort = entry.rfind(':');
    if (portEnd == std::string::npos || targetPort <= portEnd) continue;
    std::string host = entry.substr(0, hostEnd);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
    const std::string port = entry.substr(hostEnd + 1, portEnd - hostEnd - 1);
    std::string target = entry.substr(portEnd + 1, targetPort - portEnd - 1);
    const std::string toPort = entry.substr(targetPort + 1);
    if (target.empty()) target = host;
    if (!HostCharacters(host, false) || !PortText(port) || !HostCharacters(target, true) ||
        !PortText(toPort))
      continue;
    if (!mapped.insert(host).second) continue;
    if (!rules.empty()) rules += ", ";
    rules += "MAP " + host + " " + target + ":" + toPort;
  }
  return rules;
}

std::filesystem::path DefaultBrowserModulePath() {
  return LibraryBesideProgram("libvelmora_webengine.so");
}

std::filesystem::path DefaultBrowserStorageFolder() {
  const std::filesystem::path data = GetUserDataFolder();
  if (data.empty()) return {};
  return data / "Browser";
}

void EnableBrowserEngine(bool enabled) { State().enabled = enabled; }

void SetBrowserModulePath(const std::filesystem::path& path) {
  State().modulePath = path;
  State().modulePathSet = true;
}

void SetBrowserStorageFolder(const std::filesystem::path& folder) {
  State().storageFolder = folder;
  State().storageFolderSet = true;
}

BrowserEngine* LoadBrowserEngine(QString* error, bool* refusedAsRoot) {
  if (refusedAsRoot) *refusedAsRoot = false;
  LoaderState& state = State();
  if (state.engine != nullptr) return state.engine;
  if (QCoreApplication::instance() == nullptr) {
    if (error) *error = QStringLiteral("the browser needs the application object");
    return nullptr;
  }
  // Only a program that enabled the browser loads it (or one that set
  // Qt::AA_ShareOpenGLContexts before its application object, as a program
  // linked with the engine would).
  if (!state.enabled && !QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
    if (error) *error = QStringLiteral("the browser is not enabled in this program");
    return nullptr;
  }
  // The browser ends the whole process when it starts as root with its
  // sandbox on; the sign-in is refused instead.
  if (BrowserSandboxRefusesThisUser()) {
    if (refusedAsRoot) *refusedAsRoot = true;
    if (error)
      *error = QStringLiteral(
          "the browser's sandbox cannot run as root (QTWEBENGINE_CHROMIUM_FLAGS has no "
          "--no-sandbox)");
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
  // The browser reads its flags once, when the module starts it.
  if (!state.flagsAdded) {
    AddServiceFlags();
    state.flagsAdded = true;
  }
  if (state.filesBeforeEngine.empty()) {
    for (const FileMapping& mapping : FileMappings()) state.filesBeforeEngine.insert(mapping.path);
  }
  if (!PrepareSharedOpenGlContext(error)) return nullptr;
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
  if (state.engine == nullptr) {
    if (error) *error = QStringLiteral("the browser engine did not start");
    return nullptr;
  }
  // The CA a services file named (read when the file was), for its hosts.
  const web::ServiceEndpoints& endpoints = ServiceEndpointsInUse();
  QStringList hosts;
  if (!endpoints.caPem.empty()) {
    for (const std::string& host : web::NamedHosts(endpoints))
      hosts.push_back(QString::fromStdString(host));
  }
  state.engine->SetTrustedCertificates(QByteArray::fromStdString(endpoints.caPem), hosts);
  return state.engine;
}

bool BrowserEngineLoaded() { return State().engine != nullptr; }

bool BrowserEngineIncluded() { return true; }

std::filesystem::path BrowserStorageFolder() {
  return State().storageFolderSet ? State().storageFolder : DefaultBrowserStorageFolder();
}

}  // namespace velmora
