/*
 * Carries one sign-in from opening the service's page to stored credentials. OnInitBrowser sets a
 * new state and opens the page; OnNavigateComplete hands each URL to CaptureMacToken, which parks
 * a matching redirect in pending_ and arms the timer. Only accept moves the parked values to where
 * the accessors read them.
 */
#include "browser/streaming_sign_in_dialog.h"

#include <utility>

#include "browser/browser_view.h"
#include "ui/app_strings.h"

namespace velmora {

StreamingSignInDialog::StreamingSignInDialog(AuthorizeUrlBuilder authorizeUrl,
                                             MacRedirectReader readRedirect, QWidget* parent)
    //% "Connect"
    : SignInDialog(kUStreamCloseTimerId, qtTrId("sign-in"), parent),
      authorizeUrl_(std::move(authorizeUrl)),
      readRedirect_(std::move(readRedirect)) {
  // No script-error or other message boxes from the service's pages.
  Browser()->SetSilent(true);
}

StreamingSignInDialog::~StreamingSignInDialog() = default;

void StreamingSignInDialog::OnInitBrowser() {
  state_ = NewSignInState();
  // A capture left by a sign-in that was cancelled after its redirect would make CaptureMacToken
  // return at once for this one.
  pending_.reset();
  if (authorizeUrl_) Browser()->Navigate2(authorizeUrl_(state_));
}

void StreamingSignInDialog::OnNavigateComplete(const QString& url) { CaptureMacToken(url); }

QStringList StreamingSignInDialog::SignInHosts() const {
  return {QString::fromStdString(Endpoints().ustreamWebHost)};
}

void StreamingSignInDialog::CaptureMacToken(const QString& url) {
  // The state is tested before the error, so a refusal carrying another state cannot end this
  // sign-in.
  if (pending_ || !readRedirect_ || !UrlHasState(url, state_)) return;
  if (UrlHasParameter(url, QStringLiteral("error"))) {
    // This sign-in's redirect without credentials: the user refused.
    EndRefused();
    return;
  }
  std::optional<MacCapture> capture = readRedirect_(url, state_);
  // pending_ therefore never holds a token without its key, and accept can copy it unchecked.
  if (!capture || capture->accessToken.isEmpty() || capture->macKey.isEmpty()) return;
  pending_ = std::move(capture);
  ArmCloseTimer();
}

void StreamingSignInDialog::ForgetCredentials() {
  accessToken_.clear();
  macKey_.clear();
  createdAt_ = 0;
}

void StreamingSignInDialog::accept() {
  // All three from this sign-in's redirect, or none.
  ForgetCredentials();
  if (pending_) {
    accessToken_ = pending_->accessToken;
    macKey_ = pending_->macKey;
    createdAt_ = pending_->createdAt;
    pending_.reset();
  }
  SignInDialog::accept();
}

}  // namespace velmora
