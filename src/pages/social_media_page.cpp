#include "pages/social_media_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "browser/browser_view.h"
#include "browser/facebook_sign_in_dialog.h"
#include "browser/twitter_sign_in_dialog.h"
#include "controls/picture_label.h"
#include "controls/text_fit.h"
#include "controls/wrapping_label.h"
#include "core/camera_settings.h"
#include "core/readiness.h"
#include "core/settings_limits.h"
#include "core/text.h"
#include "ui/app_strings.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/dialogs/remove_account_dialog.h"
#include "ui/field_limits.h"
#include "ui/language.h"
#include "ui/layout_metrics.h"
#include "ui/page_host.h"
#include "ui/resources.h"
#include "ui/service_config.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

constexpr Picture kFramePng = Picture::AccountFrame;
constexpr Picture kTwitterLogoPng = Picture::TwitterMark;
constexpr Picture kFacebookLogoPng = Picture::FacebookMark;

PictureLabel* MakePicture(QWidget* parent, int id) {
  auto* picture = new PictureLabel(parent, id);
  picture->setObjectName(ControlName(id));
  return picture;
}

bool FitsMessage(const QString& text) {
  return text.size() <= SocialMediaPage::kMessageUnits &&
         text.toUtf8().size() <= SocialMediaPage::kMessageBytes;
}

}  // namespace

QString FitPostMessage(const QString& previous, const QString& edited, int* cursor,
                       bool* shortened) {
  return FitEdit(previous, edited, FitsMessage, cursor, shortened);
}

// The services are the program's (the build's, or those --services names);
// tests may hand the page others.
SocialMediaPage::SocialMediaPage(QWidget* parent)
    : QWidget(parent), endpoints_(ServiceEndpointsInUse()) {
  setObjectName(QStringLiteral("SocialMediaPage"));
  cookieCleaner_ = [](const QString& host) { return BrowserView::ClearServiceCookies(host); };
  BuildControls();
}

SocialMediaPage::~SocialMediaPage() {
  // The dialogs' runners abandon their jobs; nothing they finish later
  // reaches the page.
  delete twitter_;
  delete facebook_;
}

void SocialMediaPage::BuildControls() {
  setGeometry(kPageRect);
  SetPageBackground(*this);

  title_ = MakePageLabel(this, kTitleId, UiFont16());
  description_ = MakePageLabel(this, kDescriptionId, UiFont12());
  description_->setWordWrap(true);
  destinationLabel_ = MakePageLabel(this, kDestinationLabelId, UiFont12());
  messageLabel_ = MakePageLabel(this, kMessageLabelId, UiFont12());
  linkNote_ = MakePageLabel(this, kLinkNoteId, UiFont12());
  twitterAccount_ = MakePageLabel(this, kTwitterAccountId, UiFont12());
  facebookAccount_ = MakePageLabel(this, kFacebookAccountId, UiFont12());
  // A long account line takes the label's second line instead of being cut.
  for (QLabel* account : {twitterAccount_, facebookAccount_}) {
    account->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    account->setWordWrap(true);
  }

  twitterCheck_ = new QCheckBox(this);
  twitterCheck_->setObjectName(ControlName(kTwitterCheckId));
  facebookCheck_ = new QCheckBox(this);
  facebookCheck_->setObjectName(ControlName(kFacebookCheckId));

  // Pictures first, their frames after them so that a frame lies on top.
  twitterPicture_ = MakePicture(this, kTwitterPictureId);
  twitterLogo_ = MakePicture(this, kTwitterLogoId);
  twitterFrame_ = MakePicture(this, kTwitterFrameId);
  facebookPicture_ = MakePicture(this, kFacebookPictureId);
  facebookLogo_ = MakePicture(this, kFacebookLogoId);
  facebookFrame_ = MakePicture(this, kFacebookFrameId);

  twitterButton_ = new QPushButton(this);
  twitterButton_->setObjectName(ControlName(kTwitterButtonId));
  twitterButton_->setAutoDefault(false);
  facebookButton_ = new QPushButton(this);
  facebookButton_->setObjectName(ControlName(kFacebookButtonId));
  facebookButton_->setAutoDefault(false);

  notice_ = new WrappingLabel(this);
  notice_->setObjectName(ControlName(kNoticeId));
  noticeFont_ = MakeUiFont(12, ScreenDpiY());
  notice_->setFont(noticeFont_);
  notice_->SetTextColor(Qt::black);
  notice_->SetTransparent(true);

  message_ = new QTextEdit(this);
  message_->setObjectName(ControlName(kMessageId));
  message_->setFont(UiFont12());
  message_->setAcceptRichText(false);
  message_->setTabChangesFocus(true);

  serviceNotice_ = MakeServiceNotice(this, UiFont12());

  LayOut();

  setTabOrder(twitterCheck_, twitterButton_);
  setTabOrder(twitterButton_, facebookCheck_);
  setTabOrder(facebookCheck_, facebookButton_);
  setTabOrder(facebookButton_, message_);

  connect(twitterCheck_, &QCheckBox::clicked, this, [this](bool checked) {
    if (settings_ == nullptr) return;
    settings_->twitterOn = checked;
    settings_->NotifyOwner();
    Refresh();
  });
  connect(facebookCheck_, &QCheckBox::clicked, this, [this](bool checked) {
    if (settings_ == nullptr) return;
    settings_->facebookOn = checked;
    settings_->NotifyOwner();
    Refresh();
  });
  connect(twitterButton_, &QPushButton::clicked, this, &SocialMediaPage::OnTwitterButton);
  connect(facebookButton_, &QPushButton::clicked, this, &SocialMediaPage::OnFacebookButton);
  connect(message_, &QTextEdit::textChanged, this, &SocialMediaPage::OnMessageChanged);
}

