// DLG_RMACC: asks whether to remove a signed-in account. Accepted (OK)
// removes it; Cancel, Escape, the close button and a forced close when the
// camera goes away all keep it.
#pragma once

#include "app/open_dialog_list.h"

namespace velmora {

class DLG_RMACC : public TrackedDialog {
  Q_OBJECT

 public:
  static constexpr int kQuestionId = 1102;

  explicit DLG_RMACC(QWidget* parent = nullptr);
  ~DLG_RMACC() override;
};

}  // namespace velmora
