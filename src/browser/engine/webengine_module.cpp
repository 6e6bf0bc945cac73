// The browser engine module: Qt WebEngine behind the BrowserEngine interface.
// Built as libvelmora_webengine.so and loaded by LoadBrowserEngine when the
// first sign-in dialog opens.
#include <QCoreApplication>
#include <QDir>
#include <QNetworkCookie>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "browser/browser_engine.h"
#include "browser/engine/certificate_check.h"

namespace velmora {
namespace {

// Whether the CAs the user named accept the chain for the host.
bool SignedByTrustedCa(const QList<QSslCertificate>& chain, const TrustedCa& trusted,
                       const QString& host) {
  std::vector<std::string> der;
  for (const QSslCertificate& certificate : chain) der.push_back(certificate.toDer().toStdString());
  return trusted.Accepts(der, host.toStdString());
}

// A page that reports navigations before they start, lets the owner cancel
// them, and can keep the page's scripts from opening message boxes.
class SignInPage : public QWebEnginePage {
 public:
  // `trusted` belongs to the engine, which outlives every page.
  SignInPage(QWebEngineProfile* profile, const TrustedCa* trusted, QObject* parent)
      : QWebEnginePage(profile, parent) {
    // The browser's own check failed. A server whose certificate is unknown
    // to the system is accepted only when the CA the user named signed it
    // for one of the hosts the user named; every other failure stays
    // refused.
    connect(this, &QWebEnginePage::certificateError, this,
            [trusted](const QWebEngineCertificateError& reported) {
              QWebEngineCertificateError error = reported;
              if (error.type() == QWebEngineCertificateError::CertificateAuthorityInvalid &&
                  SignedByTrustedCa(error.certificateChain(), *trusted, error.url().host()))
                error.acceptCertificate();
              else
                error.rejectCertificate();
            });
  }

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

// Runs steps once the cookie deletions asked of the store are done. The
// store reports each deletion (cookieRemoved) some time after it was asked
// for; a step asked for meanwhile waits for the last report. A deletion the
// store never reports (the cookie went another way first) holds the steps
// back for kDeletionWaitMs at most.
class CookieDeletions {
 public:
  explicit CookieDeletions(QObject* owner) : giveUp_(new QTimer(owner)) {
    giveUp_->setSingleShot(true);
    giveUp_->setInterval(kDeletionWaitMs);
    QObject::connect(giveUp_, &QTimer::timeout, owner, [this] {
      qWarning("sign-in: the browser did not confirm %d cookie deletions",
               static_cast<int>(pending_.size()));
      pending_.clear();
      RunWaiting();
    });
  }

  void Asked(const QNetworkCookie& cookie) {
    pending_.push_back(cookie);
    giveUp_->start();
  }

  void Reported(const QNetworkCookie& cookie) {
    const bool waited = !pending_.empty();
    std::erase_if(pending_,
                  [&](const QNetworkCookie& known) { return known.hasSameIdentifier(cookie); });
    if (waited && pending_.empty()) RunWaiting();
  }

  void WhenDone(std::function<void()> step) {
    if (pending_.empty()) {
      step();
      return;
    }
    waiting_.push_back(std::move(step));
  }

 private:
  static constexpr int kDeletionWaitMs = 3000;

  void RunWaiting() {
    giveUp_->stop();
    // A step may ask for more deletions, and so wait again.
    for (std::function<void()>& step : std::exchange(waiting_, {})) step();
  }

  QTimer* giveUp_;
  std::vector<QNetworkCookie> pending_;  // asked to go, not yet reported gone
  std::vector<std::function<void()>> waiting_;
};

class WebEngineFrame : public BrowserFrame {
 public:
  // `deletions` belongs to the engine, which outlives every frame.
  WebEngineFrame(QWebEngineProfile* profile, const TrustedCa* trusted, CookieDeletions* deletions,
                 QWidget* parent)
      : view_(new QWebEngineView(parent)),
        page_(new SignInPage(profile, trusted, view_)),
        deletions_(deletions) {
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
    if (!view_) return;
    // The page may be gone by the time the deletions are done.
    deletions_->WhenDone([page = QPointer<SignInPage>(page_), target = QUrl(url)] {
      if (page) page->load(target);
    });
  }
  void SetSilent(bool silent) override {
    if (view_) page_->silent = silent;
  }

 private:
  QPointer<QWebEngineView> view_;
  SignInPage* page_;  // child of view_
  CookieDeletions* deletions_;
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
    deletions_ = std::make_unique<CookieDeletions>(profile_);
    QWebEngineCookieStore* store = profile_->cookieStore();
    QObject::connect(store, &QWebEngineCookieStore::cookieAdded, profile_,
                     [this](const QNetworkCookie& cookie) { cookies_.push_back(cookie); });
    QObject::connect(store, &QWebEngineCookieStore::cookieRemoved, profile_,
                     [this](const QNetworkCookie& cookie) {
                       std::erase_if(cookies_, [&](const QNetworkCookie& known) {
                         return known.hasSameIdentifier(cookie);
                       });
                       deletions_->Reported(cookie);
                     });
    store->loadAllCookies();
  }

  std::unique_ptr<BrowserFrame> CreateFrame(QWidget* parent) override {
    return std::make_unique<WebEngineFrame>(profile_, &trusted_, deletions_.get(), parent);
  }

  void ClearServiceCookies(const QString& host) override {
    const QString wanted = host.toLower();
    if (wanted.isEmpty()) return;
    DeleteCookiesOf(wanted);
  }

  QString StorageFolder() const override { return folder_; }

  void SetTrustedCertificates(const QByteArray& pem, const QStringList& hosts) override {
    std::vector<std::string> names;
    for (const QString& host : hosts) names.push_back(host.toStdString());
    trusted_ = TrustedCa(std::string_view(pem.constData(), static_cast<std::size_t>(pem.size())),
                         std::move(names));
  }

 private:
  void DeleteCookiesOf(const QString& wanted) {
    QWebEngineCookieStore* store = profile_->cookieStore();
    for (const QNetworkCookie& cookie : std::vector<QNetworkCookie>(cookies_)) {
      QString domain = cookie.domain().toLower();
      if (domain.startsWith(QLatin1Char('.'))) domain.remove(0, 1);
      if (domain.isEmpty()) continue;
      if (DomainCovers(domain, wanted) || DomainCovers(wanted, domain)) {
        deletions_->Asked(cookie);
        store->deleteCookie(cookie);
      }
    }
  }

  QString folder_;
  TrustedCa trusted_;
  QWebEngineProfile* profile_ = nullptr;
  std::vector<QNetworkCookie> cookies_;  // as the store last reported them
  // Its timer belongs to the profile: the engine lives as long.
  std::unique_ptr<CookieDeletions> deletions_;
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