void SocialMediaPage::LayOut() {
  const LayoutMetrics metrics = ComputeLayoutMetrics(SummaryMode::Save, UILanguage());
  const int e = metrics.SnsInfoExtraHeight;
  const int m = metrics.SnsNoticeExtraHeight;
  title_->setGeometry(22, 19, 796, 21);
  description_->setGeometry(22, 51, 796, 16 + e);
  destinationLabel_->setGeometry(22, 119, 190, 16);
  twitterCheck_->setGeometry(217, 121, 13, 13);
  for (PictureLabel* p : {twitterPicture_, twitterLogo_, twitterFrame_})
    p->setGeometry(235, 111, 32, 32);
  twitterAccount_->setGeometry(272, 111, 287, 32);
  twitterButton_->setGeometry(564, 116, 90, 21);
  facebookCheck_->setGeometry(217, 168, 13, 13);
  for (PictureLabel* p : {facebookPicture_, facebookLogo_, facebookFrame_})
    p->setGeometry(235, 158, 32, 32);
  facebookAccount_->setGeometry(272, 158, 287, 32);
  facebookButton_->setGeometry(564, 163, 90, 21);
  notice_->setGeometry(217, 203, 613, 36 + m);
  messageLabel_->setGeometry(22, 262 + m, 190, 32);
  message_->setGeometry(217, 259 + m, 332, 95);
  linkNote_->setGeometry(217, 367 + m, 613, 16);
  serviceNotice_->setGeometry(217, 391 + m, 613, 48);
}

void SocialMediaPage::SetServiceEndpoints(const web::ServiceEndpoints& endpoints) {
  endpoints_ = endpoints;
  if (twitter_ != nullptr) twitter_->SetServiceEndpoints(endpoints);
  if (facebook_ != nullptr) facebook_->SetServiceEndpoints(endpoints);
}

void SocialMediaPage::SetSignInApplications(const web::TwitterApplication& twitter,
                                            const std::u16string& facebookAppId) {
  if (twitter_ == nullptr) twitter_ = new TwitterSignInDialog(this);
  if (facebook_ == nullptr) facebook_ = new FacebookSignInDialog(this);
  twitter_->SetApplication(twitter);
  facebook_->SetAppId(facebookAppId);
  twitter_->SetServiceEndpoints(endpoints_);
  facebook_->SetServiceEndpoints(endpoints_);
}

