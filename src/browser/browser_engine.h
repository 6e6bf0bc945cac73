// The interface between the sign-in dialogs and the browser engine module.
//
// The engine (Qt WebEngine, a large library that starts a Chromium process
// tree) lives in its own module, libvelmora_webengine.so, which the program
// loads only when a sign-in dialog first opens. Nothing here names a
// WebEngine type, so the rest of the program compiles and links without it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <memory>

class QWidget;

namespace velmora {

// What the page in a browser frame reports, with the URL concerned. Every
// callback may be empty.
struct BrowserEvents {
  // A navigation is about to start (also for a server redirect); returning
  // false cancels it.
  std::function<bool(const QString& url)> beforeNavigate;
  // The frame now shows `url` (the navigation was committed).
  std::function<void(const QString& url)> navigateComplete;
  // The page at `url` has finished loading (successfully or not).
  std::function<void(const QString& url)> documentComplete;
};

// One browser view. Owned by whoever created it; its widget belongs to the
// parent given at creation.
class BrowserFrame {
 public:
  virtual ~BrowserFrame() = default;
  virtual QWidget* Widget() = 0;
  virtual void SetEvents(BrowserEvents events) = 0;
  // Starts loading `url` once the cookie deletions asked of the engine so
  // far are done (at once when none is under way), so that a page loaded
  // after a service's cookies were cleared never sends them. Navigations
  // that wait start in the order they were asked for.
  virtual void Navigate(const QString& url) = 0;
  // With `silent` set, the page's scripts cannot open alert, confirm or
  // prompt boxes (confirm and prompt read as cancelled).
  virtual void SetSilent(bool silent) = 0;
};

// The loaded engine: one browser profile for the whole process, whose
// cookies and cache live in the folder given at load time.
class BrowserEngine {
 public:
  virtual ~BrowserEngine() = default;
  virtual std::unique_ptr<BrowserFrame> CreateFrame(QWidget* parent) = 0;
  // Deletes every cookie the browser would send to `host` (those of the
  // host itself and of its parent domains) and those of its subdomains, so
  // that the service's next sign-in page asks for the account again. The
  // browser's cookie store carries the deletions out later; every frame's
  // navigations wait for them (BrowserFrame::Navigate).
  virtual void ClearServiceCookies(const QString& host) = 0;
  // The same for the cookie jar an engine left on disk in `folder`, for use
  // while no engine is loaded in this process (a loaded one owns the file).
  // True when the jar is absent (nothing to delete) or was updated. Part of
  // the program, not of the module: it needs no engine.
  static bool ClearStoredCookies(const std::filesystem::path& folder, const QString& host);
  virtual QString StorageFolder() const = 0;
  // CA certificates (PEM) the user named for other web services, and the
  // hosts those services are on: a server certificate the system does not
  // trust is accepted when it passes the program's own certificate checks
  // against these CAs, for one of these hosts. Empty (the default) accepts
  // none. Applies to the pages' next certificate checks.
  virtual void SetTrustedCertificates(const QByteArray& pem, const QStringList& hosts) = 0;
};

}  // namespace velmora

// The module's one export: creates the engine, storing its profile under
// `storageFolder` (UTF-8, absolute, already created). Returns nullptr when
// no QApplication exists. Called once per process.
extern "C" velmora::BrowserEngine* VelmoraCreateBrowserEngine(const char* storageFolder);
