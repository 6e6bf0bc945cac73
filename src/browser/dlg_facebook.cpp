#include "browser/dlg_facebook.h"

#include <utility>

#include "browser/c_explorer1.h"
#include "browser/sign_in_job_event.h"
#include "web/http_client.h"

namespace velmora {

DlgFacebook::DlgFacebook(QWidget* parent)
    : SignInDialog(kFacebookCloseTimerId, QStringLiteral("Facebook"), parent) {
  setObjectName(QStringLiteral("DlgFacebook"));
}

DlgFacebook::~DlgFacebook() {
  // The worker calls into this object: it ends before anything here goes.
  jobs_.Stop();
}

void DlgFacebook::Attach(CameraSettings* settings, QObject* page,
                         std::function<void()> onJobStarting) {
  settings_ = settings;
  page_ = page;
  onJobStarting_ = std::move(onJobStarting);
}

void DlgFacebook::Start(int job) {
  // A job this dialog does not run would still enter the busy state.
  if (job != kCodeExchangeJob && job != kProfileJob) return;
  if (jobs_.IsRunning()) return;
  // The worker's own model, without an owner: nothing it stores reaches the
  // window from the worker thread.
  jobModel_ = CameraSettings();
  if (settings_ != nullptr) jobModel_.facebookToken = settings_->facebookToken;
  StartJob(jobs_, job);
}

QString DlgFacebook::AccessToken() const { return QString::fromStdU16String(state_.accessToken); }
QString DlgFacebook::UserName() const { return QString::fromStdU16String(state_.displayName); }

void DlgFacebook::TakeProfile() {
  if (state_.hasPicture && !state_.picture.empty()) {
    picture_ = QByteArray(reinterpret_cast<const char*>(state_.picture.data()),
                          static_cast<qsizetype>(state_.picture.size()));
  } else {
    picture_.clear();
  }
}

void DlgFacebook::OnJobStarting() {
  if (onJobStarting_) onJobStarting_();
}

void DlgFacebook::RunJob(int job) {
  if (job != kCodeExchangeJob && job != kProfileJob) return;
  web::HttpClient client(endpoints_, proxies_);
  if (job == kCodeExchangeJob) {
    // A token of an earlier sign-in must not count for this exchange.
    state_.accessToken.clear();
    PostSignInEvent(page_, kFacebookTokenMessage, web::CodeExchangeJob(client, jobModel_, state_));
  } else {
    PostSignInEvent(page_, kFacebookProfileMessage,
                    web::FacebookProfileJob(client, jobModel_, state_));
  }
}

QString DlgFacebook::StartLogin() {
  captured_ = false;
  return QString::fromStdU16String(web::FacebookLoginPage(endpoints_, appId_, state_));
}

void DlgFacebook::OnInitBrowser() { Browser()->Navigate2(StartLogin()); }

void DlgFacebook::OnDocumentComplete(const QString& url) { CaptureCode(url); }

void DlgFacebook::CaptureCode(const QString& url) {
  if (captured_ || !web::CaptureSuccessPage(url.toStdU16String(), endpoints_, appId_, state_))
    return;
  captured_ = true;
  ArmCloseTimer();
}

}  // namespace velmora