void SocialMediaPage::SetCookieCleaner(std::function<bool(const QString& host)> cleaner) {
  cookieCleaner_ = std::move(cleaner);
}

void SocialMediaPage::AttachSettings(CameraSettings* settings, PageHost* owner) {
  if (settings == nullptr || owner == nullptr) return;
  settings_ = settings;
  owner_ = owner;
  if (twitter_ == nullptr) {
    twitter_ = new TwitterSignInDialog(this);
    twitter_->SetServiceEndpoints(endpoints_);
  }
  if (facebook_ == nullptr) {
    facebook_ = new FacebookSignInDialog(this);
    facebook_->SetServiceEndpoints(endpoints_);
  }
  // The jobs' results come back to the page on the window thread.
  twitter_->Attach(settings,
                   [this](const TwitterSignInDialog::JobResult& r) { OnTwitterJobDone(r); });
  facebook_->Attach(settings,
                    [this](const FacebookSignInDialog::JobResult& r) { OnFacebookJobDone(r); });
}

bool SocialMediaPage::JobsRunning() const {
  return (twitter_ != nullptr && twitter_->IsJobRunning()) ||
         (facebook_ != nullptr && facebook_->IsJobRunning());
}

void SocialMediaPage::AbandonJobs() {
  if (twitter_ != nullptr) twitter_->AbandonJobs();
  if (facebook_ != nullptr) facebook_->AbandonJobs();
  LeaveBusy();
}

void SocialMediaPage::DetachSettings() {
  AbandonJobs();
  settings_ = nullptr;
  if (twitter_ != nullptr) twitter_->SetSettings(nullptr);
  if (facebook_ != nullptr) facebook_->SetSettings(nullptr);
}

bool SocialMediaPage::SignedInToTwitter() const {
  return settings_ != nullptr && !settings_->twitterToken.empty();
}
bool SocialMediaPage::SignedInToFacebook() const {
  return settings_ != nullptr && !settings_->facebookToken.empty();
}
bool SocialMediaPage::MessageEnabled() const {
  return settings_ != nullptr && ((settings_->twitterOn && SignedInToTwitter()) ||
                                  (settings_->facebookOn && SignedInToFacebook()));
}

void SocialMediaPage::OnPageShown() {
  if (refreshed_) {
    Refresh();
    return;
  }
  Refresh();
  refreshed_ = false;
  if (SignedInToTwitter()) {
    ShowNotice(QString());
    StartTwitter(TwitterSignInDialog::kProfileJob);
  } else if (SignedInToFacebook()) {
    ShowNotice(QString());
    StartFacebook(FacebookSignInDialog::kProfileJob);
  } else {
    Refresh();
  }
}

void SocialMediaPage::StartTwitter(int job) {
  if (owner_ != nullptr && !busyByJobs_) {
    // Busy before the worker starts, decided here on the window thread.
    busyByJobs_ = true;
    owner_->EnterBusy();
  }
  if (twitter_ == nullptr || !twitter_->Start(job)) LeaveBusy();
}

void SocialMediaPage::StartFacebook(int job) {
  if (owner_ != nullptr && !busyByJobs_) {
    busyByJobs_ = true;
    owner_->EnterBusy();
  }
  if (facebook_ == nullptr || !facebook_->Start(job)) LeaveBusy();
}

void SocialMediaPage::ShowNotice(const QString& text) {
  serviceNotice_->setText(text);
  serviceNotice_->setVisible(!text.isEmpty());
}

