// SignInFlow: one web account's sign-in and account read, the same for every
// service the social-media page offers. A flow owns its service's sign-in
// dialog, which shows the service's pages and runs the requests on its own
// worker.
//
// StartSignIn runs the whole sign-in (the requests before the dialog, the
// dialog, the requests after it) and ends with exactly one of SignedIn,
// Failed or Cancelled. StartAccountRead reads the signed-in account's names
// and picture with the credentials of the settings model and ends with
// AccountFetched. A flow runs one step at a time; RunningChanged says when
// it starts and when it ends, after the step's outcome was signalled, so a
// step started from an outcome keeps the flow running without a gap.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "web/account_answer.h"

class QWidget;

namespace velmora {

class CameraSettings;
class FacebookSignInDialog;
class SignInDialog;
class TwitterSignInDialog;

class SignInFlow : public QObject {
  Q_OBJECT
 public:
  enum class Step { Idle, SigningIn, ReadingAccount };

  // What a sign-in brought for the settings model: the token (and, where
  // the service has one, its secret) and the account's name when the
  // service sent one with them.
  struct Credentials {
    QString token;
    QString secret;
    QString name;
  };

  explicit SignInFlow(QObject* parent = nullptr);
  ~SignInFlow() override;

  virtual SignInDialog* Dialog() const = 0;
  // The model whose credentials the account reads use (not owned; null:
  // none).
  void SetSettings(CameraSettings* settings);

  // False, starting nothing, while a step runs.
  virtual bool StartSignIn() = 0;
  // False while a step runs or when the read cannot start.
  virtual bool StartAccountRead() = 0;

  // The last account read: its answer, the account's name (screen name or
  // user name, empty when the service sent none), the name it shows and
  // its picture (empty when none).
  virtual web::AccountAnswer LastAnswer() const = 0;
  virtual QString AccountName() const = 0;
  virtual QString DisplayName() const = 0;
  QByteArray Picture() const;
  // The pictures belong to an account that is no longer shown.
  void ForgetPicture();
  // The account was removed: the dialog forgets its credentials, names and
  // picture too, and a running step is abandoned.
  virtual void ForgetAccount() = 0;

  Step CurrentStep() const { return step_; }
  bool IsRunning() const { return step_ != Step::Idle; }
  // Cancels the running step without waiting on the network; its late
  // result is dropped and no outcome is signalled.
  void Abandon();

 signals:
  void SignedIn(const velmora::SignInFlow::Credentials& credentials);
  void Failed();
  void Cancelled();
  void AccountFetched(velmora::web::AccountAnswer answer);
  void RunningChanged(bool running);

 protected:
  // Enters `step`: the flow runs from now on.
  void Enter(Step step);
  // Ends `step` unless another step was entered meanwhile.
  void Finish(Step step);
  // Whether `step` is still the running one (not abandoned, not replaced).
  bool Still(Step step) const { return step_ == step; }

 private:
  Step step_ = Step::Idle;
};

// Twitter: a request token, the authorisation page, the access token and
// secret with the screen name; the account read gives the display name and
// the picture.
class TwitterSignInFlow : public SignInFlow {
  Q_OBJECT
 public:
  // The dialog is a child of `dialogParent`.
  explicit TwitterSignInFlow(QWidget* dialogParent);
  ~TwitterSignInFlow() override;

  SignInDialog* Dialog() const override;
  TwitterSignInDialog* Twitter() const { return dialog_; }
  bool StartSignIn() override;
  bool StartAccountRead() override;
  web::AccountAnswer LastAnswer() const override;
  QString AccountName() const override;
  QString DisplayName() const override;
  void ForgetAccount() override;

 private:
  void OnRequestToken(bool ok);
  void OnAccessToken(bool ok);
  void Fail();

  TwitterSignInDialog* dialog_;
};

// Facebook: the login dialog, whose success page brings a code, and its
// exchange for a token; the account read gives the user's name and picture.
class FacebookSignInFlow : public SignInFlow {
  Q_OBJECT
 public:
  explicit FacebookSignInFlow(QWidget* dialogParent);
  ~FacebookSignInFlow() override;

  SignInDialog* Dialog() const override;
  FacebookSignInDialog* Facebook() const { return dialog_; }
  bool StartSignIn() override;
  bool StartAccountRead() override;
  web::AccountAnswer LastAnswer() const override;
  QString AccountName() const override;
  QString DisplayName() const override;
  void ForgetAccount() override;

 private:
  void OnExchange(bool ok);

  FacebookSignInDialog* dialog_;
};

}  // namespace velmora
