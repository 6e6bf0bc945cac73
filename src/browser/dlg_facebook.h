// DlgFacebook: the Facebook sign-in dialog and the worker of the Facebook
// jobs. Shown, it opens Facebook's login dialog; when the browser arrives at
// the success page with an authorisation code it keeps the token-exchange
// request for it and closes with OK 500 ms later (timer 400). Job 2 trades
// the code for the access token, job 5 reads the account's name and picture
// with the model's token. Both run on the dialog's own worker and report to
// the page with a SignInJobEvent (messages 3 and 6).
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>

#include "app/job_thread.h"
#include "browser/sign_in_dialog.h"
#include "core/camera_settings.h"
#include "web/facebook_service.h"
#include "web/proxy_source.h"
#include "web/service_endpoints.h"

namespace velmora {

inline constexpr int kFacebookCloseTimerId = 400;

class DlgFacebook : public SignInDialog, public CIevent {
  Q_OBJECT
 public:
  static constexpr int kCodeExchangeJob = 2;
  static constexpr int kProfileJob = 5;

  explicit DlgFacebook(QWidget* parent = nullptr);
  ~DlgFacebook() override;

  void Attach(CameraSettings* settings, QObject* page, std::function<void()> onJobStarting);
  void SetSettings(CameraSettings* settings) { settings_ = settings; }
  void SetServiceEndpoints(const web::ServiceEndpoints& endpoints) { endpoints_ = endpoints; }
  void SetAppId(const std::u16string& appId) { appId_ = appId; }

  // Starts `job` on the worker unless a job runs or the dialog does not run
  // that job; the token job 5 needs is
  // copied from the model here. The worker never writes the model: the page
  // stores the token when the job's event arrives.
  void Start(int job);
  bool IsJobRunning() const { return jobs_.IsRunning(); }

  // Job 2's token, to be read after its event has arrived.
  QString AccessToken() const;
  // Job 5's name and whether the Graph API answered at all, to be read
  // after its event has arrived.
  QString UserName() const;
  bool ProfileAnswered() const { return state_.profileAnswered; }

  // The picture as shown on the page, taken from job 5 by TakeProfile.
  void TakeProfile();
  bool HasPicture() const { return !picture_.isEmpty(); }
  const QByteArray& Picture() const { return picture_; }
  void ForgetPicture() { picture_.clear(); }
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
  void OnJobStarting() override;
  void RunJob(int job) override;
  void OnInitBrowser() override;
  void OnDocumentComplete(const QString& url) override;

 private:
  CameraSettings* settings_ = nullptr;
  QObject* page_ = nullptr;
  std::function<void()> onJobStarting_;
  web::ServiceEndpoints endpoints_ = web::DefaultServiceEndpoints();
  std::u16string appId_ = web::DefaultFacebookAppId();
  web::DesktopProxySource proxies_;
  CameraSettings jobModel_;
  web::FacebookSignIn state_;
  bool captured_ = false;
  QByteArray picture_;
  JobThread jobs_{this, true};
};

}  // namespace velmora
