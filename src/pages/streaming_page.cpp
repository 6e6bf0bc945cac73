#include "pages/streaming_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <initializer_list>

#include "browser/browser_view.h"
#include "browser/streaming_sign_in_dialog.h"
#include "controls/check_caption.h"
#include "controls/metrics.h"
#include "controls/one_line_text.h"
#include "controls/picture_label.h"
#include "controls/service_text.h"
#include "controls/text_fit.h"
#include "controls/tooltip_combo_box.h"
#include "core/camera_settings.h"
#include "core/readiness.h"
#include "core/settings_limits.h"
#include "core/text.h"
#include "ui/app_strings.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/dialogs/remove_account_dialog.h"
#include "ui/field_limits.h"
#include "ui/page_form.h"
#include "ui/page_host.h"
#include "ui/resources.h"
#include "ui/service_config.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

constexpr Picture kLogoPng = Picture::StreamingMark;
constexpr Picture kFramePng = Picture::AccountFrame;

// Whether a captured credential fits its camera-record field.
bool FitsField(const std::u16string& text, std::size_t bytes) {
  return WideToUtf8(text).size() <= bytes;
}

}  // namespace

StreamingPage::StreamingPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StreamingPage"));
  clearCookies_ = [](const QString& host) { BrowserView::ClearServiceCookies(host); };
  BuildControls();
}

StreamingPage::~StreamingPage() = default;  // the runner abandons a running job

void StreamingPage::BuildControls() {
  setGeometry(kPageRect);
  SetPageBackground(*this);
  heading_ = MakePageLabel(this, QStringLiteral("heading"), UiFont16());
  intro_ = MakePageLabel(this, QStringLiteral("intro"), UiFont12());
  BuildAccountControls();
  BuildChannelControls();
  BuildRecordingControls();
  serviceNotice_ = MakeServiceNotice(this, UiFont12());
  LayOut();

  setTabOrder(signIn_button_, channelCombo_);
  setTabOrder(channelCombo_, sizeCombo_);
  setTabOrder(sizeCombo_, recordBox_);
  setTabOrder(recordBox_, titleEdit_);
  setTabOrder(titleEdit_, description_);
}

void StreamingPage::BuildAccountControls() {
  recipientLabel_ = MakePageLabel(this, QStringLiteral("recipientLabel"), UiFont12());
  logo_ = new PictureLabel(this);
  logo_->setObjectName(QStringLiteral("serviceMark"));
  // The account's picture, and the frame over it.
  pictureSquare_ = new QWidget(this);
  userPicture_ = new PictureLabel(pictureSquare_);
  userPicture_->setObjectName(QStringLiteral("userPicture"));
  frame_ = new PictureLabel(pictureSquare_);
  frame_->setObjectName(QStringLiteral("pictureFrame"));
  frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
  pictureSquare_->hide();
  userPicture_->hide();
  frame_->hide();

  userName_ = MakePageLabel(this, QStringLiteral("userName"), UiFont12());
  userName_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  signIn_button_ = new QPushButton(this);
  signIn_button_->setObjectName(QStringLiteral("signIn"));
  signIn_button_->setFont(UiFont12());
  signIn_button_->setAutoDefault(false);
  connect(signIn_button_, &QPushButton::clicked, this, &StreamingPage::OnLogin);

  // The hidden "&Transfer to camera" button: its mnemonic runs Save.
  transfer_ = new QPushButton(this);
  transfer_->setObjectName(QStringLiteral("transfer"));
  transfer_->setAutoDefault(false);
  // The main window's Save button carries the same mnemonic and is in the
  // same window: two visible owners would make Alt+T ambiguous (focus
  // instead of click), so this one stays hidden and Save answers it.
  transfer_->hide();
  connect(transfer_, &QPushButton::clicked, this, [this] {
    if (owner_ != nullptr) owner_->OnSave();
  });
}

