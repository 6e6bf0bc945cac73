/*
 * Shows a fixed-size dialog whose controls are created once and refilled for each run. A run
 * starts with Prepare(), which clears the last transfer result, sets fonts and boxes, fills the
 * rows from FormatSummary() and then fits the buttons to their new captions. The order counts,
 * because values are shortened to boxes that must already have their width and font. The button
 * handlers pass through RunTransfer() where the mode calls for it, and close the dialog as
 * accepted only if it is still visible afterwards. The per-row arrays share one index, which is
 * the SummaryRow value minus one.
 */
#include "app/summary_dialog.h"

#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>

#include "app/camera_session.h"
#include "controls/picture_label.h"
#include "ui/app_strings.h"
#include "ui/dialogs/about_entry.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/dialogs/transfer_result_dialog.h"
#include "ui/language.h"
#include "ui/layout_metrics.h"
#include "ui/resources.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

// Rows within a group are 28 pixels apart and a new group starts after 39, as from 163 to 202 and
// from 342 to 381. That sets off the two Wi-Fi rows, the six from account to description, and the
// two for posting.
constexpr std::array<int, SummaryDialog::kRowCount> kRowTops{135, 163, 202, 230, 258,
                                                             286, 314, 342, 381, 409};
// Same order as SummaryRow, since Fill() pairs entry i with row i + 1. QT_TRID_NOOP only marks the
// ids for extraction; the lookup waits until Fill(), so the labels follow the language loaded at
// that time.
constexpr std::array<const char*, SummaryDialog::kRowCount> kRowLabelTexts{
    QT_TRID_NOOP("ssid-label"),
    QT_TRID_NOOP("password-label"),
    QT_TRID_NOOP("video-recipient-label"),
    QT_TRID_NOOP("channel-label"),
    QT_TRID_NOOP("video-size-label"),
    QT_TRID_NOOP("recording-label"),
    QT_TRID_NOOP("title-label"),
    QT_TRID_NOOP("description-label"),
    QT_TRID_NOOP("post-to-label"),
    QT_TRID_NOOP("message-label")};

// Works on a copy of the palette, so the color takes effect only through setPalette(). The fixed
// black keeps the text from following a light-on-dark desktop theme.
void SetBlackText(QLabel* label) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
}

}  // namespace

// Creates the controls without captions, positions or pictures; those come with Prepare(). The
// mode and session therefore have to be set before exec() or Prepare(), not before construction.
SummaryDialog::SummaryDialog(QWidget* owner) : TrackedDialog(owner) {
  setObjectName(QStringLiteral("SummaryDialog"));
  InstallAboutEntry(this);
  BuildControls();
}

// The controls are children of the dialog and are deleted by Qt; the session is not owned and
// stays.
SummaryDialog::~SummaryDialog() = default;

