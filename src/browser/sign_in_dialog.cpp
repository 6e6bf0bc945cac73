#include "browser/sign_in_dialog.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <array>

#include "browser/browser_loader.h"
#include "browser/browser_view.h"
#include "ui/app_strings.h"
#include "ui/dialogs/about_entry.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/service_config.h"

Q_LOGGING_CATEGORY(lcSignInWeb, "velmora.web", QtWarningMsg)

namespace velmora {

bool SignInNavigationAllowed(const QString& url, const QStringList& hosts) {
  const QUrl parsed(url, QUrl::StrictMode);
  if (!parsed.isValid()) return false;
  // The page the dialog leaves a finished sign-in for.
  if (parsed.scheme() == QLatin1String("about") && parsed.path() == QLatin1String("blank"))
    return true;
  if (parsed.scheme() != QLatin1String("https") || !parsed.userInfo().isEmpty()) return false;
  const QString host = parsed.host(QUrl::FullyEncoded).toLower();
  if (host.isEmpty()) return false;
  for (const QString& allowed : hosts)
    if (!allowed.isEmpty() && host == allowed.toLower()) return true;
  return false;
}

QString NewSignInState() {
  std::array<quint32, 4> words{};
  QRandomGenerator::system()->fillRange(words.data(), words.size());
  static constexpr char kHex[] = "0123456789abcdef";
  QString state;
  state.reserve(32);
  for (quint32 word : words)
    for (int shift = 28; shift >= 0; shift -= 4) state += QLatin1Char(kHex[(word >> shift) & 0xF]);
  return state;
}

bool UrlHasState(const QString& url, const QString& state) {
  if (state.isEmpty()) return false;
  const QUrl parsed(url);
  for (const QString& part :
       {parsed.query(QUrl::FullyEncoded), parsed.fragment(QUrl::FullyEncoded)}) {
    const QUrlQuery query(part);
    // A repeated key counts only when every copy agrees.
    const QStringList values =
        query.allQueryItemValues(QStringLiteral("state"), QUrl::FullyDecoded);
    if (!values.isEmpty() && values.count(state) == values.size()) return true;
  }
  return false;
}

bool UrlHasParameter(const QString& url, const QString& name) {
  const QUrl parsed(url);
  for (const QString& part :
       {parsed.query(QUrl::FullyEncoded), parsed.fragment(QUrl::FullyEncoded)}) {
    if (QUrlQuery(part).hasQueryItem(name)) return true;
  }
  return false;
}

SignInDialog::SignInDialog(int closeTimerId, const QString& caption, QWidget* parent)
    : TrackedDialog(parent),
      closeTimerId_(closeTimerId),
      browser_(new BrowserView(this)),
      errorText_(new QLabel(this)),
      closeTimer_(new QTimer(this)) {
  PrepareDialog(*this, caption, QSize(kSignInWidth, kSignInHeight), true);
  InstallAboutEntry(this);
  browser_->setObjectName(ControlName(kBrowserControlId));
  browser_->setGeometry(0, 0, kSignInWidth, kSignInHeight);
  // Shown in place of the browser when the engine cannot start.
  errorText_->setObjectName(QStringLiteral("browserError"));
  errorText_->setGeometry(20, 20, kSignInWidth - 40, kSignInHeight - 40);
  errorText_->setAlignment(Qt::AlignCenter);
  errorText_->setWordWrap(true);
  errorText_->hide();

  closeTimer_->setObjectName(QStringLiteral("closeTimer%1").arg(closeTimerId_));
  closeTimer_->setSingleShot(true);
  closeTimer_->setInterval(kCloseDelayMs);
  connect(closeTimer_, &QTimer::timeout, this, &QDialog::accept);

  // The browser takes the keys while it has the focus and keeps Escape to
  // itself: a shortcut of the window reaches the dialog first.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setObjectName(QStringLiteral("cancelShortcut"));
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QDialog::reject);

  connect(browser_, &BrowserView::BeforeNavigate2, this,
          [this](const QString& url, bool* cancel) { BeforeNavigate(url, cancel); });
  connect(browser_, &BrowserView::NavigateComplete2, this, [this](const QString& url) {
    if (!url.isEmpty()) OnNavigateComplete(url);
  });
  connect(browser_, &BrowserView::DocumentComplete, this, [this](const QString& url) {
    if (!url.isEmpty()) OnDocumentComplete(url);
  });
}

SignInDialog::~SignInDialog() = default;

bool SignInDialog::CloseTimerArmed() const { return closeTimer_->isActive(); }

void SignInDialog::SetServiceEndpoints(const web::ServiceEndpoints& endpoints) {
  endpoints_ = endpoints;
}

const web::ServiceEndpoints& SignInDialog::Endpoints() const {
  return endpoints_ ? *endpoints_ : ServiceEndpointsInUse();
}

void SignInDialog::BeforeNavigate(const QString& url, bool* cancel) {
  if (!SignInNavigationAllowed(url, SignInHosts())) {
    *cancel = true;
    // The host only: a path or query may carry a credential.
    const QUrl parsed(url);
    qCWarning(lcSignInWeb).noquote()
        << QStringLiteral("sign-in: refused a navigation to %1: %2")
               .arg(parsed.scheme().isEmpty() ? QStringLiteral("?") : parsed.scheme(),
                    parsed.host().isEmpty() ? QStringLiteral("(no host)") : parsed.host());
    return;
  }
  OnBeforeNavigate(url, cancel);
}

void SignInDialog::OnBeforeNavigate(const QString& /*url*/, bool* /*cancel*/) {}
void SignInDialog::OnNavigateComplete(const QString& /*url*/) {}
void SignInDialog::OnDocumentComplete(const QString& /*url*/) {}

void SignInDialog::ArmCloseTimer() {
  if (!closeTimer_->isActive()) closeTimer_->start();
}

void SignInDialog::EndRefused() {
  closeTimer_->stop();
  // Off the browser's own event: the page is not deleted under its caller.
  QTimer::singleShot(0, this, [this] {
    if (isVisible()) reject();
  });
}

void SignInDialog::TakePicture(bool hasPicture, const std::vector<std::uint8_t>& picture) {
  if (hasPicture && !picture.empty()) {
    picture_ = QByteArray(reinterpret_cast<const char*>(picture.data()),
                          static_cast<qsizetype>(picture.size()));
  } else {
    picture_.clear();
  }
}

void SignInDialog::showEvent(QShowEvent* event) {
  TrackedDialog::showEvent(event);
  if (event->spontaneous()) return;  // restored from minimised: same sign-in
  closeTimer_->stop();
  if (!browser_->Create()) {
    browser_->hide();
    // The user reads why in their language; the technical reason goes to
    // the log.
    qWarning("sign-in: the browser cannot start: %s", qPrintable(browser_->ErrorText()));
    if (!BrowserEngineIncluded()) {
      //% "Signing in needs the browser component, which this version of the program does not include. The accounts already on the camera are kept."
      errorText_->setText(qtTrId("browser-not-included"));
    } else {
      // As root, the browser's sandbox refuses to start: the user is told to
      // sign in as a normal user instead.
      errorText_->setText(qtTrId(browser_->RefusedAsRoot() ? "browser-as-root" : "browser-failed"));
    }
    errorText_->show();
    return;
  }
  errorText_->hide();
  browser_->show();
  OnInitBrowser();
}

void SignInDialog::hideEvent(QHideEvent* event) {
  // A dialog closed by the user before the delay ran out stays cancelled.
  if (!event->spontaneous()) closeTimer_->stop();
  TrackedDialog::hideEvent(event);
}

}  // namespace velmora