void SocialMediaPage::Refresh() {
  refreshed_ = true;
  //% "Social Media"
  title_->setText(qtTrId("nav-social-media"));
  //% "For each SNS account connected to the camera, your custom message will automatically be posted to that account when you start live streaming."
  description_->setText(qtTrId("social-media-subtitle"));
  //% "Message upload destination:"
  destinationLabel_->setText(qtTrId("post-to-label"));
  //% "Message:"
  messageLabel_->setText(qtTrId("message-label"));
  //% "A link to the channel will be attached at the end of your message."
  linkNote_->setText(qtTrId("channel-link-note"));
  //% "Authentication can be revoked by either yourself or the social media website at any time. If posting to a social media site fails because of this, please reconnect here."
  notice_->SetText(qtTrId("social-media-revoked-note"));
  // The description wraps; where the fonts at hand need more lines than the
  // language's layout gives it, it takes the room down to the accounts.
  const int descriptionRoom = 111 - description_->y();
  description_->resize(
      description_->width(),
      std::max(description_->height(),
               std::min(descriptionRoom, description_->heightForWidth(description_->width()))));
  // The posting switches, the marks and the account pictures carry no text
  // of their own: screen readers name them after their service.
  messageLabel_->setBuddy(message_);
  using Controls = std::initializer_list<QWidget*>;
  for (QWidget* twitter : Controls{twitterCheck_, twitterLogo_, twitterPicture_, twitterFrame_}) {
    //% "Twitter"
    twitter->setAccessibleName(qtTrId("service-twitter"));
  }
  for (QWidget* facebook :
       Controls{facebookCheck_, facebookLogo_, facebookPicture_, facebookFrame_}) {
    //% "Facebook"
    facebook->setAccessibleName(qtTrId("service-facebook"));
  }
  if (settings_ == nullptr) return;

  twitterCheck_->setVisible(SignedInToTwitter());
  facebookCheck_->setVisible(SignedInToFacebook());
  if (SignedInToFacebook()) {
    ShowFacebookAccount();
    //% "Remove"
    facebookButton_->setText(qtTrId("remove-account"));
  } else {
    //% "Facebook"
    facebookAccount_->setText(qtTrId("service-facebook"));
    //% "Connect"
    facebookButton_->setText(qtTrId("sign-in"));
  }
  if (SignedInToTwitter()) {
    ShowTwitterAccount();
    //% "Remove"
    twitterButton_->setText(qtTrId("remove-account"));
  } else {
    //% "Twitter"
    twitterAccount_->setText(qtTrId("service-twitter"));
    //% "Connect"
    twitterButton_->setText(qtTrId("sign-in"));
  }
  twitterCheck_->setChecked(settings_->twitterOn);
  facebookCheck_->setChecked(settings_->facebookOn);

  SetMessageText(QString::fromStdU16String(settings_->postMessage));
  message_->setEnabled(MessageEnabled());

  twitterFrame_->SetImageBytes(PngResourceData(kFramePng));
  facebookFrame_->SetImageBytes(PngResourceData(kFramePng));
  ShowTwitterPicture();
  ShowFacebookPicture();
  LeaveBusy();
  update();
}

void SocialMediaPage::SetMessageText(const QString& text) {
  if (ExactPlainText(message_) != text) {
    // The copy goes through OnMessageChanged like any edit.
    message_->setPlainText(text);
  }
  // One and a half lines between the lines of the message.
  QTextCursor cursor(message_->document());
  cursor.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
  settingMessage_ = true;
  cursor.mergeBlockFormat(format);
  settingMessage_ = false;
}

void SocialMediaPage::ShowTwitterAccount() {
  if (settings_->twitterScreenName.empty()) {
    //% "Twitter"
    twitterAccount_->setText(qtTrId("service-twitter"));
    return;
  }
  const QString text =
      //% "%2 @%1 (%3)"
      qtTrId("account-twitter")
          .replace(QStringLiteral("%1"), QString::fromStdU16String(settings_->twitterScreenName))
          //% "Twitter"
          .replace(QStringLiteral("%3"), qtTrId("service-twitter"))
          .replace(QStringLiteral("%2"), twitter_->DisplayName());
  twitterAccount_->setText(text.trimmed());
  settings_->twitterAccountText = text.trimmed().toStdU16String();
}

void SocialMediaPage::ShowFacebookAccount() {
  if (settings_->facebookUserName.empty()) {
    //% "Facebook"
    facebookAccount_->setText(qtTrId("service-facebook"));
    return;
  }
  facebookAccount_->setText(
      //% "%1 (%2)"
      qtTrId("account-facebook")
          //% "Facebook"
          .replace(QStringLiteral("%2"), qtTrId("service-facebook"))
          .replace(QStringLiteral("%1"), QString::fromStdU16String(settings_->facebookUserName)));
}

