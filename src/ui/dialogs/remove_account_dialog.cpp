#include "ui/dialogs/remove_account_dialog.h"

#include "ui/app_strings.h"
#include "ui/dialogs/about_entry.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/ui_fonts.h"

namespace velmora {

RemoveAccountDialog::RemoveAccountDialog(QWidget* parent) : TrackedDialog(parent) {
  const AppStrings& strings = AppStrings::Get();
  InstallAboutEntry(this);
  //% "Velmora"
  PrepareDialog(*this, qtTrId("app-name"), QSize(480, 180), true);
  //% "Are you sure you want to remove this account?"
  AddText(*this, kQuestionId, qtTrId("remove-account-question"), QRect(22, 22, 436, 100),
          UiFont12());
  AddButton(*this, kIdOk, strings.Ok(), QRect(279, 127, 90, 21));
  //% "Cancel"
  AddButton(*this, kIdCancel, qtTrId("cancel"), QRect(378, 127, 90, 21));
}

RemoveAccountDialog::~RemoveAccountDialog() = default;

}  // namespace velmora
