// AboutDialog: the program's name, version and copyright line, and a link that
// opens the licence notices of the components the program is built with.
#pragma once

#include "ui/open_dialog_list.h"
#include "ui/resources.h"

class QLabel;

namespace velmora {

class PictureLabel;

class AboutDialog : public TrackedDialog {
  Q_OBJECT

 public:
  static constexpr Picture kAppPicturePng = Picture::AppPicture;

  explicit AboutDialog(QWidget* parent = nullptr);
  ~AboutDialog() override;

  // What a click on the licence link does: LicenseDialog, modally.
  void OpenLicense();
};

}  // namespace velmora
