// RemoveAccountDialog: asks whether to remove a signed-in account. Accepted (OK)
// removes it; Cancel, Escape, the close button and a forced close when the
// camera goes away all keep it.
#pragma once

#include "ui/open_dialog_list.h"

namespace velmora {

class RemoveAccountDialog : public TrackedDialog {
  Q_OBJECT

 public:
  explicit RemoveAccountDialog(QWidget* parent = nullptr);
  ~RemoveAccountDialog() override;
};

}  // namespace velmora
