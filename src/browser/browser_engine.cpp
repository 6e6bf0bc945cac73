// The part of the browser engine that needs no engine: editing the cookie
// jar a loaded engine left on disk. The jar is the engine's own SQLite
// database ("Cookies" in its storage folder).
#include "browser/browser_engine.h"

#include <sqlite3.h>

#include <QByteArray>

#include <system_error>

namespace velmora {

bool BrowserEngine::ClearStoredCookies(const std::filesystem::path& folder, const QString& host) {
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
