// StreamingPage: the streaming-service page of the main window. It signs the
// camera in to the user's streaming account (browser sign-in, then the
// account's channel list read on a worker), shows the account, offers its
// channels and edits the video size, the record-on-the-service switch, the
// video title and the description. Every edit goes straight into the
// settings model; the page also answers whether delivery and recording are
// set up completely.
//
// The channel-list job runs on the page's own job runner and hands its result
// back with its completion; the main window is busy from before the job
// starts until that completion has been handled. Only the service's refusal
// of the credentials signs the account out; when the service cannot be
// reached or answers with something else, the account stays as the camera
// holds it and the page says so.
//
// Title and description are limited to 100 characters and to the room their
// record fields have in UTF-8; the description is always one line: line
// breaks typed or pasted into it are removed.
#pragma once

#include <QEvent>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "ui/jobs.h"
#include "ui/settings_page.h"
#include "web/streaming_service.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace velmora {

class CameraSettings;
class OneLineText;
class PictureLabel;
class TooltipComboBox;
class PageHost;
class StreamingSignInDialog;

class StreamingPage : public QWidget, public SettingsPage {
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
  void ForgetCamera() override { AbandonJobs(); }

  static constexpr QRect kPageRect{223, 59, 840, 523};
  static constexpr int kTextUnits = 100;

  // What a finished browser sign-in hands over; nullopt when it was
  // cancelled or failed.
  using SignInRunner = std::function<std::optional<web::MacCredentials>()>;
  // Forgets the browser's cookies of the service's sign-in host.
  using CookieClearer = std::function<void(const QString& host)>;

  explicit StreamingPage(QWidget* parent = nullptr);
  ~StreamingPage() override;

  // Edits `settings` (not owned) from now on, on behalf of `owner` (the main
  // window; may be null for a page on its own). A null model does nothing.
  void AttachSettings(CameraSettings* settings, PageHost* owner);
  // Forgets the model (it is about to be deleted); abandons a running job.
  void DetachSettings();
  // Cancels the channel-list job without waiting on the network; its late
  // result is dropped. Ends the busy state the job began.
  void AbandonJobs();
  CameraSettings* Settings() const { return settings_; }

  // The main window shows this page: rebuilds the controls from the model.
  void OnPageShown();
  // The window reads the stored account's channels by itself (the user did
  // not ask for it): the window stays usable, and only this page's controls
  // wait until TakeStoredAccountRead or StoredAccountReadDropped.
  void WaitForStoredAccount();
  // What that read found (the window has taken it into the model already):
  // the picture, and what the page has to say when the service could not be
  // reached.
  void TakeStoredAccountRead(const web::ChannelListRead& read);
  // The read was dropped (Save, leaving): the account stays as the camera
  // holds it.
  void StoredAccountReadDropped();
  bool WaitsForStoredAccount() const { return backgroundRead_; }
  // Rebuilds every control from the model.
  void Refresh();
  void EnableControls();
  void DisableControls();

  // Signed in, a channel and a video size.
  bool IsDeliveryReady() const;
  // Recording switched on, with a title and a description.
  bool IsRecordingReady() const;

  // The sign-in button: signs in through the browser when signed out, asks
  // to remove the account when signed in.
  void OnLogin();
  void OnChannelChanged();
  void OnVideoSizeChanged();
  void OnRecordChanged();
  void OnDescriptionChanged(const QString& text);

  // Takes a channel-list job's result: Accepted replaces the channel list
  // and chooses the channel (an account without channels stays signed in
  // and shows "No channels created"), Refused signs out, Unavailable keeps
  // everything and says that the service could not be reached. Ends the
  // busy state. The job's completion arrives here; tests hand in a result
  // directly.
  void ApplyAccount(web::ChannelListRead account);

  // The channel-list job is running (its completion not yet handled).
  bool FetchRunning() const { return jobs_.IsRunning(); }
  // Runs the event loop until the job's completion has been handled (tests).
  bool WaitForFetch(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    return jobs_.WaitUntilIdle(limit);
  }
  JobRunner& Jobs() { return jobs_; }
  const web::ChannelListRead& Account() const { return account_; }
  // What the page last had to tell about the service (hidden when nothing).
  QLabel* ServiceNotice() const { return serviceNotice_; }

  // The sign-in and the cookie clearing default to the browser dialog and
  // its profile; a test without a browser replaces them.
  void SetSignInRunner(SignInRunner runner) { signIn_ = std::move(runner); }
  void SetCookieClearer(CookieClearer clearer) { clearCookies_ = std::move(clearer); }
  // The browser sign-in dialog, made on first use.
  StreamingSignInDialog& SignInDialog();

  QLabel* UserName() const { return userName_; }
  QPushButton* SignInButton() const { return signIn_button_; }
  QComboBox* ChannelCombo() const;
  QComboBox* SizeCombo() const { return sizeCombo_; }
  QCheckBox* RecordBox() const { return recordBox_; }
  QLabel* RecordCaption() const { return recordCaption_; }
  QLineEdit* TitleEdit() const { return titleEdit_; }
  QTextEdit* DescriptionEdit() const { return description_; }
  PictureLabel* UserPicture() const { return userPicture_; }
  PictureLabel* Logo() const { return logo_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildAccountControls();
  void BuildChannelControls();
  void BuildRecordingControls();
  void LayOut();
  // The width of the account's name beside a picture `pictureWidth` wide.
  static int AccountNameWidth(int pictureWidth);
  // Reads the channels of the account just signed in; the window is busy
  // until the read ends.
  void StartFetch();
  void ApplyFetchedAccount();
  void EndStoredAccountWait();
  void ShowNotice(const QString& text);
  void SignOut();
  void ShowPicture();
  void ShowUserName();
  bool SignedIn() const;
  void EnableOwner();
  void EnterOwnerBusy();
  void LeaveOwnerBusy();
  std::optional<web::MacCredentials> RunBrowserSignIn();

  CameraSettings* settings_ = nullptr;
  bool backgroundRead_ = false;
  PageHost* owner_ = nullptr;
  std::unique_ptr<StreamingSignInDialog> dialog_;
  JobRunner jobs_;
  web::ChannelListRead account_;  // the last channel-list result (window thread)
  bool busyByJob_ = false;        // the job's busy state is still to be ended
  bool refreshing_ = false;
  SignInRunner signIn_;
  CookieClearer clearCookies_;

  QLabel* heading_ = nullptr;
  QLabel* intro_ = nullptr;
  QLabel* recipientLabel_ = nullptr;
  QLabel* userName_ = nullptr;
  QLabel* channelLabel_ = nullptr;
  QLabel* sizeLabel_ = nullptr;
  QLabel* recordLabel_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QLabel* descriptionLabel_ = nullptr;
  QLabel* recordCaption_ = nullptr;
  QPushButton* signIn_button_ = nullptr;
  QPushButton* transfer_ = nullptr;
  TooltipComboBox* channelCombo_ = nullptr;
  QComboBox* sizeCombo_ = nullptr;
  QCheckBox* recordBox_ = nullptr;
  QLineEdit* titleEdit_ = nullptr;
  QTextEdit* description_ = nullptr;
  PictureLabel* logo_ = nullptr;
  PictureLabel* userPicture_ = nullptr;
  PictureLabel* frame_ = nullptr;
  QWidget* pictureSquare_ = nullptr;  // the picture and its frame, one over the other
  QLabel* serviceNotice_ = nullptr;
  OneLineText* descriptionText_ = nullptr;
};

}  // namespace velmora