void StreamingPage::BuildChannelControls() {
  channelLabel_ = MakePageLabel(this, QStringLiteral("channelLabel"), UiFont12());
  sizeLabel_ = MakePageLabel(this, QStringLiteral("sizeLabel"), UiFont12());
  channelCombo_ = new TooltipComboBox(this);
  channelCombo_->setObjectName(QStringLiteral("channel"));
  channelCombo_->setFont(UiFont12());
  sizeCombo_ = new QComboBox(this);
  sizeCombo_->setObjectName(QStringLiteral("videoSize"));
  sizeCombo_->setFont(UiFont12());
  // Screen readers name each field after the label in front of it.
  channelLabel_->setBuddy(channelCombo_);
  sizeLabel_->setBuddy(sizeCombo_);
  connect(channelCombo_, &QComboBox::currentIndexChanged, this, &StreamingPage::OnChannelChanged);
  connect(sizeCombo_, &QComboBox::currentIndexChanged, this, &StreamingPage::OnVideoSizeChanged);
}

void StreamingPage::BuildRecordingControls() {
  recordLabel_ = MakePageLabel(this, QStringLiteral("recordLabel"), UiFont12());
  titleLabel_ = MakePageLabel(this, QStringLiteral("titleLabel"), UiFont12());
  descriptionLabel_ = MakePageLabel(this, QStringLiteral("descriptionLabel"), UiFont12());

  recordBox_ = new QCheckBox(this);
  recordBox_->setObjectName(QStringLiteral("record"));
  recordCaption_ = MakePageLabel(this, QStringLiteral("recordCaption"), UiFont12());
  // A long caption takes a second line.
  recordCaption_->setWordWrap(true);
  AttachCheckCaption(recordCaption_, recordBox_);

  titleEdit_ = new QLineEdit(this);
  titleEdit_->setObjectName(QStringLiteral("videoTitle"));
  titleEdit_->setFont(UiFont12());
  LimitField(titleEdit_, limits::kStreamTextBytes, kTextUnits);

  description_ = new QTextEdit(this);
  description_->setObjectName(QStringLiteral("videoDescription"));
  description_->setFont(UiFont12());
  description_->setTabChangesFocus(true);
  description_->installEventFilter(this);
  // The title's rule: a full description refuses what is typed, a paste
  // keeps what fits, and the note says so; it never drops characters it
  // already holds.
  descriptionText_ = new OneLineText(description_, [](const QString& candidate) {
    return FitsLimits(candidate, limits::kStreamTextBytes, kTextUnits);
  });

  titleLabel_->setBuddy(titleEdit_);
  descriptionLabel_->setBuddy(description_);

  // The box and its caption alike.
  connect(recordBox_, &QCheckBox::clicked, this, &StreamingPage::OnRecordChanged);
  connect(titleEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (refreshing_ || settings_ == nullptr) return;
    settings_->title = text.toStdU16String();
    settings_->NotifyOwner();
  });
  connect(descriptionText_, &OneLineText::Shortened, this,
          [this] { ShowTextCutNote(description_); });
  connect(descriptionText_, &OneLineText::Edited, this, &StreamingPage::OnDescriptionChanged);
}

void StreamingPage::LayOut() {
  using namespace metrics;
  logo_->setFixedSize(kServiceMarkSize);
  for (QWidget* picture : std::initializer_list<QWidget*>{pictureSquare_, userPicture_, frame_})
    picture->setFixedSize(kPictureSide, kPictureSide);
  auto* stack = new QGridLayout(pictureSquare_);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(userPicture_, 0, 0);
  stack->addWidget(frame_, 0, 0);
  userName_->setMinimumHeight(kPictureSide);
  // The name takes the room up to the sign-in button, beside the mark or
  // the picture (ShowPicture).
  userName_->setFixedWidth(AccountNameWidth(kServiceMarkSize.width()));
  userName_->setWordWrap(true);
  signIn_button_->setMinimumSize(kButtonSize);
  signIn_button_->setFixedHeight(kButtonSize.height());
  for (QWidget* field : std::initializer_list<QWidget*>{channelCombo_, sizeCombo_, titleEdit_})
    field->setFixedSize(kFieldWidth, kFieldHeight);
  description_->setFixedSize(kFieldWidth, kTextFieldHeight);
  recordBox_->setFixedSize(kCheckBoxSide, kCheckBoxSide);
  serviceNotice_->setMinimumHeight(kServiceNoticeHeight);

  PageForm form(*this, heading_, intro_);
  auto* account = new QHBoxLayout;
  account->setSpacing(kColumnSpacing);
  account->addWidget(logo_);
  account->addWidget(pictureSquare_);
  account->addWidget(userName_);
  account->addWidget(signIn_button_);
  account->addStretch(1);
  form.AddRow(0, recipientLabel_, account, PageForm::LabelAt::Top);
  form.AddRow(kRowSpacing, channelLabel_, channelCombo_);
  form.AddRow(kRowSpacing, sizeLabel_, sizeCombo_);
  auto* record = new QHBoxLayout;
  record->setSpacing(kCaptionSpacing);
  record->addWidget(recordBox_, 0, Qt::AlignVCenter);
  record->addWidget(recordCaption_, 1);
  form.AddRow(kCheckRowSpacing, recordLabel_, record);
  form.AddRow(kCheckRowSpacing, titleLabel_, titleEdit_);
  form.AddRow(kRowSpacing, descriptionLabel_, description_, PageForm::LabelAt::FirstLine);
  form.AddWide(kNoteSpacing, serviceNotice_);
  form.Finish();
}

