/*
 * Shows the text assembled by LicenseNoticesText in a scrolling box above an OK button. The text
 * is fetched once, while the dialog is being built.
 */
#include "ui/dialogs/license_dialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/metrics.h"
#include "ui/app_strings.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/dialogs/third_party_licenses.h"
#include "ui/ui_fonts.h"

namespace velmora {

LicenseDialog::LicenseDialog(QWidget* parent) : TrackedDialog(parent) {
  const AppStrings& strings = AppStrings::Get();
  //% "Licensing Info"
  constexpr QSize kClientSize{1092, 652};
  PrepareDialog(*this, qtTrId("licensing-info"), kClientSize, true);

  notices = new QPlainTextEdit(this);
  notices->setObjectName(QStringLiteral("notices"));
  notices->setReadOnly(true);
  notices->setFont(UiFont12());
  // A permanent bar keeps the wrapping width the same whether or not the text overflows.
  notices->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  notices->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Set as plain text, so angle brackets in a notice appear literally instead of being read as
  // markup.
  notices->setPlainText(LicenseNoticesText());
  // No label names the notices: screen readers take the dialog's title.
  //% "Licensing Info"
  notices->setAccessibleName(qtTrId("licensing-info"));

  QPushButton* ok = MakeButton(*this, DialogButton::Ok, strings.Ok());
  ok->setFont(UiFont12());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(metrics::kListDialogMargins);
  layout->setSpacing(metrics::kListButtonSpacing);
  // The box takes all the spare height; the button row keeps its own.
  layout->addWidget(notices, 1);
  layout->addLayout(MakeButtonRow({ok}));
  FitDialog(*this, kClientSize);
  ok->setFocus();
}

LicenseDialog::~LicenseDialog() = default;

}  // namespace velmora
