// LicenseDialog: the licence notices of the third-party components the program
// is built with, in a read-only text box. The notices are not translated.
#pragma once

#include "ui/open_dialog_list.h"

class QPlainTextEdit;

namespace velmora {

class LicenseDialog : public TrackedDialog {
  Q_OBJECT

 public:
  explicit LicenseDialog(QWidget* parent = nullptr);
  ~LicenseDialog() override;

  QPlainTextEdit* Notices() const { return notices; }

 private:
  QPlainTextEdit* notices = nullptr;
};

}  // namespace velmora
