#include "pages/social_media_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "browser/browser_view.h"
#include "browser/facebook_sign_in_dialog.h"
#include "browser/twitter_sign_in_dialog.h"
#include "controls/metrics.h"
#include "controls/one_line_text.h"
#include "controls/picture_label.h"
#include "controls/service_text.h"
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
#include "ui/page_form.h"
#include "ui/page_host.h"
#include "ui/resources.h"
#include "ui/service_config.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

constexpr Picture kFramePng = Picture::AccountFrame;
constexpr Picture kTwitterLogoPng = Picture::TwitterMark;
constexpr Picture kFacebookLogoPng = Picture::FacebookMark;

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
  for (Account& account : accounts_) {
    if (account.flow == nullptr) continue;
    account.flow->disconnect(this);
    delete account.flow->Dialog();
    delete account.flow;
  }
}

void SocialMediaPage::BuildControls() {
  setGeometry(kPageRect);
  SetPageBackground(*this);

  title_ = MakePageLabel(this, QStringLiteral("title"), UiFont16());
  description_ = MakePageLabel(this, QStringLiteral("description"), UiFont12());
  destinationLabel_ = MakePageLabel(this, QStringLiteral("destinationLabel"), UiFont12());
  messageLabel_ = MakePageLabel(this, QStringLiteral("messageLabel"), UiFont12());
  linkNote_ = MakePageLabel(this, QStringLiteral("linkNote"), UiFont12());

  accounts_[kTwitter].slot =
      new AccountSlot(MakePageLabel(nullptr, QStringLiteral("twitterAccount"), UiFont12()), this);
  accounts_[kTwitter].slot->setObjectName(QStringLiteral("twitter"));
  accounts_[kFacebook].slot =
      new AccountSlot(MakePageLabel(nullptr, QStringLiteral("facebookAccount"), UiFont12()), this);
  accounts_[kFacebook].slot->setObjectName(QStringLiteral("facebook"));
  accounts_[kTwitter].slot->SetArtwork(PngResourceData(kTwitterLogoPng),
                                       PngResourceData(kFramePng));
  accounts_[kFacebook].slot->SetArtwork(PngResourceData(kFacebookLogoPng),
                                        PngResourceData(kFramePng));

  notice_ = new WrappingLabel(this);
  notice_->setObjectName(QStringLiteral("revokedNotice"));
  notice_->setFont(MakeUiFont(12, ScreenDpiY()));
  notice_->SetTextColor(Qt::black);
  notice_->SetTransparent(true);

  message_ = new QTextEdit(this);
  message_->setObjectName(QStringLiteral("message"));
  message_->setFont(UiFont12());
  message_->setTabChangesFocus(true);
  messageText_ = new OneLineText(message_, FitsMessage);

  serviceNotice_ = MakeServiceNotice(this, UiFont12());

  LayOut();

  setTabOrder(TwitterCheck(), TwitterButton());
  setTabOrder(TwitterButton(), FacebookCheck());
  setTabOrder(FacebookCheck(), FacebookButton());
  setTabOrder(FacebookButton(), message_);

  for (Service service : {kTwitter, kFacebook}) {
    AccountSlot* slot = accounts_[service].slot;
    connect(slot, &AccountSlot::ButtonPressed, this, [this, service] { OnAccountButton(service); });
    connect(slot, &AccountSlot::PostingSwitched, this,
            [this, service](bool on) { OnPostingSwitched(service, on); });
  }
  connect(messageText_, &OneLineText::Shortened, this, [this] { ShowTextCutNote(message_); });
  connect(messageText_, &OneLineText::Edited, this, &SocialMediaPage::OnMessageChanged);
}

void SocialMediaPage::LayOut() {
  using namespace metrics;
  message_->setFixedSize(kFieldWidth, kTextFieldHeight);
  // The notices grow downwards where a language needs more lines.
  notice_->setMinimumHeight(kAccountNoticeHeight);

  PageForm form(*this, title_, description_);
  form.AddRow(0, destinationLabel_, TwitterSlot());
  form.AddRow(kAccountRowSpacing, nullptr, FacebookSlot());
  form.AddWide(kNoteSpacing, notice_);
  form.AddRow(kParagraphSpacing, messageLabel_, message_, PageForm::LabelAt::FirstLine);
  form.AddWide(kNoteSpacing, linkNote_);
  // Room for a notice of each service.
  form.AddWide(kLineSpacing, serviceNotice_);
  form.Finish();
}

void SocialMediaPage::SetServiceEndpoints(const web::ServiceEndpoints& endpoints) {
  endpoints_ = endpoints;
  for (Account& account : accounts_)
    if (account.flow != nullptr) account.flow->Dialog()->SetServiceEndpoints(endpoints);
}