void SocialMediaPage::ShowTwitterPicture() {
  // A signed-out slot shows the service's logo, never a picture of an
  // account it no longer holds (another camera's, or one removed).
  const bool signedIn = settings_ != nullptr && !settings_->twitterToken.empty();
  const bool have = signedIn && twitter_ != nullptr && twitter_->HasPicture();
  if (have) {
    twitterPicture_->SetImageBytes(twitter_->Picture());
  } else {
    twitterLogo_->SetImageBytes(PngResourceData(kTwitterLogoPng));
  }
  twitterPicture_->setVisible(have);
  twitterLogo_->setVisible(!have);
  twitterFrame_->show();
  twitterFrame_->raise();
}

void SocialMediaPage::ShowFacebookPicture() {
  const bool signedIn = settings_ != nullptr && !settings_->facebookToken.empty();
  const bool have = signedIn && facebook_ != nullptr && facebook_->HasPicture();
  if (have) {
    facebookPicture_->SetImageBytes(facebook_->Picture());
  } else {
    facebookLogo_->SetImageBytes(PngResourceData(kFacebookLogoPng));
  }
  facebookPicture_->setVisible(have);
  facebookLogo_->setVisible(!have);
  facebookFrame_->show();
  facebookFrame_->raise();
}

void SocialMediaPage::EnableControls() {
  for (QWidget* w : std::initializer_list<QWidget*>{twitterCheck_, facebookCheck_, twitterButton_,
                                                    facebookButton_})
    w->setEnabled(true);
  message_->setEnabled(MessageEnabled());
}

void SocialMediaPage::DisableControls() {
  for (QWidget* w : std::initializer_list<QWidget*>{twitterCheck_, facebookCheck_, twitterButton_,
                                                    facebookButton_, message_})
    w->setEnabled(false);
}

bool SocialMediaPage::IsPostingOn() const {
  return settings_ != nullptr && velmora::IsPostingOn(*settings_);
}

void SocialMediaPage::ClearAccountDisplay() {
  // The pictures belong to the accounts of the camera that went away.
  if (twitter_ != nullptr) twitter_->ForgetPicture();
  if (facebook_ != nullptr) facebook_->ForgetPicture();
  twitterPicture_->hide();
  facebookPicture_->hide();
  twitterLogo_->SetImageBytes(PngResourceData(kTwitterLogoPng));
  facebookLogo_->SetImageBytes(PngResourceData(kFacebookLogoPng));
  twitterLogo_->show();
  facebookLogo_->show();
  //% "Twitter"
  twitterAccount_->setText(qtTrId("service-twitter"));
  //% "Facebook"
  facebookAccount_->setText(qtTrId("service-facebook"));
  ShowNotice(QString());
  // Only the control: the model of the camera that went away is not edited.
  settingMessage_ = true;
  message_->clear();
  lastMessage_.clear();
  settingMessage_ = false;
  update();
}

void SocialMediaPage::LeaveBusy() {
  // Only the busy state this page began, and only once no job of it runs.
  if (!busyByJobs_ || JobsRunning()) return;
  busyByJobs_ = false;
  if (owner_ != nullptr) owner_->LeaveBusy();
}

void SocialMediaPage::ClearCookies(const std::string& host) {
  if (cookieCleaner_ && !host.empty()) cookieCleaner_(QString::fromStdString(host));
}

void SocialMediaPage::OnTwitterButton() {
  if (settings_ == nullptr || twitter_ == nullptr) return;
  if (!SignedInToTwitter()) {
    ShowNotice(QString());
    StartTwitter(TwitterSignInDialog::kRequestTokenJob);
    return;
  }
  RemoveAccountDialog confirm(this);
  if (confirm.exec() != QDialog::Accepted || settings_ == nullptr) return;
  settings_->SetTwitterToken(std::u16string());
  settings_->twitterTokenSecret.clear();
  settings_->twitterScreenName.clear();
  settings_->twitterOn = false;
  settings_->NotifyOwner();
  // The dialog forgets the account's tokens and profile too.
  twitter_->ForgetAccount();
  // The browser would otherwise sign the same account in again unasked.
  ClearCookies(endpoints_.twitterApiHost);
  Refresh();
}

