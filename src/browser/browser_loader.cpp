#include "browser/browser_loader.h"

#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <set>

#include <mutex>
#include <system_error>

#include "ui/service_config.h"
#include "ui/user_data.h"
#include "browser/browser_engine.h"
#include "core/user_folder.h"
#include "platform/linux/program_folder/library_path.h"

namespace velmora {
namespace {

struct LoaderState {
  std::filesystem::path modulePath;
  std::filesystem::path storageFolder;
  bool modulePathSet = false;
  bool storageFolderSet = false;
  bool flagsAdded = false;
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

}  // namespace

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
  // Loaded after the application object, the engine needs OpenGL contexts
  // shared from the start; without them it crashes on its first page.
  if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
    if (error)
      *error = QStringLiteral("the application was started without shared OpenGL contexts");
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

std::filesystem::path BrowserStorageFolder() {
  return State().storageFolderSet ? State().storageFolder : DefaultBrowserStorageFolder();
}

bool ClearStoredCookies(const std::filesystem::path& folder, const QString& host) {
  const QByteArray wanted = host.toLower().toUtf8();
  if (wanted.isEmpty() || folder.empty()) return false;
  const std::filesystem::path jar = folder / "Cookies";
  std::error_code ec;
  if (!std::filesystem::exists(jar, ec)) return !ec;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(jar.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, 2000);
  // host_key is the cookie's domain, with a leading dot for a domain cookie.
  // A cookie goes when the host lies in its domain, or its domain lies under
  // the host.
  static constexpr char kDelete[] =
      "DELETE FROM cookies WHERE "
      "?1 = ltrim(host_key, '.') "
      "OR substr(?1, -length(ltrim(host_key, '.')) - 1) = '.' || ltrim(host_key, '.') "
      "OR substr(ltrim(host_key, '.'), -length(?1) - 1) = '.' || ?1";
  sqlite3_stmt* statement = nullptr;
  bool ok = sqlite3_prepare_v2(db, kDelete, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(statement, 1, wanted.constData(), static_cast<int>(wanted.size()),
                              SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_DONE;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return ok;
}

}  // namespace velmora