int StreamingPage::AccountNameWidth(int pictureWidth) {
  using namespace metrics;
  // The account's line (picture, name, button) starts where the fields do,
  // and the button sits two column spacings past the fields' right edge
  // whichever picture is shown.
  return kFieldWidth - pictureWidth;
}

void StreamingPage::AttachSettings(CameraSettings* settings, PageHost* owner) {
  if (settings == nullptr) return;
  if (settings != settings_) {
    // A job reading for the previous model no longer counts, nor what it
    // found.
    AbandonJobs();
    account_ = web::ChannelListRead{};
    ShowNotice(QString());
  }
  settings_ = settings;
  owner_ = owner;
  //% "&Transfer to camera"
  transfer_->setText(qtTrId("transfer-to-camera"));
}

void StreamingPage::DetachSettings() {
  AbandonJobs();
  settings_ = nullptr;
}

void StreamingPage::AbandonJobs() {
  jobs_.Abandon();
  backgroundRead_ = false;
  if (busyByJob_) {
    busyByJob_ = false;
    LeaveOwnerBusy();
  }
}

void StreamingPage::ShowNotice(const QString& text) {
  serviceNotice_->setText(text);
  serviceNotice_->setVisible(!text.isEmpty());
}

StreamingSignInDialog& StreamingPage::SignInDialog() {
  if (!dialog_) {
    dialog_ = std::make_unique<StreamingSignInDialog>(
        [](const QString& state) {
          return QString::fromStdU16String(
              web::BuildAuthorizeUrl(ServiceEndpointsInUse(), state.toStdU16String()));
        },
        [](const QString& url, const QString& state) -> std::optional<MacCapture> {
          const auto taken = web::CaptureMacToken(url.toStdU16String(), ServiceEndpointsInUse(),
                                                  state.toStdU16String());
          if (!taken) return std::nullopt;
          return MacCapture{QString::fromStdU16String(taken->accessToken),
                            QString::fromStdU16String(taken->macKey), taken->createdAt};
        },
        owner_ != nullptr ? owner_->HostWidget() : this);
  }
  return *dialog_;
}

std::optional<web::MacCredentials> StreamingPage::RunBrowserSignIn() {
  StreamingSignInDialog& dialog = SignInDialog();
  // Only what this sign-in captures counts.
  dialog.ForgetCredentials();
  if (dialog.exec() != QDialog::Accepted || dialog.AccessToken().isEmpty() ||
      dialog.MacKey().isEmpty()) {
    return std::nullopt;
  }
  return web::MacCredentials{dialog.AccessToken().toStdU16String(),
                             dialog.MacKey().toStdU16String(), dialog.CreatedAt()};
}

QComboBox* StreamingPage::ChannelCombo() const { return channelCombo_; }

bool StreamingPage::SignedIn() const {
  return settings_ != nullptr && !settings_->ustreamAccessToken.empty();
}

bool StreamingPage::IsDeliveryReady() const {
  return settings_ != nullptr && velmora::IsDeliveryReady(*settings_);
}

bool StreamingPage::IsRecordingReady() const {
  return settings_ != nullptr && velmora::IsRecordingReady(*settings_);
}

void StreamingPage::EnableOwner() {
  if (owner_ != nullptr) owner_->HostWidget()->setEnabled(true);
}

void StreamingPage::EnterOwnerBusy() {
  if (owner_ != nullptr) {
    owner_->EnterBusy();
  } else {
    DisableControls();
  }
}

