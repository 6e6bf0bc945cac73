/*
 * Builds two warning notices that share one layout: a picture on the left, a headline and a detail
 * text beside it, and an OK button. Each constructor only chooses its control ids and texts;
 * LayOutNotice places everything.
 */
#include "app/dialogs/dlg_dev_notice.h"

#include <QLabel>

#include "app/app_strings.h"
#include "app/dialogs/dialog_support.h"
#include "app/ui_fonts.h"
#include "controls/auto_picture.h"

namespace velmora {
namespace {

constexpr int kWarningPng = 132;

void LayOutNotice(QDialog& dialog, int headlineId, int detailId, int pictureId,
                  const QString& headline, const QString& detail) {
  const AppStrings& strings = AppStrings::Get();
  PrepareDialog(dialog, strings.Text(102), QSize(480, 180), false);
  QLabel* head = AddText(dialog, headlineId, headline, QRect(69, 22, 396, 16), UiFont12());
  // A headline that wraps onto a second line pushes the detail down.
  const bool wraps = head->height() > head->fontMetrics().height();
  // bottom() is top + height - 1, hence the + 1. A headline 16 high gives 38 on either branch; one
  // grown to 32 ends at 53 and puts the detail at 54, where its 64 rows still end above the button
  // at 127.
  const int detailTop = wraps ? head->geometry().bottom() + 1 : 38;
  AddText(dialog, detailId, detail, QRect(69, detailTop, 396, 64), UiFont12());
  AddButton(dialog, kIdOk, strings.Ok(), QRect(378, 127, 90, 21));
  // The warning sign is announced with the headline it stands beside.
  AddPicture(dialog, pictureId, kWarningPng, QRect(22, 22, 32, 32))->setAccessibleName(headline);
}

}  // namespace

DLG_DEVDC::DLG_DEVDC(QWidget* parent) : QDialog(parent) {
  const AppStrings& strings = AppStrings::Get();
  LayOutNotice(*this, kHeadlineId, kDetailId, kPictureId, strings.Text(167), strings.Text(168));
}

DLG_DEVDC::~DLG_DEVDC() = default;

DLG_DEVERR::DLG_DEVERR(QWidget* parent) : TrackedDialog(parent) {
  const AppStrings& strings = AppStrings::Get();
  // The detail is not a fixed text here but the last error, read while the notice is being built.
  LayOutNotice(*this, kHeadlineId, kDetailId, kPictureId, strings.Text(169),
               strings.LastErrorText());
}

DLG_DEVERR::~DLG_DEVERR() = default;

}  // namespace velmora