void SocialMediaPage::OnTwitterAuthorize() {
  if (twitter_ == nullptr) return;
  if (twitter_->SignIn().authorizationUrl.empty()) {
    // No request token came back: there is no page to show.
    LeaveBusy();
    return;
  }
  if (twitter_->exec() == QDialog::Accepted && settings_ != nullptr) {
    StartTwitter(TwitterSignInDialog::kAccessTokenJob);
  } else {
    LeaveBusy();
  }
}

namespace {

// Whether a credential fits its camera-record field.
bool FitsTokenField(const QString& text) {
  return static_cast<std::size_t>(text.toUtf8().size()) <= limits::kSnsTokenBytes;
}

}  // namespace

void SocialMediaPage::OnTwitterSignedIn(int result) {
  if (result == 0 || settings_ == nullptr) {
    LeaveBusy();
    return;
  }
  const QString token = twitter_->AccessToken();
  const QString secret = twitter_->AccessTokenSecret();
  if (token.isEmpty() || secret.isEmpty()) {
    LeaveBusy();
    return;
  }
  if (!FitsTokenField(token) || !FitsTokenField(secret)) {
    // Refused here rather than cut when the record is written.
    ShowNotice(ReplaceMarkers(qtTrId("credentials-too-long"), {qtTrId("service-twitter")}));
    LeaveBusy();
    return;
  }
  settings_->SetTwitterToken(token.toStdU16String());
  settings_->twitterTokenSecret = secret.toStdU16String();
  settings_->twitterOn = true;
  settings_->NotifyOwner();
  StartTwitter(TwitterSignInDialog::kProfileJob);
}

void SocialMediaPage::OnTwitterJobDone(const TwitterSignInDialog::JobResult& result) {
  switch (result.job) {
    case TwitterSignInDialog::kRequestTokenJob:
      OnTwitterAuthorize();
      break;
    case TwitterSignInDialog::kAccessTokenJob:
      OnTwitterSignedIn(result.result);
      break;
    default:
      OnTwitterAccountFetched();
      break;
  }
}

void SocialMediaPage::OnFacebookJobDone(const FacebookSignInDialog::JobResult& result) {
  if (result.job == FacebookSignInDialog::kCodeExchangeJob) {
    OnFacebookSignedIn(result.result);
  } else {
    OnFacebookAccountFetched();
  }
}

void SocialMediaPage::OnTwitterAccountFetched() {
  if (settings_ == nullptr) {
    LeaveBusy();
    return;
  }
  twitter_->TakeProfile();
  const QString screenName = twitter_->ScreenName();
  const web::AccountAnswer answer = twitter_->SignIn().profileAnswer;
  if (answer == web::AccountAnswer::Refused) {
    // The service refused the stored token: the account must be connected
    // again.
    settings_->SetTwitterToken(std::u16string());
    settings_->twitterTokenSecret.clear();
    settings_->twitterScreenName.clear();
    settings_->twitterOn = false;
    settings_->NotifyOwner();
    twitter_->ForgetPicture();
  } else if (answer == web::AccountAnswer::Accepted) {
    if (!screenName.isEmpty()) settings_->twitterScreenName = screenName.toStdU16String();
  } else {
    // Not reached, or an answer that is no profile: the account and its
    // tokens stay as they are; the user hears why nothing was updated.
    ShowNotice(ReplaceMarkers(qtTrId("service-unreachable"), {qtTrId("service-twitter")}));
    // A screen name the access token came with is still new to the model.
    if (settings_->twitterScreenName.empty() && !screenName.isEmpty())
      settings_->twitterScreenName = screenName.toStdU16String();
  }
  ShowTwitterPicture();
  if (SignedInToFacebook() && !refreshed_) {
    StartFacebook(FacebookSignInDialog::kProfileJob);
  } else {
    Refresh();
    LeaveBusy();
  }
}

