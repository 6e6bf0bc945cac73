#include "browser/sign_in_dialog.h"

#include <QLabel>
#include <QShowEvent>
#include <QTimer>

#include "browser/browser_view.h"
#include "ui/app_strings.h"
#include "ui/dialogs/about_entry.h"
#include "ui/dialogs/dialog_support.h"

namespace velmora {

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

  connect(browser_, &BrowserView::BeforeNavigate2, this, [this](const QString& url, bool* cancel) {
    if (!url.isEmpty()) OnBeforeNavigate2(url, cancel);
  });
  connect(browser_, &BrowserView::NavigateComplete2, this, [this](const QString& url) {
    if (!url.isEmpty()) OnNavigateComplete2(url);
  });
  connect(browser_, &BrowserView::DocumentComplete, this, [this](const QString& url) {
    if (!url.isEmpty()) OnDocumentComplete(url);
  });
}

SignInDialog::~SignInDialog() = default;

bool SignInDialog::CloseTimerArmed() const { return closeTimer_->isActive(); }

void SignInDialog::OnBeforeNavigate2(const QString& /*url*/, bool* /*cancel*/) {}
void SignInDialog::OnNavigateComplete2(const QString& /*url*/) {}
void SignInDialog::OnDocumentComplete(const QString& /*url*/) {}

void SignInDialog::ArmCloseTimer() {
  if (!closeTimer_->isActive()) closeTimer_->start();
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
    // As root, the browser's sandbox refuses to start: the user is told to
    // sign in as a normal user instead.
    errorText_->setText(qtTrId(browser_->RefusedAsRoot() ? "browser-as-root" : "browser-failed"));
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