void SummaryDialog::BuildControls() {
  // The panel first: everything created later is drawn over it.
  panel_ = new PictureLabel(this, kPanelId);
  panel_->setObjectName(ControlName(kPanelId));
  warningPicture_ = new PictureLabel(this, kWarningPictureId);
  warningPicture_->setObjectName(ControlName(kWarningPictureId));
  cameraPicture_ = new PictureLabel(this, kCameraPictureId);
  cameraPicture_->setObjectName(ControlName(kCameraPictureId));

  question_ = new QLabel(this);
  question_->setObjectName(ControlName(kQuestionId));
  question_->setTextFormat(Qt::PlainText);
  SetBlackText(question_);
  // Text and visibility are decided in Fill(); the label wraps because its box is 34 pixels high,
  // more than one line.
  warning_ = new QLabel(this);
  warning_->setObjectName(ControlName(kWarningId));
  warning_->setTextFormat(Qt::PlainText);
  warning_->setWordWrap(true);
  warning_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetBlackText(warning_);

  for (int i = 0; i < kRowCount; ++i) {
    labels_[i] = new QLabel(this);
    labels_[i]->setObjectName(ControlName(kLabelIds[i]));
    labels_[i]->setTextFormat(Qt::PlainText);
    SetBlackText(labels_[i]);
    // Ids are taken from the table and not counted up: the icon ids of the title and description
    // rows are 1072 and 1071, in that order.
    icons_[i] = new PictureLabel(this, kIconIds[i]);
    icons_[i]->setObjectName(ControlName(kIconIds[i]));
    values_[i] = new QLabel(this);
    values_[i]->setObjectName(ControlName(kValueIds[i]));
    // Values include names and titles typed by people. Without PlainText, QLabel would guess the
    // format, and a title such as "<b>Live</b>" would lose its tags and turn bold.
    values_[i]->setTextFormat(Qt::PlainText);
    SetBlackText(values_[i]);
  }

  transfer_ = new QPushButton(this);
  transfer_->setObjectName(ControlName(kTransferId));
  ok_ = new QPushButton(this);
  ok_->setObjectName(ControlName(kOkId));
  ok_->setDefault(true);
  cancel_ = new QPushButton(this);
  cancel_->setObjectName(ControlName(kCancelId));
  connect(transfer_, &QPushButton::clicked, this, &SummaryDialog::OnTransferButton);
  connect(ok_, &QPushButton::clicked, this, &SummaryDialog::OnOkButton);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void SummaryDialog::Layout() {
  //% "Velmora"
  PrepareDialog(*this, qtTrId("app-name"), QSize(852, 523), true);
  // Over the middle of the owner's window.
  if (QWidget* owner = parentWidget()) {
    // For an owner of 1000 by 700 at (100, 50) and a dialog of 852 by 523, this gives x = 100 +
    // 148 / 2 = 174 and y = 50 + 177 / 2 = 138. Without an owner the dialog is not moved here.
    const QRect area = owner->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  question_->setGeometry(22, 19, 802, 21);
  question_->setFont(UiFont16());
  warningPicture_->setGeometry(22, 53, 40, 40);
  warning_->setGeometry(77, 53, 747, 34);
  warning_->setFont(UiFont12());
  cameraPicture_->setGeometry(22, 115, 50, 30);
  panel_->setGeometry(77, 115, 747, 339);
  for (int i = 0; i < kRowCount; ++i) {
    labels_[i]->setGeometry(107, kRowTops[i], 210, 16);
    labels_[i]->setFont(UiFont12());
    icons_[i]->setGeometry(322, kRowTops[i], 13, 13);
    values_[i]->setGeometry(343, kRowTops[i], 440, 16);
    values_[i]->setFont(UiFont12());
  }
  PlaceButtons();
}

// Runs twice in Prepare(): within Layout(), and again after Fill(), because sizeHint() depends on
// captions that Fill() may have changed.
void SummaryDialog::PlaceButtons() {
  // Has to come before CurrentLayoutMetrics(), which takes no arguments and so relies on the mode
  // and language selected here.
  SetLayoutMetrics(mode_, UILanguage());
  const LayoutMetrics& m = CurrentLayoutMetrics();
  // The language's widths, or wider where a caption needs it in the fonts at
  // hand; the pair keeps its right edges.
  auto width = [](QPushButton* button, int metric) {
    return std::max(metric, button->text().isEmpty() ? 0 : button->sizeHint().width());
  };
  const int okWidth = width(ok_, m.SummaryOkButtonWidth);
  const int transferWidth = width(transfer_, m.SummaryTransferButtonWidth);
  // Laid out from the right with gaps of 9: Cancel starts at 734, OK ends at 725, and the transfer
  // button ends 9 before OK starts. With okWidth 90, OK starts at 635 and the transfer button ends
  // at 626, so a wider caption grows to the left.
  transfer_->setGeometry(716 - transferWidth - okWidth, 464, transferWidth, 21);
  ok_->setGeometry(725 - okWidth, 464, okWidth, 21);
  cancel_->setGeometry(734, 464, 90, 21);
}

// Needs the value label's final font and width, so Layout() must have run. Only the value and icon
// are hidden for a row that is not shown; its label stays.
void SummaryDialog::SetRow(Row row, bool shown, bool set, const QString& value) {
  const int i = Index(row);
  // The whole value is kept here because the label may hold a shortened one; RowValue() answers
  // from this copy.
  fullValues_[i] = shown ? value : QString();
  // A value wider than its box ends in an ellipsis instead of being cut.
  const QFontMetrics metrics(values_[i]->font());
  values_[i]->setText(metrics.elidedText(fullValues_[i], Qt::ElideRight, values_[i]->width()));
  // The tooltip appears only when the text was shortened, and is cleared otherwise so that none is
  // left from an earlier fill.
  values_[i]->setToolTip(
      metrics.horizontalAdvance(fullValues_[i]) > values_[i]->width() ? fullValues_[i] : QString());
  // A screen reader reads the whole value, not the shortened one.
  values_[i]->setAccessibleName(fullValues_[i]);
  values_[i]->setVisible(shown);
  // Remembered apart from the image so that RowIcon() can report None for a hidden row.
  iconPng_[i] = shown ? (set ? kSetPng : kMissingPng) : Picture::None;
  icons_[i]->SetImageBytes(PngResourceData(set ? kSetPng : kMissingPng));
  icons_[i]->setAccessibleName(qtTrId(set ? "ok" : "setup-required"));
  icons_[i]->setVisible(shown);
}

void SummaryDialog::Fill() {
  const AppStrings& s = AppStrings::Get();
  for (int i = 0; i < kRowCount; ++i) labels_[i]->setText(qtTrId(kRowLabelTexts[i]));
  warningPicture_->SetImageBytes(PngResourceData(Picture::Warning));
  cameraPicture_->SetImageBytes(PngResourceData(Picture::Camera));
  panel_->SetImageBytes(PngResourceData(Picture::SummaryPanel));
  //% "Camera:"
  cameraPicture_->setAccessibleName(qtTrId("camera-label"));

  // Stands in when there is no session, so the rows can still be filled from default settings.
  static const CameraSettings kEmpty;
  const CameraSettings& m = session_ != nullptr ? session_->Settings() : kEmpty;
  const SummaryContent content = FormatSummary(m);
  for (int i = 0; i < kRowCount; ++i) {
    const SummaryLine& line = content.lines[i];
    SetRow(static_cast<Row>(i + 1), line.shown, line.set, line.value);
  }

  // Without a session only the labels, pictures and rows are filled; the question, the captions
  // and the warning keep their state.
  if (session_ == nullptr) return;
  question_->setText(mode_ == SummaryMode::LeaveIncomplete ? qtTrId("exit-question")
                                                           : qtTrId("transfer-question"));
  panel_->setAccessibleName(question_->text());
  //% "&Transfer to camera"
  transfer_->setText(qtTrId("transfer-to-camera"));
  transfer_->setVisible(mode_ == SummaryMode::LeaveUnsaved);
  //% "&Don't transfer to camera"
  ok_->setText(mode_ == SummaryMode::LeaveUnsaved ? qtTrId("dont-transfer-to-camera") : s.Ok());
  //% "Cancel"
  cancel_->setText(qtTrId("cancel"));

  if (content.warning == SummaryContent::Warning::None) {
    warningPicture_->hide();
    warning_->hide();
  } else {
    warningPicture_->show();
    warning_->show();
    warning_->setText(content.warning == SummaryContent::Warning::DeliveryIncomplete
                          ? qtTrId("delivery-incomplete")
                          : qtTrId("recording-incomplete"));
    warningPicture_->setAccessibleName(warning_->text());
  }
}

// Focus is set last, after Fill() has decided whether the transfer button is shown. It goes to
// that button when leaving with unsaved changes and to OK in the other modes.
void SummaryDialog::Prepare() {
  lastTransfer_ = Transfer::NotRun;
  Layout();
  Fill();
  PlaceButtons();
  (mode_ == SummaryMode::LeaveUnsaved ? transfer_ : ok_)->setFocus();
}

int SummaryDialog::exec() {
  Prepare();
  return TrackedDialog::exec();
}

// Shared by both button handlers. Without a session nothing runs and the result stays NotRun.
void SummaryDialog::RunTransfer() {
  if (session_ == nullptr) return;
  const TransferResult result = session_->Transfer();
  if (result.refusal == TransferRefusal::CameraChanged) {
    // Another camera stands at the drive: nothing was written, and the
    // settings window starts over with whichever camera is there.
    lastTransfer_ = Transfer::CameraChanged;
    // Hides the dialog, so the calling handler finds it no longer visible and does not turn
    // Rejected into Accepted. No report is shown in this case.
    reject();
    return;
  }
  // Recorded before the report opens, so LastTransfer() is right even if this dialog is closed
  // while the report is up. A failed transfer still ends in Accepted, so callers must look here
  // for the outcome.
  lastTransfer_ = result.Completed() ? Transfer::Completed : Transfer::Failed;
  QString detail = result.Completed() ? qtTrId("wifi-check-note") : qtTrId("transfer-again");
  // The most specific reason wins: a text that does not fit, then fields that read back
  // differently, then the general note chosen above.
  if (result.refusal == TransferRefusal::DoesNotFit) {
    detail = ReplaceMarkers(qtTrId(kTooLongText), {SettingName(result.text)});
  } else if (!result.differing.empty()) {
    //% "The camera did not keep %1 as it was sent. Please perform the transfer again."
    detail = ReplaceMarkers(qtTrId(kReadBackText), {FieldNames(result.differing)});
  }
  TransferResultDialog report(
      qtTrId("app-name"),
      result.Completed() ? qtTrId("transfer-completed") : qtTrId("transfer-failed"), detail, this);
  report.exec();
}

namespace {

// A label's text without its colon.
QString LabelName(const char* id) {
  QString name = QString(qtTrId(id)).trimmed();
  // Handles the ASCII and the full-width colon, and trims again after each one, so "Titre :"
  // becomes "Titre" without a trailing space.
  while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A))) {
    name.chop(1);
    name = name.trimmed();
  }
  return name;
}

}  // namespace

