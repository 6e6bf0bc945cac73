#include "ui/dialogs/license_dialog.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/app_strings.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/dialogs/third_party_licenses.h"
#include "ui/ui_fonts.h"

namespace velmora {

LicenseDialog::LicenseDialog(QWidget* parent) : TrackedDialog(parent) {
  const AppStrings& strings = AppStrings::Get();
  //% "Licensing Info"
  PrepareDialog(*this, qtTrId("licensing-info"), QSize(1092, 652), true);

  notices = new QPlainTextEdit(this);
  notices->setObjectName(ControlName(kNoticesId));
  notices->setReadOnly(true);
  notices->setFont(UiFont12());
  notices->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  notices->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  notices->setGeometry(22, 22, 1046, 561);
  notices->setPlainText(LicenseNoticesText());

  QPushButton* ok =
      AddButton(*this, kIdOk, strings.Ok(), FromBottomRight(*this, 112, 31, QSize(90, 21)));
  ok->setFont(UiFont12());
  ok->setFocus();
}

LicenseDialog::~LicenseDialog() = default;

}  // namespace velmora
