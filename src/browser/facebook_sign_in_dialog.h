// FacebookSignInDialog: the Facebook sign-in dialog and the worker of the Facebook
// jobs. Shown, it opens Facebook's login dialog; when the browser arrives at
// the success page with an authorisation code it keeps the token-exchange
// request for it and closes with OK 500 ms later (timer 400). Job 2 trades
// the code for the access token, job 5 reads the account's name and picture
// with the model's token. Both run on the dialog's own job runner on copies
// of what they need; the result comes back with the completion, which the
// dialog takes over on the window thread and hands to the page.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>

#include "browser/sign_in_dialog.h"
#include "core/camera_settings.h"
#include "ui/jobs.h"
#include "web/facebook_service.h"
#include "web/proxy_source.h"
#include "web/service_endpoints.h"

namespace velmora {

inline constexpr int kFacebookCloseTimerId = 400;

class FacebookSignInDialog : public SignInDialog {
  Q_OBJECT
 public:
  static constexpr int kCodeExchangeJob = 2;
  static constexpr int kProfileJob = 5;

  explicit FacebookSignInDialog(QWidget* parent = nullptr);
  ~FacebookSignInDialog() override;

  struct JobResult {
    int job = 0;
    int result = 0;
    web::FacebookSignIn state;
  };
  using Completion = std::function<void(const JobResult&)>;

  void Attach(CameraSettings* settings, Completion completion);
  void SetSettings(CameraSettings* settings) { settings_ = settings; }
  void SetServiceEndpoints(const web::ServiceEndpoints& endpoints) { endpoints_ = endpoints; }
  void SetAppId(const std::u16string& appId) { appId_ = appId; }

  // Starts `job` on the worker unless a job runs or the dialog does not run
  // that job; true when it started. The token job 5 needs is copied from the
  // model here. The worker never writes the model: the page stores the token
  // when the job's completion arrives.
  bool Start(int job);
  bool IsJobRunning() const { return jobs_.IsRunning(); }
  // Cancels a running job without waiting for it; its result is dropped.
  void AbandonJobs() { jobs_.Abandon(); }
  JobRunner& Jobs() { return jobs_; }

  // Job 2's token and job 5's name and answer, after their completions.
  QString AccessToken() const;
  QString UserName() const;
  web::AccountAnswer ProfileAnswer() const { return state_.profileAnswer; }

  // The picture as shown on the page, taken from job 5 by TakeProfile.
  void TakeProfile();
  bool HasPicture() const { return !picture_.isEmpty(); }
  const QByteArray& Picture() const { return picture_; }
  void ForgetPicture() { picture_.clear(); }
  // The account was removed: its token, name and picture go from the dialog
  // as well (a running job is abandoned).
  void ForgetAccount() {
    jobs_.Abandon();
    state_ = web::FacebookSignIn{};
    captured_ = false;
    picture_.clear();
  }
  // Shows an account picture without a profile read (the dialog gallery).
  void SetPictureShown(const QByteArray& picture) { picture_ = picture; }

  // The login dialog of a new sign-in, with a fresh random state that its
  // success page must carry back (the browser opens it when shown).
  QString StartLogin();

  // The DocumentComplete handler: the success page with a code and this
  // sign-in's state is kept and the dialog starts closing; any other page
  // changes nothing.
  void CaptureCode(const QString& url);
  const web::FacebookSignIn& SignIn() const { return state_; }

 protected:
  void OnInitBrowser() override;
  void OnDocumentComplete(const QString& url) override;

 private:
  void OnJobDone(JobResult result);

  CameraSettings* settings_ = nullptr;
  Completion completion_;
  web::ServiceEndpoints endpoints_ = web::DefaultServiceEndpoints();
  std::u16string appId_ = web::DefaultFacebookAppId();
  web::FacebookSignIn state_;  // window thread only; jobs work on copies
  bool captured_ = false;
  QByteArray picture_;
  JobRunner jobs_;
};

}  // namespace velmora
