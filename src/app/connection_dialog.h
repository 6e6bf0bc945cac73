// ConnectionDialog: the welcome and camera connection dialog, a view over the
// camera session (which holds the link, the records and the settings model).
//
// It explains by picture and text whether no camera, one camera or several
// are connected. Next rescans and, with exactly one camera, reads its records;
// Cancel (or closing the window) gives up. The modal result is Accepted when
// one camera is connected and read, Rejected otherwise. While it is open it
// goes on by itself, as Next does, when the session says the drives changed.
#pragma once

#include <QDialog>
#include <QFont>

#include <memory>
#include <string>
#include <vector>

#include "app/camera_session.h"
#include "ui/resources.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace velmora {

class PictureLabel;
class WrappingLabel;

class ConnectionDialog : public QDialog {
  Q_OBJECT

 public:
  // Control ids of the dialog's controls (object names "ctl<id>").
  static constexpr int kAppNameId = 1048;
  static constexpr int kWelcomeTextId = 1049;
  static constexpr int kStatusTextId = 1050;
  static constexpr int kPictureId = 1095;
  static constexpr int kNextId = 1000;
  static constexpr int kCancelId = 2;
  static constexpr int kDontShowAgainId = 1051;

  // A view over `session`, which must outlive it.
  explicit ConnectionDialog(CameraSession& session, QWidget* parent = nullptr);
  // A dialog that keeps its own session (a dialog shown on its own).
  explicit ConnectionDialog(std::unique_ptr<CameraSession> session, QWidget* parent = nullptr);
  ~ConnectionDialog() override;

  CameraSession& Session() { return session_; }
  CameraLink& Link() { return session_.Link(); }
  bool WelcomeFlag() const { return session_.WelcomeFlag(); }

  // Lays the controls out and sets texts and picture for the camera count.
  void UpdateTexts();
  // Next: closes with one camera read, else rescans (and reads).
  void OnNext();
  // The camera is gone or another one appeared: forgets the cameras found
  // and looks again, as Next does.
  void Rescan();

  // The PNG resource id the picture shows now (141, 139 or 140).
  Picture PictureId() const { return pictureId_; }
  QString StatusText() const;
  // Which records the last read could not read, and why.
  QString ReadFailureText() const;
  QString WelcomeText() const;
  QPushButton* NextButton() const { return next_; }
  QPushButton* CancelButton() const { return cancel_; }
  // "Don't show this again": shown on the welcome step only. Ticked when
  // the dialog goes on (one camera read), it turns the welcome step off in
  // Config.ini; unticked leaves the setting as it is.
  QCheckBox* DontShowAgainBox() const { return dontShowAgain_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildControls();
  bool HandleEnter();
  // Closes with the camera read, turning the welcome step off first when
  // the user asked for it.
  void GoOn();
  // The session says the drives changed.
  void OnDrivesChanged();

  std::unique_ptr<CameraSession> ownSession_;
  CameraSession& session_;
  Picture pictureId_ = Picture::None;
  QFont welcomeFont_;
  QFont statusFont_;
  QLabel* appName_ = nullptr;
  WrappingLabel* welcomeText_ = nullptr;
  WrappingLabel* statusText_ = nullptr;
  PictureLabel* picture_ = nullptr;
  QCheckBox* dontShowAgain_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace velmora