void SocialMediaPage::OnFacebookButton() {
  if (settings_ == nullptr || facebook_ == nullptr || owner_ == nullptr) return;
  if (!SignedInToFacebook()) {
    ShowNotice(QString());
    busyByJobs_ = true;
    owner_->EnterBusy();
    if (facebook_->exec() == QDialog::Accepted && settings_ != nullptr) {
      OnFacebookDialogAccepted();
    } else {
      LeaveBusy();
    }
    return;
  }
  RemoveAccountDialog confirm(this);
  if (confirm.exec() != QDialog::Accepted || settings_ == nullptr) return;
  settings_->SetFacebookToken(std::u16string());
  settings_->facebookUserName.clear();
  settings_->facebookOn = false;
  settings_->NotifyOwner();
  facebook_->ForgetAccount();
  ClearCookies(endpoints_.facebookWebHost);
  Refresh();
}

void SocialMediaPage::OnFacebookDialogAccepted() {
  if (settings_ == nullptr || facebook_ == nullptr) {
    LeaveBusy();
    return;
  }
  StartFacebook(FacebookSignInDialog::kCodeExchangeJob);
}

void SocialMediaPage::OnFacebookSignedIn(int result) {
  if (result == 0 || settings_ == nullptr) {
    LeaveBusy();
    return;
  }
  const QString token = facebook_->AccessToken();
  if (token.isEmpty()) {
    LeaveBusy();
    return;
  }
  if (!FitsTokenField(token)) {
    ShowNotice(ReplaceMarkers(qtTrId("credentials-too-long"), {qtTrId("service-facebook")}));
    LeaveBusy();
    return;
  }
  settings_->SetFacebookToken(token.toStdU16String());
  settings_->facebookOn = true;
  settings_->NotifyOwner();
  StartFacebook(FacebookSignInDialog::kProfileJob);
}

void SocialMediaPage::OnFacebookAccountFetched() {
  if (settings_ == nullptr) {
    LeaveBusy();
    return;
  }
  facebook_->TakeProfile();
  const QString name = facebook_->UserName();
  const web::AccountAnswer answer = facebook_->ProfileAnswer();
  if (answer == web::AccountAnswer::Accepted && !name.isEmpty()) {
    settings_->facebookUserName = name.toStdU16String();
  } else if (answer == web::AccountAnswer::Unavailable) {
    ShowNotice(ReplaceMarkers(qtTrId("service-unreachable"), {qtTrId("service-facebook")}));
  } else if (answer == web::AccountAnswer::Refused) {
    // The service refused the stored token: the account must be connected again.
    settings_->facebookUserName.clear();
    settings_->SetFacebookToken(std::u16string());
    settings_->facebookOn = false;
    settings_->NotifyOwner();
    facebook_->ForgetPicture();
  }
  ShowFacebookPicture();
  Refresh();
  LeaveBusy();
}

void SocialMediaPage::OnMessageChanged() {
  if (settingMessage_) return;
  const QString text = ExactPlainText(message_);
  int cursorAt = 0;
  bool shortened = false;
  const QString fitted = FitPostMessage(lastMessage_, text, &cursorAt, &shortened);
  lastMessage_ = fitted;
  if (fitted != text) {
    settingMessage_ = true;
    message_->setPlainText(fitted);
    QTextCursor cursor = message_->textCursor();
    cursor.setPosition(std::clamp(cursorAt, 0, static_cast<int>(fitted.size())));
    message_->setTextCursor(cursor);
    settingMessage_ = false;
  }
  if (shortened) ShowTextCutNote(message_);
  if (settings_ == nullptr) return;
  settings_->postMessage = fitted.toStdU16String();
  settings_->NotifyOwner();
}

PictureLabel* SocialMediaPage::Picture(int id) const {
  switch (id) {
    case kTwitterPictureId:
      return twitterPicture_;
    case kTwitterLogoId:
      return twitterLogo_;
    case kTwitterFrameId:
      return twitterFrame_;
    case kFacebookPictureId:
      return facebookPicture_;
    case kFacebookLogoId:
      return facebookLogo_;
    case kFacebookFrameId:
      return facebookFrame_;
    default:
      return nullptr;
  }
}

}  // namespace velmora
