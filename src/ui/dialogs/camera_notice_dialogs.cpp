/*
 * Builds both camera notices through one layout routine: the warning sign at the left, the
 * headline above the detail beside it, and OK below. The constructors only choose the two texts.
 * These are read once, at construction, so a notice that is already open keeps its wording.
 */
#include "ui/dialogs/camera_notice_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/metrics.h"
#include "controls/picture_label.h"
#include "ui/app_strings.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

constexpr Picture kWarningPng = Picture::Warning;
constexpr QSize kClientSize{480, 180};

// Expects a dialog that has no layout yet. The fitting comes last because it measures the finished
// layout, button row included.
void LayOutNotice(QDialog& dialog, const QString& headline, const QString& detail) {
  using namespace metrics;
  const AppStrings& strings = AppStrings::Get();
  //% "Velmora"
  PrepareDialog(dialog, qtTrId("app-name"), kClientSize, false);
  // The warning sign is announced with the headline it stands beside.
  PictureLabel* sign = MakePicture(dialog, QStringLiteral("warningSign"), kWarningPng,
                                   QSize(kMessagePictureSide, kMessagePictureSide));
  sign->setAccessibleName(headline);
  // A headline that wraps onto a second line pushes the detail down.
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  texts->setContentsMargins(0, 0, kMessageTextInset, 0);
  texts->addWidget(
      MakeText(dialog, QStringLiteral("headline"), headline, UiFont12(), kMessageTextHeight));
  texts->addWidget(
      MakeText(dialog, QStringLiteral("detail"), detail, UiFont12(), kMessageTextHeight));
  // Takes the spare height below the detail, so that both texts stay together at the top.
  texts->addStretch(1);
  auto* message = new QHBoxLayout;
  message->setSpacing(kMessagePictureSpacing);
  message->addWidget(sign, 0, Qt::AlignTop);
  message->addLayout(texts, 1);

  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(kMessageDialogMargins);
  layout->setSpacing(kMessageButtonSpacing);
  layout->addLayout(message, 1);
  layout->addLayout(MakeButtonRow({MakeButton(dialog, DialogButton::Ok, strings.Ok())}));
  FitDialog(dialog, kClientSize);
}

}  // namespace

CameraDisconnectedDialog::CameraDisconnectedDialog(QWidget* parent, Reason reason)
    : QDialog(parent), reason_(reason) {
  //% "Another camera took its place"
  const QString replaced = qtTrId("camera-replaced");
  // Only the headline depends on the reason; the detail is the same for both.
  LayOutNotice(*this, reason == Reason::Replaced ? replaced : qtTrId("camera-disconnected"),
               qtTrId("updates-not-applied"));
}

CameraDisconnectedDialog::~CameraDisconnectedDialog() = default;

CameraErrorDialog::CameraErrorDialog(QWidget* parent) : TrackedDialog(parent) {
  // If no error text has been set yet, the detail is empty, but its label still keeps at least
  // kMessageTextHeight.
  const AppStrings& strings = AppStrings::Get();
  //% "An error occurred during your last live streaming attempt."
  LayOutNotice(*this, qtTrId("last-streaming-error"), strings.LastErrorText());
}

CameraErrorDialog::~CameraErrorDialog() = default;

}  // namespace velmora
