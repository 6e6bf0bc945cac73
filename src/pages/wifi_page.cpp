#include "pages/wifi_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>

#include "controls/check_caption.h"
#include "controls/metrics.h"
#include "controls/wrapping_label.h"
#include "core/camera_settings.h"
#include "core/readiness.h"
#include "core/settings_limits.h"
#include "ui/app_strings.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/field_limits.h"
#include "ui/page_form.h"
#include "ui/ui_fonts.h"

namespace velmora {

WifiPage::WifiPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("WifiPage"));
  BuildControls();
}

WifiPage::~WifiPage() = default;

void WifiPage::BuildControls() {
  setGeometry(kPageRect);
  SetPageBackground(*this);

  title_ = MakePageLabel(this, QStringLiteral("title"), UiFont16());
  description_ = MakePageLabel(this, QStringLiteral("description"), UiFont12());
  ssidLabel_ = MakePageLabel(this, QStringLiteral("ssidLabel"), UiFont12());
  securityLabel_ = MakePageLabel(this, QStringLiteral("securityLabel"), UiFont12());
  passwordLabel_ = MakePageLabel(this, QStringLiteral("passwordLabel"), UiFont12());

  ssidEdit_ = new QLineEdit(this);
  ssidEdit_->setObjectName(QStringLiteral("ssid"));
  ssidEdit_->setFont(UiFont12());
  // The byte limit is the only one: it also keeps the text within as many
  // characters.
  LimitField(ssidEdit_, limits::kSsidBytes);

  chooseButton_ = new QPushButton(this);
  chooseButton_->setObjectName(QStringLiteral("choose"));
  chooseButton_->setAutoDefault(false);

  securityCombo_ = new QComboBox(this);
  securityCombo_->setObjectName(QStringLiteral("security"));
  securityCombo_->setFont(UiFont12());

  passwordEdit_ = new QLineEdit(this);
  passwordEdit_->setObjectName(QStringLiteral("password"));
  passwordEdit_->setFont(UiFont12());
  LimitField(passwordEdit_, limits::kPasswordBytes);
  passwordEdit_->setEchoMode(QLineEdit::Password);

  showPassword_ = new QCheckBox(this);
  showPassword_->setObjectName(QStringLiteral("showPassword"));
  showPasswordCaption_ = MakePageLabel(this, QStringLiteral("showPasswordCaption"), UiFont12());
  // A long caption takes a second line.
  showPasswordCaption_->setWordWrap(true);
  AttachCheckCaption(showPasswordCaption_, showPassword_);

  warning_ = new WrappingLabel(this);
  warning_->setObjectName(QStringLiteral("warning"));
  warning_->setFont(MakeUiFont(12, ScreenDpiY()));
  warning_->SetTextColor(Qt::black);
  warning_->SetTransparent(true);

  LayOut();

  // Screen readers name each field after the label in front of it.
  ssidLabel_->setBuddy(ssidEdit_);
  securityLabel_->setBuddy(securityCombo_);
  passwordLabel_->setBuddy(passwordEdit_);

  setTabOrder(ssidEdit_, chooseButton_);
  setTabOrder(chooseButton_, securityCombo_);
  setTabOrder(securityCombo_, passwordEdit_);
  setTabOrder(passwordEdit_, showPassword_);

  connect(chooseButton_, &QPushButton::clicked, this, &WifiPage::OnChooseNetwork);
  connect(ssidEdit_, &QLineEdit::textChanged, this, &WifiPage::OnFieldChanged);
  connect(passwordEdit_, &QLineEdit::textChanged, this, &WifiPage::OnFieldChanged);
  connect(securityCombo_, &QComboBox::currentIndexChanged, this, &WifiPage::OnFieldChanged);
  // The box and its caption alike.
  connect(showPassword_, &QCheckBox::clicked, this, [this] {
    UpdatePasswordMask();
    passwordEdit_->setFocus();
  });
}

void WifiPage::LayOut() {
  using namespace metrics;
  for (QWidget* field : std::initializer_list<QWidget*>{ssidEdit_, securityCombo_, passwordEdit_})
    field->setFixedSize(kFieldWidth, kFieldHeight);
  chooseButton_->setMinimumSize(kButtonSize);
  chooseButton_->setFixedHeight(kButtonSize.height());
  showPassword_->setFixedSize(kCheckBoxSide, kCheckBoxSide);
  // The notice has its room, and more where the fonts at hand need more
  // lines than the design gave it.
  warning_->setMinimumHeight(kNoticeHeight);

  PageForm form(*this, title_, description_);
  auto* ssidLine = new QHBoxLayout;
  ssidLine->setSpacing(kFieldButtonSpacing);
  ssidLine->addWidget(ssidEdit_);
  ssidLine->addWidget(chooseButton_);
  ssidLine->addStretch(1);
  form.AddRow(0, ssidLabel_, ssidLine);
  form.AddRow(kRowSpacing, securityLabel_, securityCombo_);
  form.AddRow(kRowSpacing, passwordLabel_, passwordEdit_);
  auto* showLine = new QHBoxLayout;
  showLine->setSpacing(kCaptionSpacing);
  showLine->addWidget(showPassword_, 0, Qt::AlignVCenter);
  showLine->addWidget(showPasswordCaption_, 1);
  form.AddRow(kNoteSpacing, nullptr, showLine);
  form.AddWide(kNoteSpacing, warning_);
  form.Finish();
}