void StreamingPage::LeaveOwnerBusy() {
  if (owner_ != nullptr) {
    owner_->LeaveBusy();
  } else {
    EnableControls();
  }
}

void StreamingPage::OnPageShown() {
  EnableOwner();
  if (settings_ == nullptr) return;
  Refresh();
  // The controls Refresh turned on still wait for the window's read.
  if (backgroundRead_) DisableControls();
}

void StreamingPage::WaitForStoredAccount() {
  backgroundRead_ = true;
  Refresh();
  DisableControls();
}

void StreamingPage::TakeStoredAccountRead(const web::ChannelListRead& read) {
  account_ = read;
  ShowNotice(read.answer == web::AccountAnswer::Unavailable
                 ? ReplaceMarkers(qtTrId("service-unreachable"), {qtTrId("service-streaming")})
                 : QString());
  EndStoredAccountWait();
  ShowPicture();
}

void StreamingPage::StoredAccountReadDropped() { EndStoredAccountWait(); }

void StreamingPage::EndStoredAccountWait() {
  backgroundRead_ = false;
  Refresh();
  if (owner_ == nullptr || !owner_->IsBusy()) EnableControls();
}

void StreamingPage::StartFetch() {
  if (jobs_.IsRunning() || settings_ == nullptr) return;
  // Busy before the worker starts, decided here on the window thread.
  if (!busyByJob_) {
    busyByJob_ = true;
    EnterOwnerBusy();
  }
  ShowNotice(QString());
  const web::MacCredentials credentials{settings_->ustreamAccessToken, settings_->ustreamMacKey,
                                        settings_->ustreamTokenCreatedAt};
  const bool started = jobs_.Start(
      [credentials, endpoints = ServiceEndpointsInUse()](const StopFlag& stop) {
        return web::ReadChannelsThroughDesktop(endpoints, credentials, stop);
      },
      [this](web::ChannelListRead read) { ApplyAccount(std::move(read)); });
  if (!started) {
    // No worker: the account stays as it is, and the user hears why nothing
    // was read.
    web::ChannelListRead none;
    ApplyAccount(std::move(none));
  }
}

void StreamingPage::ApplyAccount(web::ChannelListRead account) {
  if (jobs_.IsRunning()) jobs_.Abandon();
  account_ = std::move(account);
  if (settings_ != nullptr) {
    switch (account_.answer) {
      case web::AccountAnswer::Accepted:
        ApplyFetchedAccount();
        break;
      case web::AccountAnswer::Refused:
        // The service refused the credentials: the account must be
        // connected again.
        SignOut();
        EnableOwner();
        break;
      case web::AccountAnswer::Unavailable:
        // The account stays as the camera holds it (signing out here would
        // drop valid credentials on the next Save); the user hears why the
        // channels were not read.
        ShowNotice(ReplaceMarkers(qtTrId("service-unreachable"), {qtTrId("service-streaming")}));
        EnableOwner();
        break;
    }
    Refresh();
  }
  if (busyByJob_) {
    busyByJob_ = false;
    LeaveOwnerBusy();
  } else if (owner_ == nullptr) {
    EnableControls();
  }
}

void StreamingPage::ApplyFetchedAccount() {
  web::TakeChannelList(*settings_, account_);
  settings_->NotifyOwner();
  ShowPicture();
  EnableOwner();
  // The keyboard goes back to the window only when nothing in it has it.
  if (!isVisible() && owner_ != nullptr && QApplication::focusWidget() == nullptr) {
    owner_->HostWidget()->setFocus();
  }
}

void StreamingPage::SignOut() {
  web::SignOutStreaming(*settings_);
  account_ = web::ChannelListRead{};
  settings_->NotifyOwner();
}

