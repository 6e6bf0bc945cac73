#include "ui/dialogs/camera_notice_dialogs.h"

#include <QLabel>

#include "controls/picture_label.h"
#include "ui/app_strings.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

constexpr Picture kWarningPng = Picture::Warning;

void LayOutNotice(QDialog& dialog, int headlineId, int detailId, int pictureId,
                  const QString& headline, const QString& detail) {
  const AppStrings& strings = AppStrings::Get();
  //% "Velmora"
  PrepareDialog(dialog, qtTrId("app-name"), QSize(480, 180), false);
  QLabel* head = AddText(dialog, headlineId, headline, QRect(69, 22, 396, 16), UiFont12());
  // A headline that wraps onto a second line pushes the detail down.
  const bool wraps = head->height() > head->fontMetrics().height();
  const int detailTop = wraps ? head->geometry().bottom() + 1 : 38;
  AddText(dialog, detailId, detail, QRect(69, detailTop, 396, 64), UiFont12());
  AddButton(dialog, kIdOk, strings.Ok(), QRect(378, 127, 90, 21));
  // The warning sign is announced with the headline it stands beside.
  AddPicture(dialog, pictureId, kWarningPng, QRect(22, 22, 32, 32))->setAccessibleName(headline);
}

}  // namespace

CameraDisconnectedDialog::CameraDisconnectedDialog(QWidget* parent, Reason reason)
    : QDialog(parent), reason_(reason) {
  //% "Another camera took its place"
  const QString replaced = qtTrId("camera-replaced");
  LayOutNotice(*this, kHeadlineId, kDetailId, kPictureId,
               reason == Reason::Replaced ? replaced : qtTrId("camera-disconnected"),
               qtTrId("updates-not-applied"));
}

CameraDisconnectedDialog::~CameraDisconnectedDialog() = default;

CameraErrorDialog::CameraErrorDialog(QWidget* parent) : TrackedDialog(parent) {
  const AppStrings& strings = AppStrings::Get();
  //% "An error occurred during your last live streaming attempt."
  LayOutNotice(*this, kHeadlineId, kDetailId, kPictureId, qtTrId("last-streaming-error"),
               strings.LastErrorText());
}

CameraErrorDialog::~CameraErrorDialog() = default;

}  // namespace velmora
