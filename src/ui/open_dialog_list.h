// OpenDialogList: the stack of open modal dialogs, through which the main
// window closes them all at once when the camera goes away. The main window,
// the camera connection dialog and the camera-disconnected dialog stay out of
// it. Only the window thread touches it.
//
// A dialog joins the list when its window is shown and leaves it when its
// window is hidden or the object is destroyed. The simplest way is to derive
// from TrackedDialog instead of QDialog; a dialog that cannot do that holds an
// OpenDialogRegistration for as long as it is open.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <vector>

namespace velmora {

class OpenDialogList {
 public:
  // Appends `dialog` unless it is already in the list.
  static void Add(QWidget* dialog);
  // Removes `dialog` (the last matching entry); entries whose object is gone
  // are dropped too.
  static void Remove(QWidget* dialog);
  // The open dialogs, first opened first; entries whose object is gone are
  // left out.
  static std::vector<QWidget*> Dialogs();
  static std::size_t Count();
  // Sends a close request to every listed dialog, last opened first. A modal
  // QDialog answers it by ending with the rejected result.
  static void CloseAll();
};

// Keeps `dialog` in the list from construction to destruction.
class OpenDialogRegistration {
 public:
  explicit OpenDialogRegistration(QWidget* dialog);
  ~OpenDialogRegistration();
  OpenDialogRegistration(const OpenDialogRegistration&) = delete;
  OpenDialogRegistration& operator=(const OpenDialogRegistration&) = delete;

 private:
  QPointer<QWidget> dialog_;
};

// A QDialog that is in the list while its window is shown.
class TrackedDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TrackedDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
  ~TrackedDialog() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};

}  // namespace velmora
