/*
 * Signs in to Facebook in two stages that share state_: the browser stage leaves a token-exchange
 * request there, and ExchangeCode later spends it. Finished pages go through CaptureCode, which
 * arms the close timer on a code or ends the dialog on a refusal; captured_ makes the first such
 * outcome final. Job completions write back only the fields their request is responsible for.
 * ReadProfile takes its token from the settings model, so a new token must be stored there before
 * the profile is read with it.
 */
#include "browser/facebook_sign_in_dialog.h"

#include <utility>

#include "browser/browser_view.h"
#include "core/camera_settings.h"
#include "core/sign_in_answers.h"
#include "web/http_client.h"
#include "web/proxy_source.h"

namespace velmora {

FacebookSignInDialog::FacebookSignInDialog(QWidget* parent)
    : SignInDialog(kFacebookCloseTimerId, QStringLiteral("Facebook"), parent) {
  setObjectName(QStringLiteral("FacebookSignInDialog"));
}

// Called here and not left to the base: completions write to state_, which is destroyed before the
// base's job runner.
FacebookSignInDialog::~FacebookSignInDialog() { AbandonJobs(); }

QStringList FacebookSignInDialog::SignInHosts() const {
  return {QString::fromStdString(Endpoints().facebookWebHost)};
}

bool FacebookSignInDialog::ExchangeCode(Done done) {
  if (IsJobRunning()) return false;
  // The worker's own model, without an owner: nothing it stores reaches the
  // window from the worker thread.
  web::FacebookSignIn state = state_;
  // The code is good for one exchange only; a token of an earlier sign-in
  // must not count for this one, and the next sign-in captures anew.
  state_.exchange = web::HttpRequestSpec{};
  state.accessToken.clear();
  captured_ = false;
  return Jobs().Start(
      [state = std::move(state), endpoints = Endpoints()](const StopFlag& stop) mutable {
        web::DesktopProxySource proxies;
        web::HttpClient client(endpoints, proxies);
        client.SetStopFlag(stop);
        CameraSettings jobModel;
        const bool ok = web::CodeExchangeJob(client, jobModel, state) != 0;
        return std::make_pair(ok, std::move(state));
      },
      [this, done = std::move(done)](std::pair<bool, web::FacebookSignIn> result) {
        // Only the token is copied, whether or not the job succeeded; taking the whole result
        // could bring the spent exchange request back into state_.
        state_.accessToken = result.second.accessToken;
        if (done) done(result.first);
      });
}

bool FacebookSignInDialog::ReadProfile(Done done) {
  if (IsJobRunning()) return false;
  CameraSettings jobModel;
  // Without a model the job still starts, with the token a new CameraSettings holds.
  if (Settings() != nullptr) jobModel.facebookToken = Settings()->facebookToken;
  return Jobs().Start(
      [jobModel = std::move(jobModel), state = state_,
       endpoints = Endpoints()](const StopFlag& stop) mutable {
        web::DesktopProxySource proxies;
        web::HttpClient client(endpoints, proxies);
        client.SetStopFlag(stop);
        const bool ok = web::FacebookProfileJob(client, jobModel, state) != 0;
        return std::make_pair(ok, std::move(state));
      },
      [this, done = std::move(done)](std::pair<bool, web::FacebookSignIn> result) {
        state_.displayName = result.second.displayName;
        state_.pictureUrl = result.second.pictureUrl;
        state_.picture = result.second.picture;
        state_.hasPicture = result.second.hasPicture;
        state_.profileAnswer = result.second.profileAnswer;
        if (done) done(result.first);
      });
}

QString FacebookSignInDialog::AccessTokenText() const {
  return QString::fromStdU16String(state_.accessToken);
}
QString FacebookSignInDialog::UserName() const {
  return QString::fromStdU16String(state_.displayName);
}

void FacebookSignInDialog::TakeProfile() { TakePicture(state_.hasPicture, state_.picture); }

void FacebookSignInDialog::ForgetAccount() {
  // Jobs go first, so that no completion can refill the state cleared below.
  AbandonJobs();
  state_ = web::FacebookSignIn{};
  captured_ = false;
  ForgetPicture();
}

QString FacebookSignInDialog::StartLogin() {
  captured_ = false;
  return QString::fromStdU16String(web::FacebookLoginPage(Endpoints(), appId_, state_));
}

void FacebookSignInDialog::OnInitBrowser() { Browser()->Navigate2(StartLogin()); }

void FacebookSignInDialog::OnDocumentComplete(const QString& url) { CaptureCode(url); }

void FacebookSignInDialog::CaptureCode(const QString& url) {
  if (captured_) return;
  if (web::CaptureSuccessPage(url.toStdU16String(), Endpoints(), appId_, state_)) {
    captured_ = true;
    ArmCloseTimer();
    return;
  }
  // The success page of this sign-in with an error instead of a code: the
  // user refused (or the service did), and there is nothing left to wait for.
  const QString success =
      QString::fromStdU16String(FacebookSuccessPage(web::HttpsOrigin(Endpoints().facebookWebHost)));
  // With S as the success page and ab12 as loginState, S?error=denied&state=ab12 ends the sign-in.
  // S2?error=denied&state=ab12 fails the prefix test, and a page with another state is ignored.
  if (url.startsWith(success + QLatin1Char('?')) &&
      UrlHasState(url, QString::fromStdU16String(state_.loginState)) &&
      UrlHasParameter(url, QStringLiteral("error"))) {
    // Set before EndRefused, which only queues the reject: a page that arrives in between must not
    // be captured and arm the close timer.
    captured_ = true;
    EndRefused();
  }
}

}  // namespace velmora
