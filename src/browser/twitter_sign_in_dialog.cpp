#include "browser/twitter_sign_in_dialog.h"

#include <utility>

#include "browser/browser_view.h"
#include "web/http_client.h"

namespace velmora {

TwitterSignInDialog::TwitterSignInDialog(QWidget* parent)
    : SignInDialog(kTwitterCloseTimerId, QStringLiteral("Twitter"), parent) {
  setObjectName(QStringLiteral("TwitterSignInDialog"));
}

TwitterSignInDialog::~TwitterSignInDialog() = default;  // the runner abandons a running job

void TwitterSignInDialog::Attach(CameraSettings* settings, Completion completion) {
  settings_ = settings;
  completion_ = std::move(completion);
}

bool TwitterSignInDialog::Start(int job) {
  if (job != kRequestTokenJob && job != kAccessTokenJob && job != kProfileJob) return false;
  if (jobs_.IsRunning()) return false;
  // The job owns everything it uses: the sign-in state, the tokens and the
  // services, copied here on the window thread.
  CameraSettings tokens;
  if (settings_ != nullptr) {
    tokens.twitterToken = settings_->twitterToken;
    tokens.twitterTokenSecret = settings_->twitterTokenSecret;
  }
  return jobs_.Start(
      [job, tokens = std::move(tokens), state = state_, endpoints = endpoints_,
       app = app_](const StopFlag& stop) mutable {
        web::DesktopProxySource proxies;
        web::HttpClient client(endpoints, proxies);
        client.SetStopFlag(stop);
        JobResult done;
        done.job = job;
        switch (job) {
          case kRequestTokenJob:
            done.result = web::RequestTokenJob(client, app, state);
            break;
          case kAccessTokenJob:
            done.result = web::AccessTokenJob(client, app, state);
            break;
          default:
            done.result = web::ProfileJob(client, app, tokens, state);
            break;
        }
        done.state = std::move(state);
        return done;
      },
      [this](JobResult result) { OnJobDone(std::move(result)); });
}

void TwitterSignInDialog::OnJobDone(JobResult result) {
  if (result.job == kProfileJob) {
    // A profile read changes only the account's part of the sign-in.
    state_.screenName = result.state.screenName;
    state_.displayName = result.state.displayName;
    state_.pictureUrl = result.state.pictureUrl;
    state_.picture = result.state.picture;
    state_.hasPicture = result.state.hasPicture;
    state_.profileAnswer = result.state.profileAnswer;
    state_.profileRefused = result.state.profileRefused;
  } else {
    state_ = result.state;
  }
  if (completion_) completion_(result);
}

QString TwitterSignInDialog::AccessToken() const {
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
  if (state_.hasPicture && !state_.picture.empty()) {
    picture_ = QByteArray(reinterpret_cast<const char*>(state_.picture.data()),
                          static_cast<qsizetype>(state_.picture.size()));
  } else {
    picture_.clear();
  }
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
  if (closing_ || !web::CaptureTwitterCallback(url.toStdU16String(), state_)) return;
  // The callback page is the application's own and leads nowhere: leave it
  // for a blank page and close once the delay has passed.
  closing_ = true;
  Browser()->Navigate2(QStringLiteral("about:blank"));
  ArmCloseTimer();
}

}  // namespace velmora
