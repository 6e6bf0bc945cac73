// FacebookSignInDialog: the Facebook sign-in dialog and the worker of the
// Facebook requests. Shown, it opens Facebook's login dialog; when the browser
// arrives at the success page with an authorisation code it keeps the
// token-exchange request for it and closes with OK 500 ms later (timer 400);
// the success page with an error (the user refused) ends it with Cancel.
// ExchangeCode trades the code for the access token, ReadProfile reads the
// account's name and picture with the model's token. Both run on the
// dialog's own job runner on copies of what they need; the result comes back
// with the completion, which the dialog takes over on the window thread
// before it calls the `done` it was given.
#pragma once

#include <QString>

#include <functional>
#include <string>

#include "browser/sign_in_dialog.h"
#include "web/account_answer.h"
#include "web/facebook_service.h"

namespace velmora {

inline constexpr int kFacebookCloseTimerId = 400;

class FacebookSignInDialog : public SignInDialog {
  Q_OBJECT
 public:
  explicit FacebookSignInDialog(QWidget* parent = nullptr);
  ~FacebookSignInDialog() override;

  using Done = std::function<void(bool ok)>;

  void SetAppId(const std::u16string& appId) { appId_ = appId; }
  QStringList SignInHosts() const override;

  // Each starts its request on the worker unless a job runs; true when it
  // started. The worker never writes the model: the page stores the token
  // when the exchange's completion arrives.
  bool ExchangeCode(Done done);
  bool ReadProfile(Done done);

  // The exchange's token and the profile's name and answer, after their
  // completions.
  QString AccessTokenText() const;
  QString UserName() const;
  web::AccountAnswer ProfileAnswer() const { return state_.profileAnswer; }

  // The picture as shown on the page, taken from the last profile read.
  void TakeProfile();
  // The account was removed: its token, name and picture go from the dialog
  // as well (a running job is abandoned).
  void ForgetAccount();

  // The login dialog of a new sign-in, with a fresh random state that its
  // success page must carry back (the browser opens it when shown).
  QString StartLogin();

  // The DocumentComplete handler: the success page with a code and this
  // sign-in's state is kept and the dialog starts closing; the success page
  // with an error and this sign-in's state ends it with Cancel; any other
  // page changes nothing.
  void CaptureCode(const QString& url);
  const web::FacebookSignIn& SignIn() const { return state_; }

 protected:
  void OnInitBrowser() override;
  void OnDocumentComplete(const QString& url) override;

 private:
  std::u16string appId_ = web::DefaultFacebookAppId();
  web::FacebookSignIn state_;  // window thread only; jobs work on copies
  bool captured_ = false;
};

}  // namespace velmora