void SocialMediaPage::SetSignInApplications(const web::TwitterApplication& twitter,
                                            const std::u16string& facebookAppId) {
  twitterApp_ = twitter;
  facebookAppId_ = facebookAppId;
  applicationsSet_ = true;
  MakeFlows();
  Twitter()->SetApplication(twitterApp_);
  Facebook()->SetAppId(facebookAppId_);
}

void SocialMediaPage::SetCookieCleaner(std::function<bool(const QString& host)> cleaner) {
  cookieCleaner_ = std::move(cleaner);
}

void SocialMediaPage::MakeFlows() {
  if (accounts_[kTwitter].flow != nullptr) return;
  accounts_[kTwitter].flow = new TwitterSignInFlow(this);
  accounts_[kFacebook].flow = new FacebookSignInFlow(this);
  for (Service service : {kTwitter, kFacebook}) {
    SignInFlow* flow = accounts_[service].flow;
    flow->Dialog()->SetServiceEndpoints(endpoints_);
    flow->SetSettings(settings_);
    connect(flow, &SignInFlow::RunningChanged, this, &SocialMediaPage::UpdateBusy);
    connect(flow, &SignInFlow::SignedIn, this,
            [this, service](const SignInFlow::Credentials& c) { OnSignedIn(service, c); });
    connect(flow, &SignInFlow::AccountFetched, this,
            [this, service](web::AccountAnswer answer) { OnAccountFetched(service, answer); });
    connect(flow, &SignInFlow::Failed, this, [this, service] {
      //% "The sign-in to %1 did not succeed: the service could not be reached or did not answer as expected. Please try again later."
      SetNotice(service, ReplaceMarkers(qtTrId("sign-in-failed"), {ServiceName(service)}));
    });
    // A sign-in the user left ends quietly.
    connect(flow, &SignInFlow::Cancelled, this, [this] { Refresh(); });
  }
}

TwitterSignInDialog* SocialMediaPage::Twitter() const {
  auto* flow = static_cast<TwitterSignInFlow*>(accounts_[kTwitter].flow);
  return flow != nullptr ? flow->Twitter() : nullptr;
}
FacebookSignInDialog* SocialMediaPage::Facebook() const {
  auto* flow = static_cast<FacebookSignInFlow*>(accounts_[kFacebook].flow);
  return flow != nullptr ? flow->Facebook() : nullptr;
}
SignInFlow* SocialMediaPage::TwitterFlow() const { return accounts_[kTwitter].flow; }
SignInFlow* SocialMediaPage::FacebookFlow() const { return accounts_[kFacebook].flow; }

void SocialMediaPage::AttachSettings(CameraSettings* settings, PageHost* owner) {
  if (settings == nullptr || owner == nullptr) return;
  settings_ = settings;
  owner_ = owner;
  MakeFlows();
  for (Account& account : accounts_) account.flow->SetSettings(settings);
}

bool SocialMediaPage::JobsRunning() const {
  for (const Account& account : accounts_)
    if (account.flow != nullptr &&
        (account.flow->IsRunning() || account.flow->Dialog()->IsJobRunning()))
      return true;
  return false;
}

void SocialMediaPage::AbandonJobs() {
  for (Account& account : accounts_)
    if (account.flow != nullptr) account.flow->Abandon();
  UpdateBusy();
}

void SocialMediaPage::DetachSettings() {
  AbandonJobs();
  settings_ = nullptr;
  for (Account& account : accounts_)
    if (account.flow != nullptr) account.flow->SetSettings(nullptr);
}

void SocialMediaPage::UpdateBusy() {
  bool running = false;
  for (const Account& account : accounts_)
    running = running || (account.flow != nullptr && account.flow->IsRunning());
  if (running == busyByFlows_ || owner_ == nullptr) return;
  // Decided here, on the window thread, before a worker starts and after
  // the last outcome was handled.
  busyByFlows_ = running;
  if (running) {
    owner_->EnterBusy();
  } else {
    owner_->LeaveBusy();
  }
}

bool SocialMediaPage::SignedIn(Service service) const {
  if (settings_ == nullptr) return false;
  return service == kTwitter ? !settings_->twitterToken.empty() : !settings_->facebookToken.empty();
}

QString SocialMediaPage::ServiceName(Service service) {
  //% "Twitter"
  return service == kTwitter ? qtTrId("service-twitter")
                             //% "Facebook"
                             : qtTrId("service-facebook");
}

bool SocialMediaPage::MessageEnabled() const {
  return settings_ != nullptr && ((settings_->twitterOn && SignedIn(kTwitter)) ||
                                  (settings_->facebookOn && SignedIn(kFacebook)));
}

