// DlgTwitter: the Twitter sign-in dialog and the worker of the Twitter jobs.
// Job 0 asks for a request token and builds the authorisation URL, which the
// dialog opens when it is shown; the page of that URL's callback (with this
// sign-in's request token and a verifier) is kept and the dialog closes with
// OK 500 ms later (timer 401). Job 1 trades the verifier for the access token
// and secret, job 4 reads the account's names and picture with the tokens of
// the settings model. Each job runs on the dialog's own worker, never on the
// window thread, and reports to the page with a SignInJobEvent (messages 1, 2
// and 5).
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include "app/job_thread.h"
#include "browser/sign_in_dialog.h"
#include "core/camera_settings.h"
#include "web/proxy_source.h"
#include "web/service_endpoints.h"
#include "web/twitter_service.h"

namespace velmora {

inline constexpr int kTwitterCloseTimerId = 401;

class DlgTwitter : public SignInDialog, public CIevent {
  Q_OBJECT
 public:
  static constexpr int kRequestTokenJob = 0;
  static constexpr int kAccessTokenJob = 1;
  static constexpr int kProfileJob = 4;

  explicit DlgTwitter(QWidget* parent = nullptr);
  ~DlgTwitter() override;

  // The model whose tokens job 4 uses (not owned), the object the results
  // are posted to (not owned; it must outlive this dialog) and what runs on
  // the worker before each job (the main window's busy state).
  void Attach(CameraSettings* settings, QObject* page, std::function<void()> onJobStarting);
  void SetSettings(CameraSettings* settings) { settings_ = settings; }
  void SetServiceEndpoints(const web::ServiceEndpoints& endpoints) { endpoints_ = endpoints; }
  void SetApplication(const web::TwitterApplication& app) { app_ = app; }

  // Starts `job` on the worker unless a job runs or the dialog does not
  // run that job. The tokens job 4 needs are
  // copied from the model here, on the window thread.
  void Start(int job);
  bool IsJobRunning() const { return jobs_.IsRunning(); }

  // Results, to be read only after the job's event has arrived.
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
  void OnJobStarting() override;
  void RunJob(int job) override;
  void OnInitBrowser() override;
  void OnDocumentComplete(const QString& url) override;

 private:
  CameraSettings* settings_ = nullptr;
  QObject* page_ = nullptr;
  std::function<void()> onJobStarting_;
  web::ServiceEndpoints endpoints_ = web::DefaultServiceEndpoints();
  web::TwitterApplication app_;
  web::DesktopProxySource proxies_;
  CameraSettings jobModel_;  // the tokens job 4 reads, copied at Start
  web::TwitterSignIn state_;
  bool closing_ = false;
  QString displayName_;
  QByteArray picture_;
  JobThread jobs_{this, true};
};

}  // namespace velmora
