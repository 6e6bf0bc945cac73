// TwitterSignInDialog: the Twitter sign-in dialog and the worker of the Twitter jobs.
// Job 0 asks for a request token and builds the authorisation URL, which the
// dialog opens when it is shown; the page of that URL's callback (with this
// sign-in's request token and a verifier) is kept and the dialog closes with
// OK 500 ms later (timer 401). Job 1 trades the verifier for the access token
// and secret, job 4 reads the account's names and picture with the tokens of
// the settings model. Each job runs on the dialog's own job runner, never on
// the window thread, on a copy of the sign-in state; its result comes back
// with the completion, which the dialog takes over on the window thread and
// hands to the page's completion function.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include "browser/sign_in_dialog.h"
#include "core/camera_settings.h"
#include "ui/jobs.h"
#include "web/proxy_source.h"
#include "web/service_endpoints.h"
#include "web/twitter_service.h"

namespace velmora {

inline constexpr int kTwitterCloseTimerId = 401;

class TwitterSignInDialog : public SignInDialog {
  Q_OBJECT
 public:
  static constexpr int kRequestTokenJob = 0;
  static constexpr int kAccessTokenJob = 1;
  static constexpr int kProfileJob = 4;

  explicit TwitterSignInDialog(QWidget* parent = nullptr);
  ~TwitterSignInDialog() override;

  // A finished job: which one, its result (1 success, 0 failure) and the
  // sign-in state it left.
  struct JobResult {
    int job = 0;
    int result = 0;
    web::TwitterSignIn state;
  };
  using Completion = std::function<void(const JobResult&)>;

  // The model whose tokens job 4 uses (not owned) and what hears of each
  // finished job, on the window thread.
  void Attach(CameraSettings* settings, Completion completion);
  void SetSettings(CameraSettings* settings) { settings_ = settings; }
  void SetServiceEndpoints(const web::ServiceEndpoints& endpoints) { endpoints_ = endpoints; }
  void SetApplication(const web::TwitterApplication& app) { app_ = app; }

  // Starts `job` on the worker unless a job runs or the dialog does not
  // run that job; true when it started. The tokens job 4 needs are copied
  // from the model here, on the window thread.
  bool Start(int job);
  // From Start until the job's completion has been handed to the page.
  bool IsJobRunning() const { return jobs_.IsRunning(); }
  // Cancels a running job without waiting for it; its result is dropped.
  void AbandonJobs() { jobs_.Abandon(); }
  JobRunner& Jobs() { return jobs_; }

  // Results of the last completed jobs (window thread).
  QString AccessToken() const;
  QString AccessTokenSecret() const;
  QString ScreenName() const;

  // The account as shown on the page: taken from job 4's results by
  // TakeProfile (window thread), so that a job that runs meanwhile never
  // changes what is painted.
  void TakeProfile();
  QString DisplayName() const { return displayName_; }
  bool HasPicture() const { return !picture_.isEmpty(); }
  const QByteArray& Picture() const { return picture_; }
  void ForgetPicture() { picture_.clear(); }
  // The account was removed: its tokens, names and picture go from the
  // dialog as well (a running job is abandoned).
  void ForgetAccount() {
    jobs_.Abandon();
    state_ = web::TwitterSignIn{};
    displayName_.clear();
    picture_.clear();
  }
  // Shows an account without a profile read (the dialog gallery).
  void SetProfileShown(const QString& displayName, const QByteArray& picture) {
    displayName_ = displayName;
    picture_ = picture;
  }

  // The DocumentComplete handler: keeps the callback of this sign-in and
  // starts closing. Any other page changes nothing.
  void CaptureCallback(const QString& url);
  const web::TwitterSignIn& SignIn() const { return state_; }

 protected:
  void OnInitBrowser() override;
  void OnDocumentComplete(const QString& url) override;

 private:
  void OnJobDone(JobResult result);

  CameraSettings* settings_ = nullptr;
  Completion completion_;
  web::ServiceEndpoints endpoints_ = web::DefaultServiceEndpoints();
  web::TwitterApplication app_;
  web::TwitterSignIn state_;  // window thread only; jobs work on copies
  bool closing_ = false;
  QString displayName_;
  QByteArray picture_;
  JobRunner jobs_;
};

}  // namespace velmora