void StreamingPage::Refresh() {
  if (settings_ == nullptr) return;
  refreshing_ = true;
  //% "Streaming Services"
  heading_->setText(qtTrId("nav-streaming"));
  //% "Enter your SNS account information and desired settings for the streaming service."
  intro_->setText(qtTrId("streaming-subtitle"));
  //% "Video recipient:"
  recipientLabel_->setText(qtTrId("video-recipient-label"));
  //% "Channel:"
  channelLabel_->setText(qtTrId("channel-label"));
  //% "Video Size:"
  sizeLabel_->setText(qtTrId("video-size-label"));
  //% "Recording :"
  recordLabel_->setText(qtTrId("recording-label"));
  recordCaption_->setText(qtTrId("auto-save-video").arg(qtTrId("service-streaming")));
  // The check box's caption is a label of its own.
  recordBox_->setAccessibleName(recordCaption_->text());
  //% "Ustream"
  logo_->setAccessibleName(qtTrId("service-streaming"));
  //% "Title:"
  titleLabel_->setText(qtTrId("title-label"));
  //% "Description:"
  descriptionLabel_->setText(qtTrId("description-label"));

  const bool signedIn = SignedIn();
  // The button grows where the language's caption needs it.
  signIn_button_->setText(signedIn ? qtTrId("remove-account") : qtTrId("sign-in"));

  channelCombo_->setEnabled(signedIn);
  channelCombo_->clear();
  for (const ChannelInfo& channel : settings_->channels) {
    channelCombo_->addItem(IsolatedServiceText(QString::fromStdU16String(channel.title)));
  }
  if (channelCombo_->count() == 0) {
    //% "No channels created"
    channelCombo_->addItem(qtTrId("no-channels"));
    channelCombo_->setCurrentIndex(0);
  } else {
    channelCombo_->setCurrentIndex(
        std::clamp(settings_->channelIndex, 0, static_cast<int>(channelCombo_->count()) - 1));
  }

  sizeCombo_->setEnabled(signedIn);
  sizeCombo_->clear();
  int sizeIndex = 0;
  const std::uint32_t size = LeadingUnsigned(settings_->videoSize);
  for (std::size_t i = 0; i < settings_->videoSizeChoices.size(); ++i) {
    sizeCombo_->addItem(QString::fromStdU16String(settings_->videoSizeChoices[i].label));
    if (!settings_->videoSize.empty() && settings_->videoSizeChoices[i].code == size) {
      sizeIndex = static_cast<int>(i);
    }
  }
  if (sizeCombo_->count() > 0) sizeCombo_->setCurrentIndex(sizeIndex);

  recordBox_->setEnabled(signedIn);
  recordBox_->setChecked(settings_->recordOn);
  recordCaption_->setEnabled(signedIn);

  const bool editable = signedIn && settings_->recordOn;
  titleEdit_->setEnabled(editable);
  titleEdit_->setText(QString::fromStdU16String(settings_->title));

  description_->setEnabled(editable);
  descriptionText_->Show(QString::fromStdU16String(settings_->description));

  ShowPicture();
  ShowUserName();
  refreshing_ = false;
}

void StreamingPage::ShowPicture() {
  if (account_.hasPicture && !account_.picture.empty()) {
    userName_->setFixedWidth(AccountNameWidth(metrics::kPictureSide));
    userPicture_->SetImageBytes(account_.picture.data(), account_.picture.size());
    frame_->SetImageBytes(PngResourceData(kFramePng));
    logo_->hide();
    pictureSquare_->show();
    userPicture_->show();
    frame_->show();
    frame_->raise();
  } else {
    userName_->setFixedWidth(AccountNameWidth(metrics::kServiceMarkSize.width()));
    logo_->SetImageBytes(PngResourceData(kLogoPng));
    pictureSquare_->hide();
    userPicture_->hide();
    frame_->hide();
    logo_->show();
  }
}

void StreamingPage::ShowUserName() {
  const QString name = IsolatedServiceText(QString::fromStdU16String(settings_->ustreamUserName));
  //% "Ustream"
  userName_->setText(name.isEmpty() ? qtTrId("service-streaming") : FormatUstreamAccount(name));
  // The account's picture and its frame show the account the line names.
  userPicture_->setAccessibleName(userName_->text());
  frame_->setAccessibleName(userName_->text());
  userName_->update();
}

void StreamingPage::EnableControls() {
  // The channels of a background read are not there yet.
  if (backgroundRead_) {
    DisableControls();
    return;
  }
  const bool signedIn = SignedIn();
  const bool editable = signedIn && settings_->recordOn;
  signIn_button_->setEnabled(true);
  channelCombo_->setEnabled(signedIn);
  sizeCombo_->setEnabled(signedIn);
  recordBox_->setEnabled(signedIn);
  recordCaption_->setEnabled(signedIn);
  titleEdit_->setEnabled(editable);
  description_->setEnabled(editable);
}

