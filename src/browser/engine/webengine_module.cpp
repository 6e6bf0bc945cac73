// The browser engine module: Qt WebEngine behind the BrowserEngine interface.
// Built as libvelmora_webengine.so and loaded by LoadBrowserEngine when the
// first sign-in dialog opens.
#include <QCoreApplication>
#include <QDir>
#include <QNetworkCookie>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

#include "browser/browser_engine.h"

namespace velmora {
namespace {

// A page that reports navigations before they start, lets the owner cancel
// them, and can keep the page's scripts from opening message boxes.
class SignInPage : public QWebEnginePage {
 public:
  SignInPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

  BrowserEvents events;
  bool silent = false;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType /*type*/,
                               bool isMainFrame) override {
    if (!isMainFrame || !events.beforeNavigate) return true;
    return events.beforeNavigate(url.toString(QUrl::FullyEncoded));
  }

  void javaScriptAlert(const QUrl& origin, const QString& text) override {
    if (!silent) QWebEnginePage::javaScriptAlert(origin, text);
  }
  bool javaScriptConfirm(const QUrl& origin, const QString& text) override {
    return silent ? false : QWebEnginePage::javaScriptConfirm(origin, text);
  }
  bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& value,
                        QString* result) override {
    return silent ? false : QWebEnginePage::javaScriptPrompt(origin, text, value, result);
  }
};

class WebEngineFrame : public BrowserFrame {
 public:
  WebEngineFrame(QWebEngineProfile* profile, QWidget* parent)
      : view_(new QWebEngineView(parent)), page_(new SignInPage(profile, view_)) {
    view_->setObjectName(QStringLiteral("browserView"));
    view_->setPage(page_);
    QObject::connect(page_, &QWebEnginePage::urlChanged, view_, [this](const QUrl& url) {
      if (page_->events.navigateComplete && !url.isEmpty())
        page_->events.navigateComplete(url.toString(QUrl::FullyEncoded));
    });
    QObject::connect(page_, &QWebEnginePage::loadFinished, view_, [this](bool) {
      const QUrl url = page_->url();
      if (page_->events.documentComplete && !url.isEmpty())
        page_->events.documentComplete(url.toString(QUrl::FullyEncoded));
    });
  }

  ~WebEngineFrame() override {
    // The page must go before its profile; the view may already be gone with
    // its parent window.
    if (view_) {
      page_->events = {};
      delete view_;
    }
  }

  QWidget* Widget() override { return view_; }
  void SetEvents(BrowserEvents events) override {
    if (view_) page_->events = std::move(events);
  }
  void Navigate(const QString& url) override {
    if (view_) page_->load(QUrl(url));
  }
  void SetSilent(bool silent) override {
    if (view_) page_->silent = silent;
  }

 private:
  QPointer<QWebEngineView> view_;
  SignInPage* page_;  // child of view_
};

bool DomainCovers(const QString& domain, const QString& host) {
  return host == domain || host.endsWith(QLatin1Char('.') + domain);
}

class WebEngine : public BrowserEngine {
 public:
  explicit WebEngine(const QString& folder) : folder_(folder) {
    // A named profile keeps cookies and cache on disk in our own folder
    // rather than in the toolkit's shared default place. It belongs to the
    // application object so that it outlives every page.
    profile_ = new QWebEngineProfile(QStringLiteral("Velmora"), QCoreApplication::instance());
    profile_->setPersistentStoragePath(folder);
    profile_->setCachePath(QDir(folder).filePath(QStringLiteral("Cache")));
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    profile_->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    QWebEngineCookieStore* store = profile_->cookieStore();
    QObject::connect(store, &QWebEngineCookieStore::cookieAdded, profile_,
                     [this](const QNetworkCookie& cookie) { cookies_.push_back(cookie); });
    QObject::connect(store, &QWebEngineCookieStore::cookieRemoved, profile_,
                     [this](const QNetworkCookie& cookie) {
                       std::erase_if(cookies_, [&](const QNetworkCookie& known) {
                         return known.hasSameIdentifier(cookie);
                       });
                     });
    store->loadAllCookies();
  }

  std::unique_ptr<BrowserFrame> CreateFrame(QWidget* parent) override {
    return std::make_unique<WebEngineFrame>(profile_, parent);
  }

  void ClearServiceCookies(const QString& host) override {
    const QString wanted = host.toLower();
    if (wanted.isEmpty()) return;
    QWebEngineCookieStore* store = profile_->cookieStore();
    for (const QNetworkCookie& cookie : std::vector<QNetworkCookie>(cookies_)) {
      QString domain = cookie.domain().toLower();
      if (domain.startsWith(QLatin1Char('.'))) domain.remove(0, 1);
      if (domain.isEmpty()) continue;
      if (DomainCovers(domain, wanted) || DomainCovers(wanted, domain)) store->deleteCookie(cookie);
    }
  }

  QString StorageFolder() const override { return folder_; }

 private:
  QString folder_;
  QWebEngineProfile* profile_ = nullptr;
  std::vector<QNetworkCookie> cookies_;  // as the store last reported them
};

}  // namespace
}  // namespace velmora

extern "C" __attribute__((visibility("default"))) velmora::BrowserEngine*
VelmoraCreateBrowserEngine(const char* storageFolder) {
  if (QCoreApplication::instance() == nullptr || storageFolder == nullptr) return nullptr;
  // Lives until the process ends, like the module itself.
  static velmora::WebEngine* engine = new velmora::WebEngine(QString::fromUtf8(storageFolder));
  return engine;
}
