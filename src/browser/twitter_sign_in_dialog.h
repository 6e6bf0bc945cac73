// TwitterSignInDialog: the Twitter sign-in dialog and the worker of the Twitter
// requests. RequestToken asks for a request token and builds the
// authorisation URL, which the dialog opens when it is shown; the page of
// the application's callback (https on the Twitter host, /oauth/callback,
// with this sign-in's request token and a verifier) is kept and the dialog
// closes with OK 500 ms later (timer 401). The callback with "denied" instead
// of a verifier ends it with Cancel. AccessToken trades the verifier for the
// access token and secret, ReadProfile reads the account's names and picture
// with the tokens of the settings model. Each request runs on the dialog's
// own job runner, never on the window thread, on a copy of the sign-in
// state; its result comes back with the completion, which the dialog takes
// over on the window thread before it calls the `done` it was given.
#pragma once

#include <QString>

#include <functional>

#include "browser/sign_in_dialog.h"
#include "web/twitter_service.h"

namespace velmora {

inline constexpr int kTwitterCloseTimerId = 401;

class TwitterSignInDialog : public SignInDialog {
  Q_OBJECT
 public:
  explicit TwitterSignInDialog(QWidget* parent = nullptr);
  ~TwitterSignInDialog() override;

  // Hears whether a request succeeded, on the window thread.
  using Done = std::function<void(bool ok)>;

  void SetApplication(const web::TwitterApplication& app) { app_ = app; }
  QStringList SignInHosts() const override;

  // Each starts its request on the worker unless a job runs; true when it
  // started. ReadProfile copies the model's tokens here, on the window thread.
  bool RequestToken(Done done);
  bool AccessToken(Done done);
  bool ReadProfile(Done done);

  // Results of the last completed requests (window thread).
  QString AccessTokenText() const;
  QString AccessTokenSecret() const;
  QString ScreenName() const;

  // The account as shown on the page: taken from the last profile read by
  // TakeProfile (window thread).
  void TakeProfile();
  QString DisplayName() const { return displayName_; }
  // The account was removed: its tokens, names and picture go from the
  // dialog as well (a running job is abandoned).
  void ForgetAccount();
  // Shows an account without a profile read (the dialog gallery).
  void SetProfileShown(const QString& displayName, const QByteArray& picture) {
    displayName_ = displayName;
    SetPictureShown(picture);
  }

  // "https://TWITTER-HOST/oauth/callback?": where the service sends the
  // browser back, and the only place a verifier or a refusal is taken from.
  QString CallbackPrefix() const;
  // The DocumentComplete handler: keeps the callback of this sign-in and
  // starts closing, or ends the sign-in when the callback says the user
  // refused. Any other page changes nothing.
  void CaptureCallback(const QString& url);
  const web::TwitterSignIn& SignIn() const { return state_; }

 protected:
  void OnInitBrowser() override;
  void OnDocumentComplete(const QString& url) override;

 private:
  enum class Request { RequestToken, AccessToken, Profile };
  bool Run(Request request, Done done);
  void Take(Request request, const web::TwitterSignIn& result);

  web::TwitterApplication app_;
  web::TwitterSignIn state_;  // window thread only; jobs work on copies
  bool closing_ = false;
  QString displayName_;
};

}  // namespace velmora