void StreamingPage::DisableControls() {
  signIn_button_->setEnabled(false);
  channelCombo_->setEnabled(false);
  sizeCombo_->setEnabled(false);
  recordBox_->setEnabled(false);
  titleEdit_->setEnabled(false);
  description_->setEnabled(false);
}

void StreamingPage::OnLogin() {
  if (settings_ == nullptr || !isVisible()) return;
  if (owner_ != nullptr && (!owner_->HostWidget()->isEnabled() || owner_->IsBusy())) return;
  if (!SignedIn()) {
    EnterOwnerBusy();
    ShowNotice(QString());
    const std::optional<web::MacCredentials> credentials = signIn_ ? signIn_() : RunBrowserSignIn();
    // A token comes with its key, or the sign-in did not succeed.
    if (!credentials || credentials->accessToken.empty() || credentials->macKey.empty() ||
        settings_ == nullptr) {
      LeaveOwnerBusy();
      return;
    }
    if (!FitsField(credentials->accessToken, limits::kUstreamTokenBytes) ||
        !FitsField(credentials->macKey, limits::kMacKeyBytes)) {
      // Refused here rather than cut when the record is written.
      ShowNotice(ReplaceMarkers(qtTrId("credentials-too-long"), {qtTrId("service-streaming")}));
      LeaveOwnerBusy();
      return;
    }
    settings_->ustreamAccessToken = credentials->accessToken;
    settings_->SetUstreamMacKey(credentials->macKey);
    settings_->ustreamTokenCreatedAt = credentials->createdAt;
    // A new account: nothing of the previous one's is kept.
    account_ = web::ChannelListRead{};
    settings_->ustreamUserName.clear();
    // Busy already: the job's completion ends it.
    busyByJob_ = true;
    StartFetch();
    return;
  }
  RemoveAccountDialog confirm(owner_ != nullptr ? owner_->HostWidget() : this);
  if (confirm.exec() != QDialog::Accepted || settings_ == nullptr) return;
  SignOut();
  // The dialog forgets the account's credentials too, so that no later
  // sign-in can hand them back.
  if (dialog_) dialog_->ForgetCredentials();
  // The browser forgets the account too, so that the next sign-in asks for
  // it again instead of reusing the session.
  if (clearCookies_) {
    clearCookies_(QString::fromStdString(ServiceEndpointsInUse().ustreamWebHost));
  }
  Refresh();
  // The button, now "Sign in", keeps the keyboard.
  signIn_button_->setFocus();
}

void StreamingPage::OnChannelChanged() {
  if (refreshing_ || settings_ == nullptr) return;
  const int index = channelCombo_->currentIndex();
  if (index < 0 || settings_->channels.empty() ||
      static_cast<std::size_t>(index) >= settings_->channels.size()) {
    return;
  }
  web::ChooseChannel(*settings_, static_cast<std::size_t>(index));
  settings_->NotifyOwner();
}

void StreamingPage::OnVideoSizeChanged() {
  if (refreshing_ || settings_ == nullptr || settings_->videoSizeChoices.empty()) return;
  const int index = std::max(0, sizeCombo_->currentIndex());
  if (static_cast<std::size_t>(index) >= settings_->videoSizeChoices.size()) return;
  settings_->videoSize = DecimalText(settings_->videoSizeChoices[index].code);
  settings_->NotifyOwner();
}

void StreamingPage::OnRecordChanged() {
  if (settings_ == nullptr) return;
  settings_->recordOn = recordBox_->isChecked();
  settings_->NotifyOwner();
  const bool editable = SignedIn() && settings_->recordOn;
  titleEdit_->setEnabled(editable);
  description_->setEnabled(editable);
}

void StreamingPage::OnDescriptionChanged(const QString& text) {
  if (refreshing_ || settings_ == nullptr) return;
  if (settings_->description == text.toStdU16String()) return;
  settings_->description = text.toStdU16String();
  settings_->NotifyOwner();
}

bool StreamingPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == description_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
    if (key->key() == Qt::Key_Escape) {
      if (owner_ != nullptr && !owner_->IsBusy()) owner_->OnExit();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace velmora
