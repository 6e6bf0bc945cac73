#include "browser/facebook_sign_in_dialog.h"

#include <utility>

#include "browser/browser_view.h"
#include "web/http_client.h"

namespace velmora {

FacebookSignInDialog::FacebookSignInDialog(QWidget* parent)
    : SignInDialog(kFacebookCloseTimerId, QStringLiteral("Facebook"), parent) {
  setObjectName(QStringLiteral("FacebookSignInDialog"));
}

FacebookSignInDialog::~FacebookSignInDialog() = default;  // the runner abandons a running job

void FacebookSignInDialog::Attach(CameraSettings* settings, Completion completion) {
  settings_ = settings;
  completion_ = std::move(completion);
}

bool FacebookSignInDialog::Start(int job) {
  if (job != kCodeExchangeJob && job != kProfileJob) return false;
  if (jobs_.IsRunning()) return false;
  // The worker's own model, without an owner: nothing it stores reaches the
  // window from the worker thread.
  CameraSettings jobModel;
  if (settings_ != nullptr) jobModel.facebookToken = settings_->facebookToken;
  web::FacebookSignIn state = state_;
  if (job == kCodeExchangeJob) {
    // The code is good for one exchange only; a token of an earlier sign-in
    // must not count for this one, and the next sign-in captures anew.
    state_.exchange = web::HttpRequestSpec{};
    state.accessToken.clear();
    captured_ = false;
  }
  return jobs_.Start(
      [job, jobModel = std::move(jobModel), state = std::move(state),
       endpoints = endpoints_](const StopFlag& stop) mutable {
        web::DesktopProxySource proxies;
        web::HttpClient client(endpoints, proxies);
        client.SetStopFlag(stop);
        JobResult done;
        done.job = job;
        done.result = job == kCodeExchangeJob ? web::CodeExchangeJob(client, jobModel, state)
                                              : web::FacebookProfileJob(client, jobModel, state);
        done.state = std::move(state);
        return done;
      },
      [this](JobResult result) { OnJobDone(std::move(result)); });
}

void FacebookSignInDialog::OnJobDone(JobResult result) {
  if (result.job == kCodeExchangeJob) {
    state_.accessToken = result.state.accessToken;
  } else {
    state_.displayName = result.state.displayName;
    state_.pictureUrl = result.state.pictureUrl;
    state_.picture = result.state.picture;
    state_.hasPicture = result.state.hasPicture;
    state_.profileAnswer = result.state.profileAnswer;
  }
  if (completion_) completion_(result);
}

QString FacebookSignInDialog::AccessToken() const {
  return QString::fromStdU16String(state_.accessToken);
}
QString FacebookSignInDialog::UserName() const {
  return QString::fromStdU16String(state_.displayName);
}

void FacebookSignInDialog::TakeProfile() {
  if (state_.hasPicture && !state_.picture.empty()) {
    picture_ = QByteArray(reinterpret_cast<const char*>(state_.picture.data()),
                          static_cast<qsizetype>(state_.picture.size()));
  } else {
    picture_.clear();
  }
}

QString FacebookSignInDialog::StartLogin() {
  captured_ = false;
  return QString::fromStdU16String(web::FacebookLoginPage(endpoints_, appId_, state_));
}

void FacebookSignInDialog::OnInitBrowser() { Browser()->Navigate2(StartLogin()); }

void FacebookSignInDialog::OnDocumentComplete(const QString& url) { CaptureCode(url); }

void FacebookSignInDialog::CaptureCode(const QString& url) {
  if (captured_ || !web::CaptureSuccessPage(url.toStdU16String(), endpoints_, appId_, state_))
    return;
  captured_ = true;
  ArmCloseTimer();
}

}  // namespace velmora
