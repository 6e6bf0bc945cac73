/*
 * Drives sign-ins and account reads as a small state machine: Enter sets step_, and Finish or
 * Abandon returns it to Idle. Twitter needs one job before the dialog and another after it, while
 * Facebook opens the dialog at once and runs its job afterwards. Each continuation, after a job or
 * after exec(), first asks Still whether its step is current, so an abandoned run ends silently.
 * Outcome signals go out before Finish, so listeners hear the result before RunningChanged(false).
 */
#include "browser/sign_in_flow.h"

#include <QWidget>

#include "browser/facebook_sign_in_dialog.h"
#include "browser/twitter_sign_in_dialog.h"

namespace velmora {

SignInFlow::SignInFlow(QObject* parent) : QObject(parent) {}
SignInFlow::~SignInFlow() = default;

void SignInFlow::SetSettings(CameraSettings* settings) { Dialog()->SetSettings(settings); }

QByteArray SignInFlow::Picture() const { return Dialog()->Picture(); }
void SignInFlow::ForgetPicture() { Dialog()->ForgetPicture(); }

// Emits neither Failed nor Cancelled. An open dialog is not closed here; the Still check after
// exec() discards its result.
void SignInFlow::Abandon() {
  Dialog()->AbandonJobs();
  if (step_ == Step::Idle) return;
  step_ = Step::Idle;
  emit RunningChanged(false);
}

void SignInFlow::Enter(Step step) {
  const bool was = IsRunning();
  step_ = step;
  if (!was) emit RunningChanged(true);
}

// A slot of the outcome signal may have changed the step already. If it called Abandon, step_ is
// Idle and a second RunningChanged(false) is avoided; if it got StartAccountRead going, ending
// SigningIn must not end ReadingAccount.
void SignInFlow::Finish(Step step) {
  if (step_ != step) return;
  step_ = Step::Idle;
  emit RunningChanged(false);
}

// ---- Twitter ----------------------------------------------------------------

TwitterSignInFlow::TwitterSignInFlow(QWidget* dialogParent)
    : SignInFlow(dialogParent), dialog_(new TwitterSignInDialog(dialogParent)) {}

TwitterSignInFlow::~TwitterSignInFlow() = default;  // the dialog goes with its parent

SignInDialog* TwitterSignInFlow::Dialog() const { return dialog_; }

// True means the attempt was taken on, even if RequestToken refuses and Failed is emitted before
// the return; the outcome comes by signal only.
bool TwitterSignInFlow::StartSignIn() {
  if (IsRunning() || dialog_->IsJobRunning()) return false;
  // Running from here on, before the worker starts.
  Enter(Step::SigningIn);
  if (!dialog_->RequestToken([this](bool ok) { OnRequestToken(ok); })) Fail();
  return true;
}

void TwitterSignInFlow::OnRequestToken(bool ok) {
  if (!Still(Step::SigningIn)) return;
  // No request token came back: there is no page to show.
  if (!ok || dialog_->SignIn().authorizationUrl.empty()) {
    Fail();
    return;
  }
  const int shown = dialog_->exec();
  if (!Still(Step::SigningIn)) return;  // abandoned while the dialog was open
  if (shown != QDialog::Accepted) {
    emit Cancelled();
    Finish(Step::SigningIn);
    return;
  }
  if (!dialog_->AccessToken([this](bool done) { OnAccessToken(done); })) Fail();
}

void TwitterSignInFlow::OnAccessToken(bool ok) {
  if (!Still(Step::SigningIn)) return;
  const QString token = dialog_->AccessTokenText();
  const QString secret = dialog_->AccessTokenSecret();
  if (!ok || token.isEmpty() || secret.isEmpty()) {
    Fail();
    return;
  }
  emit SignedIn(Credentials{token, secret, dialog_->ScreenName()});
  Finish(Step::SigningIn);
}

void TwitterSignInFlow::Fail() {
  emit Failed();
  Finish(Step::SigningIn);
}

bool TwitterSignInFlow::StartAccountRead() {
  if (dialog_->IsJobRunning()) return false;
  Enter(Step::ReadingAccount);
  // The bool is ignored: AccountFetched goes out after a failed read too, with profileAnswer as
  // the result to look at.
  const bool started = dialog_->ReadProfile([this](bool) {
    if (!Still(Step::ReadingAccount)) return;
    // Before the signal, so that a slot calling Picture() gets the picture of this read.
    dialog_->TakeProfile();
    emit AccountFetched(dialog_->SignIn().profileAnswer);
    Finish(Step::ReadingAccount);
  });
  if (!started) Finish(Step::ReadingAccount);
  return started;
}

web::AccountAnswer TwitterSignInFlow::LastAnswer() const { return dialog_->SignIn().profileAnswer; }
QString TwitterSignInFlow::AccountName() const { return dialog_->ScreenName(); }
QString TwitterSignInFlow::DisplayName() const { return dialog_->DisplayName(); }

// The dialog's ForgetAccount drops the job but knows nothing of step_; without Abandon the flow
// would go on counting as running, waiting for a completion that never comes.
void TwitterSignInFlow::ForgetAccount() {
  Abandon();
  dialog_->ForgetAccount();
}

// ---- Facebook ---------------------------------------------------------------

FacebookSignInFlow::FacebookSignInFlow(QWidget* dialogParent)
    : SignInFlow(dialogParent), dialog_(new FacebookSignInDialog(dialogParent)) {}

FacebookSignInFlow::~FacebookSignInFlow() = default;

SignInDialog* FacebookSignInFlow::Dialog() const { return dialog_; }

// Blocks until the dialog closes. True covers cancelled and abandoned attempts as well.
bool FacebookSignInFlow::StartSignIn() {
  if (IsRunning() || dialog_->IsJobRunning()) return false;
  Enter(Step::SigningIn);
  const int shown = dialog_->exec();
  if (!Still(Step::SigningIn)) return true;  // abandoned while the dialog was open
  if (shown != QDialog::Accepted) {
    emit Cancelled();
    Finish(Step::SigningIn);
    return true;
  }
  if (!dialog_->ExchangeCode([this](bool ok) { OnExchange(ok); })) {
    emit Failed();
    Finish(Step::SigningIn);
  }
  return true;
}

void FacebookSignInFlow::OnExchange(bool ok) {
  if (!Still(Step::SigningIn)) return;
  const QString token = dialog_->AccessTokenText();
  if (!ok || token.isEmpty()) {
    emit Failed();
  } else {
    // Only the token is known at this point; AccountName has the name once the profile is read.
    emit SignedIn(Credentials{token, QString(), QString()});
  }
  Finish(Step::SigningIn);
}

bool FacebookSignInFlow::StartAccountRead() {
  if (dialog_->IsJobRunning()) return false;
  Enter(Step::ReadingAccount);
  const bool started = dialog_->ReadProfile([this](bool) {
    if (!Still(Step::ReadingAccount)) return;
    dialog_->TakeProfile();
    emit AccountFetched(dialog_->ProfileAnswer());
    Finish(Step::ReadingAccount);
  });
  if (!started) Finish(Step::ReadingAccount);
  return started;
}

web::AccountAnswer FacebookSignInFlow::LastAnswer() const { return dialog_->ProfileAnswer(); }
// The dialog keeps one name, so AccountName and DisplayName return the same text.
QString FacebookSignInFlow::AccountName() const { return dialog_->UserName(); }
QString FacebookSignInFlow::DisplayName() const { return dialog_->UserName(); }

void FacebookSignInFlow::ForgetAccount() {
  Abandon();
  dialog_->ForgetAccount();
}

}  // namespace velmora
