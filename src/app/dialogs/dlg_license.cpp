/*
 * Shows the licence notices of the bundled components in a read-only, scrolling text box with an
 * OK button. LicenseNoticesText puts the whole text together while the constructor runs.
 */
#include "app/dialogs/dlg_license.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "app/app_strings.h"
#include "app/dialogs/dialog_support.h"
#include "app/dialogs/third_party_licenses.h"
#include "app/ui_fonts.h"

namespace velmora {

DlgLicense::DlgLicense(QWidget* parent) : TrackedDialog(parent) {
  const AppStrings& strings = AppStrings::Get();
  PrepareDialog(*this, strings.Text(172), QSize(1092, 652), true);

  notices = new QPlainTextEdit(this);
  notices->setObjectName(ControlName(kNoticesId));
  notices->setReadOnly(true);
  notices->setFont(UiFont12());
  notices->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  notices->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  notices->setGeometry(22, 22, 1046, 561);
  // Set as plain text, so angle brackets in a licence are shown as they are and not taken for
  // markup.
  notices->setPlainText(LicenseNoticesText());
  // No label names the notices: screen readers take the dialog's title.
  notices->setAccessibleName(strings.Text(172));

  QPushButton* ok =
      AddButton(*this, kIdOk, strings.Ok(), FromBottomRight(*this, 112, 31, QSize(90, 21)));
  ok->setFont(UiFont12());
  // The text box was created first and so comes earlier in the tab order; without this it could
  // take the keyboard instead of the button.
  ok->setFocus();
}

DlgLicense::~DlgLicense() = default;

}  // namespace velmora