void SocialMediaPage::OnPageShown() {
  if (refreshed_) {
    Refresh();
    return;
  }
  Refresh();
  refreshed_ = false;
  // Once per camera: the signed-in accounts' names and pictures, Twitter
  // first, then Facebook.
  if (SignedIn(kTwitter)) {
    StartAccountRead(kTwitter);
  } else if (SignedIn(kFacebook)) {
    StartAccountRead(kFacebook);
  } else {
    Refresh();
  }
}

void SocialMediaPage::StartAccountRead(Service service) {
  SignInFlow* flow = accounts_[service].flow;
  SetNotice(service, QString());
  if (flow == nullptr || !flow->StartAccountRead()) Refresh();
}

void SocialMediaPage::SetNotice(Service service, const QString& text) {
  accounts_[service].notice = text;
  ShowNotices();
}

void SocialMediaPage::ShowNotices() {
  QStringList lines;
  for (const Account& account : accounts_)
    if (!account.notice.isEmpty()) lines << account.notice;
  const QString text = lines.join(QLatin1Char('\n'));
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
  messageLabel_->setBuddy(message_);
  // The posting switches, the marks and the account pictures carry no text
  // of their own: screen readers name them after their service.
  for (Service service : {kTwitter, kFacebook}) {
    //% "Connect"
    //% "Remove"
    accounts_[service].slot->SetTexts(qtTrId("sign-in"), qtTrId("remove-account"),
                                      ServiceName(service));
  }
  if (settings_ == nullptr) return;

  for (Service service : {kFacebook, kTwitter}) ShowAccount(service);

  SetMessageText(QString::fromStdU16String(settings_->postMessage));
  message_->setEnabled(MessageEnabled());
  for (Service service : {kTwitter, kFacebook}) ShowPicture(service);
  update();
}

void SocialMediaPage::SetMessageText(const QString& text) {
  // The copy is fitted like any edit.
  messageText_->Enter(text);
}

void SocialMediaPage::ShowAccount(Service service) {
  AccountSlot* slot = accounts_[service].slot;
  if (!SignedIn(service)) {
    slot->Show(AccountSlot::Status::SignedOut, ServiceName(service), false);
    return;
  }
  // The names are the service's: each is isolated from the program's text
  // around it, and the markers are filled in one pass.
  QString text;
  bool on = false;
  if (service == kTwitter) {
    on = settings_->twitterOn;
    const SignInFlow* flow = accounts_[kTwitter].flow;
    const QString screenName =
        IsolatedServiceText(QString::fromStdU16String(settings_->twitterScreenName));
    if (!screenName.isEmpty()) {
      //% "%2 @%1 (%3)"
      text = ReplaceMarkers(qtTrId("account-twitter"),
                            {screenName,
                             IsolatedServiceText(flow != nullptr ? flow->DisplayName() : QString()),
                             ServiceName(kTwitter)})
                 .trimmed();
      settings_->twitterAccountText = text.toStdU16String();
    }
  } else {
    on = settings_->facebookOn;
    const QString name =
        IsolatedServiceText(QString::fromStdU16String(settings_->facebookUserName));
    //% "%1 (%2)"
    if (!name.isEmpty())
      text = ReplaceMarkers(qtTrId("account-facebook"), {name, ServiceName(kFacebook)});
  }
  slot->Show(AccountSlot::Status::SignedIn, text.isEmpty() ? ServiceName(service) : text, on);
}

void SocialMediaPage::ShowPicture(Service service) {
  const SignInFlow* flow = accounts_[service].flow;
  const bool signedIn = SignedIn(service);
  accounts_[service].slot->ShowPicture(signedIn && flow != nullptr ? flow->Picture()
                                                                   : QByteArray());
}

void SocialMediaPage::EnableControls() {
  for (QWidget* w : std::initializer_list<QWidget*>{TwitterCheck(), FacebookCheck(),
                                                    TwitterButton(), FacebookButton()})
    w->setEnabled(true);
  message_->setEnabled(MessageEnabled());
}

void SocialMediaPage::DisableControls() {
  for (QWidget* w : std::initializer_list<QWidget*>{TwitterCheck(), FacebookCheck(),
                                                    TwitterButton(), FacebookButton(), message_})
    w->setEnabled(false);
}

bool SocialMediaPage::IsPostingOn() const {
  return settings_ != nullptr && velmora::IsPostingOn(*settings_);
}

void SocialMediaPage::ClearAccountDisplay() {
  // The pictures belong to the accounts of the camera that went away.
  for (Service service : {kTwitter, kFacebook}) {
    if (accounts_[service].flow != nullptr) accounts_[service].flow->ForgetPicture();
    accounts_[service].slot->ShowService(ServiceName(service));
    accounts_[service].notice.clear();
  }
  ShowNotices();
  // Only the control: the model of the camera that went away is not edited.
  messageText_->Show(QString());
  update();
}

