// The two camera notices: CameraDisconnectedDialog (the camera was disconnected, or another
// camera took its place at the same drive; changes not yet transferred are lost) and
// CameraErrorDialog (the camera's last streaming attempt failed, with the camera's error code).
// Both show a warning picture and two lines of text and have one OK button.
#pragma once

#include <QDialog>

#include "ui/open_dialog_list.h"

namespace velmora {

// CameraDisconnectedDialog stays out of OpenDialogList: the window that shows it has just
// closed every listed dialog because the camera went away.
class CameraDisconnectedDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Reason { Disconnected, Replaced };

  explicit CameraDisconnectedDialog(QWidget* parent = nullptr,
                                    Reason reason = Reason::Disconnected);
  ~CameraDisconnectedDialog() override;

  Reason ShownReason() const { return reason_; }

 private:
  Reason reason_;
};

class CameraErrorDialog : public TrackedDialog {
  Q_OBJECT

 public:
  // Shows the last-error text of AppStrings as it stands now.
  explicit CameraErrorDialog(QWidget* parent = nullptr);
  ~CameraErrorDialog() override;
};

}  // namespace velmora