QString SummaryDialog::FieldNames(const std::vector<RecordField>& fields) {
  // Parts no page shows (the account's fixed values, the application key)
  // go by their service's or page's name.
  QStringList names;
  for (RecordField field : fields) {
    const char* id = nullptr;
    // A new RecordField needs a case here, or id is still null when it reaches LabelName().
    switch (field) {
      case RecordField::WifiMarker:
        id = QT_TRID_NOOP("nav-wifi");
        break;
      case RecordField::WifiSecurity:
        id = QT_TRID_NOOP("security-label");
        break;
      case RecordField::WifiSsid:
        id = QT_TRID_NOOP("ssid-label");
        break;
      case RecordField::WifiKeyIsHex:
      case RecordField::WifiPassword:
        id = QT_TRID_NOOP("password-label");
        break;
      case RecordField::TwitterOn:
      case RecordField::TwitterConsumer:
      case RecordField::TwitterToken:
      case RecordField::TwitterTokenSecret:
        id = QT_TRID_NOOP("service-twitter");
        break;
      case RecordField::PostMessage:
        id = QT_TRID_NOOP("message-label");
        break;
      case RecordField::FacebookOn:
      case RecordField::FacebookToken:
        id = QT_TRID_NOOP("service-facebook");
        break;
      case RecordField::StreamingFixedValues:
      case RecordField::AccessToken:
      case RecordField::MacKey:
      case RecordField::TokenCreatedAt:
      case RecordField::ExtraText:
        id = QT_TRID_NOOP("service-streaming");
        break;
      case RecordField::ChannelId:
      case RecordField::ChannelUrl:
        id = QT_TRID_NOOP("channel-label");
        break;
      case RecordField::VideoSize:
      case RecordField::VideoSizeCodes:
        id = QT_TRID_NOOP("video-size-label");
        break;
      case RecordField::RecordOn:
        id = QT_TRID_NOOP("recording-label");
        break;
      case RecordField::Title:
        id = QT_TRID_NOOP("title-label");
        break;
      case RecordField::Description:
        id = QT_TRID_NOOP("description-label");
        break;
    }
    const QString name = LabelName(id);
    // Compares the finished names, as several fields share one: WifiKeyIsHex, WifiPassword and
    // Title give two names, in the order first met.
    if (!names.contains(name)) names.append(name);
  }
  return names.join(QStringLiteral(", "));
}

