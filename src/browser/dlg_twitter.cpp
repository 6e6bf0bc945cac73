#include "browser/dlg_twitter.h"

#include <utility>

#include "browser/c_explorer1.h"
#include "browser/sign_in_job_event.h"
#include "web/http_client.h"

namespace velmora {

DlgTwitter::DlgTwitter(QWidget* parent)
    : SignInDialog(kTwitterCloseTimerId, QStringLiteral("Twitter"), parent) {
  setObjectName(QStringLiteral("DlgTwitter"));
}

DlgTwitter::~DlgTwitter() {
  // The worker calls into this object: it ends before anything here goes.
  jobs_.Stop();
}

void DlgTwitter::Attach(CameraSettings* settings, QObject* page,
                        std::function<void()> onJobStarting) {
  settings_ = settings;
  page_ = page;
  onJobStarting_ = std::move(onJobStarting);
}

void DlgTwitter::Start(int job) {
  // A job this dialog does not run would still enter the busy state.
  if (job != kRequestTokenJob && job != kAccessTokenJob && job != kProfileJob) return;
  if (jobs_.IsRunning()) return;
  jobModel_ = CameraSettings();
  if (settings_ != nullptr) {
    jobModel_.twitterToken = settings_->twitterToken;
    jobModel_.twitterTokenSecret = settings_->twitterTokenSecret;
  }
  StartJob(jobs_, job);
}

QString DlgTwitter::AccessToken() const { return QString::fromStdU16String(state_.accessToken); }
QString DlgTwitter::AccessTokenSecret() const {
  return QString::fromStdU16String(state_.accessTokenSecret);
}
QString DlgTwitter::ScreenName() const { return QString::fromStdU16String(state_.screenName); }

void DlgTwitter::TakeProfile() {
  displayName_ = QString::fromStdU16String(state_.displayName);
  if (state_.hasPicture && !state_.picture.empty()) {
    picture_ = QByteArray(reinterpret_cast<const char*>(state_.picture.data()),
                          static_cast<qsizetype>(state_.picture.size()));
  } else {
    picture_.clear();
  }
}

void DlgTwitter::OnJobStarting() {
  if (onJobStarting_) onJobStarting_();
}

void DlgTwitter::RunJob(int job) {
  if (job != kRequestTokenJob && job != kAccessTokenJob && job != kProfileJob) return;
  web::HttpClient client(endpoints_, proxies_);
  switch (job) {
    case kRequestTokenJob:
      PostSignInEvent(page_, kTwitterRequestTokenMessage,
                      web::RequestTokenJob(client, app_, state_));
      break;
    case kAccessTokenJob:
      PostSignInEvent(page_, kTwitterAccessTokenMessage, web::AccessTokenJob(client, app_, state_));
      break;
    default:
      PostSignInEvent(page_, kTwitterProfileMessage,
                      web::ProfileJob(client, app_, jobModel_, state_));
      break;
  }
}

void DlgTwitter::OnInitBrowser() {
  closing_ = false;
  // A callback of an earlier sign-in no longer counts.
  state_.callbackSeen = false;
  state_.callbackUrl.clear();
  if (!state_.authorizationUrl.empty())
    Browser()->Navigate2(QString::fromStdU16String(state_.authorizationUrl));
}

void DlgTwitter::OnDocumentComplete(const QString& url) { CaptureCallback(url); }

void DlgTwitter::CaptureCallback(const QString& url) {
  if (closing_ || !web::CaptureTwitterCallback(url.toStdU16String(), state_)) return;
  // The callback page is the application's own and leads nowhere: leave it
  // for a blank page and close once the delay has passed.
  closing_ = true;
  Browser()->Navigate2(QStringLiteral("about:blank"));
  ArmCloseTimer();
}

}  // namespace velmora