void WifiPage::AttachSettings(CameraSettings* settings) {
  if (settings == nullptr) return;
  loading_ = true;
  settings_ = settings;
  //% "Wi-Fi"
  title_->setText(qtTrId("nav-wifi"));
  //% "Set up the Wi-Fi network used for streaming."
  description_->setText(qtTrId("wifi-subtitle"));
  //% "Network SSID:"
  ssidLabel_->setText(qtTrId("ssid-label"));
  //% "Password:"
  passwordLabel_->setText(qtTrId("password-label"));
  //% "Security Method:"
  securityLabel_->setText(qtTrId("security-label"));
  //% "Show password"
  showPasswordCaption_->setText(qtTrId("show-password"));
  // The check box's caption is a label of its own.
  //% "Show password"
  showPassword_->setAccessibleName(qtTrId("show-password"));
  //% "&Choose..."
  chooseButton_->setText(qtTrId("choose-network"));
  //% "When the combination of the SSID and the password is in error, you will be unable to connect the \ncamera to the Wi-Fi. \nBe sure to check the connection from the camera."
  warning_->SetText(qtTrId("wifi-check-note"));
  showPassword_->setChecked(false);
  ssidEdit_->setText(QString::fromStdU16String(settings->wifiSsid));
  passwordEdit_->setText(QString::fromStdU16String(settings->wifiPassword));
  securityCombo_->clear();
  securityCombo_->addItems(
      {qtTrId("security-none"), qtTrId("security-wep"), qtTrId("security-wpa")});
  securityCombo_->setCurrentIndex(std::clamp(settings->wifiSecurity, 0, 2));
  UpdatePasswordMask();
  passwordEdit_->setEnabled(settings->wifiSecurity != 0);
  update();
  loading_ = false;
}

bool WifiPage::IsSetupComplete() const {
  return settings_ != nullptr && velmora::IsSetupComplete(*settings_);
}

void WifiPage::OnFieldChanged() {
  if (loading_ || settings_ == nullptr) return;
  settings_->SetWifiPassword(passwordEdit_->text().toStdU16String());
  // The hexadecimal-key rule goes by the method shown in the combo box.
  const QString method = securityCombo_->currentText();
  const std::int32_t shown = method == qtTrId("security-wep")   ? 1
                             : method == qtTrId("security-wpa") ? 2
                                                                : 0;
  settings_->wifiKeyIsHex = WifiKeyIsHex(shown, settings_->wifiPassword);
  settings_->wifiSecurity = std::max(0, securityCombo_->currentIndex());
  settings_->NotifyOwner();
  settings_->SetWifiSsid(ssidEdit_->text().toStdU16String());
  // Under None the password stays (in the control and in the model) for when
  // WEP or WPA is chosen again.
  passwordEdit_->setEnabled(settings_->wifiSecurity != 0);
}

void WifiPage::OnChooseNetwork() {
  if (settings_ == nullptr) return;
  NetworkList& list = Networks();
  list.preselectSsid = QString::fromStdU16String(settings_->wifiSsid);
  list.chosenSsid.clear();
  if (list.exec() == QDialog::Accepted) {
    const QString chosen = list.chosenSsid;
    // The list offers only names that fit the record; a name from any
    // other list that does not fit is not taken rather than cut.
    const bool fits = static_cast<std::size_t>(chosen.toUtf8().size()) <= limits::kSsidBytes;
    // The saved password, asked for in the list, goes into the field as if
    // typed (whole or not at all), even for the network already shown.
    const bool savedFits =
        list.passwordFromSaved &&
        static_cast<std::size_t>(list.chosenPassword.toUtf8().size()) <= limits::kPasswordBytes;
    if (!chosen.isEmpty() && fits && savedFits) {
      settings_->SetWifiSsid(chosen.toStdU16String());
      ssidEdit_->setText(chosen);
      settings_->wifiSecurity = std::clamp(list.chosenSecurity, 0, 2);
      settings_->NotifyOwner();
      securityCombo_->setCurrentIndex(settings_->wifiSecurity);
      showPassword_->setChecked(false);
      UpdatePasswordMask();
      passwordEdit_->setText(list.chosenPassword);
      OnFieldChanged();
    } else if (!chosen.isEmpty() && fits && !list.passwordFromSaved &&
               chosen.toStdU16String() != settings_->wifiSsid) {
      settings_->SetWifiSsid(chosen.toStdU16String());
      ssidEdit_->setText(chosen);
      settings_->wifiSecurity = std::clamp(list.chosenSecurity, 0, 2);
      settings_->NotifyOwner();
      securityCombo_->setCurrentIndex(settings_->wifiSecurity);
      settings_->SetWifiPassword(std::u16string());
      passwordEdit_->clear();
      // The edits above ran OnFieldChanged already; once more for the final
      // state of all three controls.
      OnFieldChanged();
    }
  }
  list.ForgetPassword();
  ssidEdit_->setFocus();
}

void WifiPage::ClearControls() {
  loading_ = true;
  ssidEdit_->clear();
  passwordEdit_->clear();
  securityCombo_->setCurrentIndex(0);
  showPassword_->setChecked(false);
  UpdatePasswordMask();
  loading_ = false;
}

void WifiPage::SetScanner(WlanScanner* scanner) {
  scanner_ = scanner;
  if (networkList_) networkList_->SetScanner(scanner);
}

NetworkList& WifiPage::Networks() {
  if (!networkList_) {
    networkList_ = std::make_unique<NetworkList>(this);
    networkList_->SetScanner(scanner_);
  }
  return *networkList_;
}

void WifiPage::UpdatePasswordMask() {
  passwordEdit_->setEchoMode(showPassword_->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
  passwordEdit_->update();
}

}  // namespace velmora
