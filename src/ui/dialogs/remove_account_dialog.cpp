/*
 * Puts one question to the user and leaves the answer in the dialog's result, which MakeButton
 * connects to OK and Cancel. No account is touched here.
 */
#include "ui/dialogs/remove_account_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controls/metrics.h"
#include "ui/app_strings.h"
#include "ui/dialogs/about_entry.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/ui_fonts.h"

namespace velmora {

RemoveAccountDialog::RemoveAccountDialog(QWidget* parent) : TrackedDialog(parent) {
  using namespace metrics;
  const AppStrings& strings = AppStrings::Get();
  // F1 is a window-wide shortcut, so an entry on the parent window does not respond while this
  // dialog is the active one.
  InstallAboutEntry(this);
  constexpr QSize kClientSize{480, 180};
  //% "Velmora"
  PrepareDialog(*this, qtTrId("app-name"), kClientSize, true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMessageDialogMargins);
  layout->setSpacing(kMessageButtonSpacing);
  //% "Are you sure you want to remove this account?"
  QLabel* question = MakeText(*this, QStringLiteral("question"), qtTrId("remove-account-question"),
                              UiFont12(), kMessageTextHeight);
  question->setContentsMargins(0, 0, kMessageTextInset, 0);
  layout->addWidget(question);
  // Keeps the question at the top and the buttons at the bottom.
  layout->addStretch(1);
  //% "Cancel"
  layout->addLayout(MakeButtonRow({MakeButton(*this, DialogButton::Ok, strings.Ok()),
                                   MakeButton(*this, DialogButton::Cancel, qtTrId("cancel"))}));
  // Last, because it measures the question and both buttons.
  FitDialog(*this, kClientSize);
}

RemoveAccountDialog::~RemoveAccountDialog() = default;

}  // namespace velmora
