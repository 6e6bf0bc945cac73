// The two camera notices: DLG_DEVDC (the camera was disconnected; changes not
// yet transferred are lost) and DLG_DEVERR (the camera's last streaming
// attempt failed, with the camera's error code). Both show a warning picture
// and two lines of text and have one OK button.
#pragma once

#include <QDialog>

#include "app/open_dialog_list.h"

namespace velmora {

// DLG_DEVDC stays out of OpenDialogList: the window that shows it has just
// closed every listed dialog because the camera went away.
class DLG_DEVDC : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kHeadlineId = 1099;
  static constexpr int kDetailId = 1100;
  static constexpr int kPictureId = 1101;

  explicit DLG_DEVDC(QWidget* parent = nullptr);
  ~DLG_DEVDC() override;
};

class DLG_DEVERR : public TrackedDialog {
  Q_OBJECT

 public:
  static constexpr int kHeadlineId = 1104;
  static constexpr int kDetailId = 1105;
  static constexpr int kPictureId = 1106;

  // Shows the last-error text of AppStrings as it stands now.
  explicit DLG_DEVERR(QWidget* parent = nullptr);
  ~DLG_DEVERR() override;
};

}  // namespace velmora
