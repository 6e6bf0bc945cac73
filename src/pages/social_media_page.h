// SocialMediaPage: the social-media page of the main window. It connects a Twitter
// and a Facebook account, switches posting to each on or off, edits the
// message the camera posts when it starts streaming, and tells the main
// window whether posting is set up.
//
// The message is one line: line breaks typed or pasted are removed at once.
// It holds at most 100 characters whose UTF-8 form fits the 400 bytes the
// camera's record has for it; what does not fit is refused.
//
// Save is the main window's: its button's mnemonic ("&Transfer to camera")
// works on this page as on every other, so the page keeps no hidden copy of
// it (two buttons with one mnemonic would make the key ambiguous).
//
// Both accounts are handled alike: each has an AccountSlot (its line on the
// page) and a SignInFlow (its sign-in and account read, on the dialog's
// worker), and one set of handlers serves both. The main window is busy
// exactly while a flow of this page runs; that is decided in one place
// (UpdateBusy). Only a service's refusal of a stored token signs an account
// out; when a service cannot be reached or answers with something else the
// account stays and the page says so. A failed sign-in says so too; one the
// user cancelled ends quietly.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

#include "browser/facebook_sign_in_dialog.h"
#include "browser/sign_in_flow.h"
#include "browser/twitter_sign_in_dialog.h"
#include "controls/account_slot.h"
#include "ui/settings_page.h"
#include "web/service_endpoints.h"
#include "web/twitter_service.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace velmora {

class OneLineText;
class PictureLabel;
class WrappingLabel;
class PageHost;
class CameraSettings;

// The message as the page keeps it after an edit turned `previous` into
// `edited`: every line break (CR LF, CR, LF and the editor's paragraph and
// line separators) removed, and held to 100 characters and 400 bytes of
// UTF-8. Of text that does not fit, the part that was inserted is cut (a
// paste is shortened, a keystroke refused); a text that did not fit before
// either is cut at its end. Never splits a surrogate pair. `cursor`, when
// given, receives the position just after what was kept of the insertion;
// `shortened`, whether characters were dropped.
QString FitPostMessage(const QString& previous, const QString& edited, int* cursor = nullptr,
                       bool* shortened = nullptr);

class SocialMediaPage : public QWidget, public SettingsPage {
  Q_OBJECT

 public:
  // SettingsPage.
  QWidget* PageWidget() override { return this; }
  void AttachModel(CameraSettings* settings, PageHost* host) override {
    AttachSettings(settings, host);
  }
  void DetachModel() override { DetachSettings(); }
  void OnShown() override {
    EnableControls();
    OnPageShown();
  }
  void SetControlsEnabled(bool enabled) override {
    if (enabled) {
      EnableControls();
    } else {
      DisableControls();
    }
  }
  void ForgetCamera() override {
    AbandonJobs();
    ClearAccountDisplay();
  }

  static constexpr int kMessageUnits = 100;
  static constexpr int kMessageBytes = 400;

  static constexpr QRect kPageRect{223, 59, 840, 523};

  explicit SocialMediaPage(QWidget* parent = nullptr);
  ~SocialMediaPage() override;

  // Where the sign-ins and account reads go; the build's endpoints until
  // set. Handed on to the sign-in dialogs.
  void SetServiceEndpoints(const web::ServiceEndpoints& endpoints);
  // The application credentials the sign-ins use (the build's by default).
  void SetSignInApplications(const web::TwitterApplication& twitter,
                             const std::u16string& facebookAppId);
  // What deletes a service's browser cookies after its account was removed
  // (BrowserView::ClearServiceCookies by default).
  void SetCookieCleaner(std::function<bool(const QString& host)> cleaner);

  // Edits `settings` for `owner` from now on and makes the sign-in dialogs
  // on first use. Does nothing when either is null.
  void AttachSettings(CameraSettings* settings, PageHost* owner);
  // The model is about to be deleted: the page edits nothing until the next
  // AttachSettings. Running jobs are abandoned (see AbandonJobs).
  void DetachSettings();
  // Cancels both dialogs' jobs without waiting on the network; their late
  // results are dropped. Ends the busy state a job of this page began.
  void AbandonJobs();
  // A job of this page runs (its completion not yet handled).
  bool JobsRunning() const;
  CameraSettings* Settings() const { return settings_; }

