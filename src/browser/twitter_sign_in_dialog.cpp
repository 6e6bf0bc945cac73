#include "browser/twitter_sign_in_dialog.h"

#include <QUrl>
#include <QUrlQuery>

#include <utility>

#include "browser/browser_view.h"
#include "core/camera_settings.h"
#include "web/http_client.h"
#include "web/proxy_source.h"

namespace velmora {

TwitterSignInDialog::TwitterSignInDialog(QWidget* parent)
    : SignInDialog(kTwitterCloseTimerId, QStringLiteral("Twitter"), parent) {
  setObjectName(QStringLiteral("TwitterSignInDialog"));
}

TwitterSignInDialog::~TwitterSignInDialog() { AbandonJobs(); }

QStringList TwitterSignInDialog::SignInHosts() const {
  return {QString::fromStdString(Endpoints().twitterApiHost)};
}

bool TwitterSignInDialog::RequestToken(Done done) { return Run(Request::RequestToken, done); }
bool TwitterSignInDialog::AccessToken(Done done) { return Run(Request::AccessToken, done); }
bool TwitterSignInDialog::ReadProfile(Done done) { return Run(Request::Profile, done); }

bool TwitterSignInDialog::Run(Request request, Done done) {
  if (IsJobRunning()) return false;
  // The job owns everything it uses: the sign-in state, the tokens and the
  // services, copied here on the window thread.
  CameraSettings tokens;
  if (Settings() != nullptr) {
    tokens.twitterToken = Settings()->twitterToken;
    tokens.twitterTokenSecret = Settings()->twitterTokenSecret;
  }
  return Jobs().Start(
      [request, tokens = std::move(tokens), state = state_, endpoints = Endpoints(),
       app = app_](const StopFlag& stop) mutable {
        web::DesktopProxySource proxies;
        web::HttpClient client(endpoints, proxies);
        client.SetStopFlag(stop);
        int ok = 0;
        switch (request) {
          case Request::RequestToken:
            ok = web::RequestTokenJob(client, app, state);
            break;
          case Request::AccessToken:
            ok = web::AccessTokenJob(client, app, state);
            break;
          case Request::Profile:
            ok = web::ProfileJob(client, app, tokens, state);
            break;
        }
        return std::make_pair(ok != 0, std::move(state));
      },
      [this, request, done = std::move(done)](std::pair<bool, web::TwitterSignIn> result) {
        Take(request, result.second);
        if (done) done(result.first);
      });
}

void TwitterSignInDialog::Take(Request request, const web::TwitterSignIn& result) {
  if (request != Request::Profile) {
    state_ = result;
    return;
  }
  // A profile read changes only the account's part of the sign-in.
  state_.screenName = result.screenName;
  state_.displayName = result.displayName;
  state_.pictureUrl = result.pictureUrl;
  state_.picture = result.picture;
  state_.hasPicture = result.hasPicture;
  state_.profileAnswer = result.profileAnswer;
  state_.profileRefused = result.profileRefused;
}

QString TwitterSignInDialog::AccessTokenText() const {
  return QString::fromStdU16String(state_.accessToken);
}
QString TwitterSignInDialog::AccessTokenSecret() const {
  return QString::fromStdU16String(state_.accessTokenSecret);
}
QString TwitterSignInDialog::ScreenName() const {
  return QString::fromStdU16String(state_.screenName);
}

void TwitterSignInDialog::TakeProfile() {
  displayName_ = QString::fromStdU16String(state_.displayName);
  TakePicture(state_.hasPicture, state_.picture);
}

void TwitterSignInDialog::ForgetAccount() {
  AbandonJobs();
  state_ = web::TwitterSignIn{};
  displayName_.clear();
  ForgetPicture();
}

QString TwitterSignInDialog::CallbackPrefix() const {
  return QString::fromStdU16String(web::HttpsOrigin(Endpoints().twitterApiHost)) +
         QStringLiteral("/oauth/callback?");
}

void TwitterSignInDialog::OnInitBrowser() {
  closing_ = false;
  // A callback of an earlier sign-in no longer counts.
  state_.callbackSeen = false;
  state_.callbackUrl.clear();
  if (!state_.authorizationUrl.empty())
    Browser()->Navigate2(QString::fromStdU16String(state_.authorizationUrl));
}

void TwitterSignInDialog::OnDocumentComplete(const QString& url) { CaptureCallback(url); }

void TwitterSignInDialog::CaptureCallback(const QString& url) {
  // Only the application's own callback: the same text on another origin or
  // scheme is someone else's page.
  if (closing_ || !url.startsWith(CallbackPrefix())) return;
  const QUrlQuery query{QUrl(url)};
  const QString requestToken = QString::fromStdU16String(state_.requestToken);
  if (!requestToken.isEmpty() &&
      query.queryItemValue(QStringLiteral("denied"), QUrl::FullyDecoded) == requestToken) {
    // The user refused this sign-in on the service's page.
    closing_ = true;
    EndRefused();
    return;
  }
  if (!web::CaptureTwitterCallback(url.toStdU16String(), state_)) return;
  // The callback page is the application's own and leads nowhere: leave it
  // for a blank page and close once the delay has passed.
  closing_ = true;
  Browser()->Navigate2(QStringLiteral("about:blank"));
  ArmCloseTimer();
}

}  // namespace velmora