QString SummaryDialog::SettingName(RecordText text) {
  // The label the user knows the setting by, without its colon; tokens by
  // their service's name.
  const char* id = nullptr;
  switch (text) {
    case RecordText::WifiSsid:
      id = QT_TRID_NOOP("ssid-label");
      break;
    case RecordText::WifiPassword:
      id = QT_TRID_NOOP("password-label");
      break;
    case RecordText::TwitterToken:
    case RecordText::TwitterTokenSecret:
      id = QT_TRID_NOOP("service-twitter");
      break;
    case RecordText::FacebookToken:
      id = QT_TRID_NOOP("service-facebook");
      break;
    case RecordText::PostMessage:
      id = QT_TRID_NOOP("message-label");
      break;
    case RecordText::UstreamAccessToken:
    case RecordText::UstreamMacKey:
    case RecordText::UstreamExtraText:
      id = QT_TRID_NOOP("service-streaming");
      break;
    case RecordText::ChannelUrl:
      id = QT_TRID_NOOP("channel-label");
      break;
    case RecordText::Title:
      id = QT_TRID_NOOP("title-label");
      break;
    case RecordText::Description:
      id = QT_TRID_NOOP("description-label");
      break;
    // There is no setting to name, so the result is empty and LabelName() is not called with a
    // null id.
    case RecordText::None:
      return {};
  }
  return LabelName(id);
}

void SummaryDialog::OnTransferButton() {
  RunTransfer();
  // The camera may have gone away while the result was shown; the main
  // window has then closed this dialog already.
  if (isVisible()) accept();
}

// Only Save mode transfers here; in both leaving modes OK just closes the dialog as accepted.
void SummaryDialog::OnOkButton() {
  if (mode_ == SummaryMode::Save) RunTransfer();
  if (isVisible()) accept();
}

QString SummaryDialog::RowValue(Row row) const { return fullValues_[Index(row)]; }
// Asks isHidden() and not isVisible(), which would be false for every row while the dialog itself
// is not on screen, as after a bare Prepare().
bool SummaryDialog::RowShown(Row row) const { return !values_[Index(row)]->isHidden(); }
Picture SummaryDialog::RowIcon(Row row) const { return iconPng_[Index(row)]; }
QString SummaryDialog::Question() const { return question_->text(); }
// Fill() hides the warning without clearing its text, so the text of an earlier fill must not be
// returned.
QString SummaryDialog::WarningText() const {
  return warning_->isHidden() ? QString() : warning_->text();
}

}  // namespace velmora