void SocialMediaPage::ClearCookies(const std::string& host) {
  if (cookieCleaner_ && !host.empty()) cookieCleaner_(QString::fromStdString(host));
}

void SocialMediaPage::OnTwitterButton() { OnAccountButton(kTwitter); }
void SocialMediaPage::OnFacebookButton() { OnAccountButton(kFacebook); }

void SocialMediaPage::OnPostingSwitched(Service service, bool on) {
  if (settings_ == nullptr) return;
  (service == kTwitter ? settings_->twitterOn : settings_->facebookOn) = on;
  settings_->NotifyOwner();
  Refresh();
}

void SocialMediaPage::OnAccountButton(Service service) {
  SignInFlow* flow = accounts_[service].flow;
  if (settings_ == nullptr || flow == nullptr || owner_ == nullptr) return;
  if (!SignedIn(service)) {
    SetNotice(service, QString());
    flow->StartSignIn();
    return;
  }
  RemoveAccountDialog confirm(this);
  if (confirm.exec() != QDialog::Accepted || settings_ == nullptr) return;
  SignOut(service);
  // The dialog forgets the account's tokens and profile too.
  flow->ForgetAccount();
  // The browser would otherwise sign the same account in again unasked.
  ClearCookies(service == kTwitter ? endpoints_.twitterApiHost : endpoints_.facebookWebHost);
  Refresh();
}

void SocialMediaPage::SignOut(Service service) {
  if (service == kTwitter) {
    settings_->SetTwitterToken(std::u16string());
    settings_->twitterTokenSecret.clear();
    settings_->twitterScreenName.clear();
    settings_->twitterOn = false;
  } else {
    settings_->SetFacebookToken(std::u16string());
    settings_->facebookUserName.clear();
    settings_->facebookOn = false;
  }
  settings_->NotifyOwner();
}

namespace {

// Whether a credential fits its camera-record field.
bool FitsTokenField(const QString& text) {
  return static_cast<std::size_t>(text.toUtf8().size()) <= limits::kSnsTokenBytes;
}

}  // namespace

void SocialMediaPage::OnSignedIn(Service service, const SignInFlow::Credentials& credentials) {
  if (settings_ == nullptr) return;
  if (!FitsTokenField(credentials.token) || !FitsTokenField(credentials.secret)) {
    // Refused here rather than cut when the record is written.
    //% "The sign-in to %1 did not succeed: the service returned credentials longer than the camera can store."
    SetNotice(service, ReplaceMarkers(qtTrId("credentials-too-long"), {ServiceName(service)}));
    Refresh();
    return;
  }
  if (service == kTwitter) {
    settings_->SetTwitterToken(credentials.token.toStdU16String());
    settings_->twitterTokenSecret = credentials.secret.toStdU16String();
    settings_->twitterOn = true;
  } else {
    settings_->SetFacebookToken(credentials.token.toStdU16String());
    settings_->facebookOn = true;
  }
  settings_->NotifyOwner();
  // Started before the sign-in's step ends: the window stays busy.
  StartAccountRead(service);
}

void SocialMediaPage::OnAccountFetched(Service service, web::AccountAnswer answer) {
  SignInFlow* flow = accounts_[service].flow;
  if (settings_ == nullptr || flow == nullptr) return;
  const QString name = flow->AccountName();
  std::u16string& stored =
      service == kTwitter ? settings_->twitterScreenName : settings_->facebookUserName;
  if (answer == web::AccountAnswer::Refused) {
    // The service refused the stored token: the account must be connected
    // again.
    SignOut(service);
    flow->ForgetPicture();
  } else if (answer == web::AccountAnswer::Accepted) {
    if (!name.isEmpty()) stored = name.toStdU16String();
  } else {
    // Not reached, or an answer that is no profile: the account and its
    // tokens stay as they are; the user hears why nothing was updated.
    //% "%1 could not be reached or did not answer as expected. Your sign-in is kept; please try again later."
    SetNotice(service, ReplaceMarkers(qtTrId("service-unreachable"), {ServiceName(service)}));
    // A screen name the access token came with is still new to the model.
    if (service == kTwitter && stored.empty() && !name.isEmpty()) stored = name.toStdU16String();
  }
  // Reading the accounts as the page is first shown goes on to Facebook.
  if (service == kTwitter && SignedIn(kFacebook) && !refreshed_) {
    StartAccountRead(kFacebook);
  } else {
    Refresh();
  }
}

void SocialMediaPage::OnMessageChanged(const QString& text) {
  if (settings_ == nullptr) return;
  settings_->postMessage = text.toStdU16String();
  settings_->NotifyOwner();
}

}  // namespace velmora