  // The main window shows the page: refresh it and, once per camera, read
  // the signed-in accounts' names and pictures (Twitter first, then
  // Facebook).
  void OnPageShown();
  // Rebuilds the controls from the model.
  void Refresh();
  bool Refreshed() const { return refreshed_; }
  // The camera changed: the next OnPageShown reads the accounts again.
  void ClearRefreshed() { refreshed_ = false; }

  void EnableControls();
  void DisableControls();

  // At least one account signed in and switched on, and none switched on
  // without being signed in.
  bool IsPostingOn() const;

  // The camera went away: logos, service names and an empty message.
  void ClearAccountDisplay();

  void OnTwitterButton();
  void OnFacebookButton();
  // An edit of the message, as it was kept.
  void OnMessageChanged(const QString& text);

  TwitterSignInDialog* Twitter() const;
  FacebookSignInDialog* Facebook() const;
  SignInFlow* TwitterFlow() const;
  SignInFlow* FacebookFlow() const;
  AccountSlot* TwitterSlot() const { return accounts_[kTwitter].slot; }
  AccountSlot* FacebookSlot() const { return accounts_[kFacebook].slot; }
  QCheckBox* TwitterCheck() const { return TwitterSlot()->PostingSwitch(); }
  QCheckBox* FacebookCheck() const { return FacebookSlot()->PostingSwitch(); }
  QPushButton* TwitterButton() const { return TwitterSlot()->Button(); }
  QPushButton* FacebookButton() const { return FacebookSlot()->Button(); }
  QTextEdit* MessageEdit() const { return message_; }
  QLabel* TwitterAccount() const { return TwitterSlot()->Account(); }
  QLabel* FacebookAccount() const { return FacebookSlot()->Account(); }
  // What the page last had to tell about a service (empty when nothing).
  QLabel* ServiceNotice() const { return serviceNotice_; }

 private:
  enum Service { kTwitter = 0, kFacebook = 1 };
  // One account's parts; the rest is in the settings model.
  struct Account {
    SignInFlow* flow = nullptr;
    AccountSlot* slot = nullptr;
    QString notice;  // what the page last had to tell about the service
  };

  void MakeFlows();
  void OnAccountButton(Service service);
  void OnPostingSwitched(Service service, bool on);
  void OnSignedIn(Service service, const SignInFlow::Credentials& credentials);
  void OnAccountFetched(Service service, web::AccountAnswer answer);
  void StartAccountRead(Service service);
  // The main window is busy exactly while a flow of this page runs.
  void UpdateBusy();
  void ShowAccount(Service service);
  void ShowPicture(Service service);
  void SignOut(Service service);
  bool SignedIn(Service service) const;
  static QString ServiceName(Service service);
  void SetNotice(Service service, const QString& text);
  void ShowNotices();
  void BuildControls();
  void LayOut();
  bool MessageEnabled() const;
  void SetMessageText(const QString& text);
  void ClearCookies(const std::string& host);

  CameraSettings* settings_ = nullptr;
  PageHost* owner_ = nullptr;
  web::ServiceEndpoints endpoints_;
  web::TwitterApplication twitterApp_;
  std::u16string facebookAppId_;
  bool applicationsSet_ = false;
  std::function<bool(const QString&)> cookieCleaner_;
  bool refreshed_ = false;
  bool busyByFlows_ = false;  // this page entered the main window's busy state
  Account accounts_[2];

  QLabel* title_ = nullptr;
  QLabel* description_ = nullptr;
  QLabel* destinationLabel_ = nullptr;
  QLabel* messageLabel_ = nullptr;
  QLabel* linkNote_ = nullptr;
  QLabel* serviceNotice_ = nullptr;
  QTextEdit* message_ = nullptr;
  OneLineText* messageText_ = nullptr;
  WrappingLabel* notice_ = nullptr;
};

}  // namespace velmora
