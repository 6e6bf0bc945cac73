// ConnectionDialog: the welcome and camera connection dialog, and the holder of
// the camera link (discovery, connection object, records, settings model)
// for as long as the settings window keeps it, shown or not.
//
// It explains by picture and text whether no camera, one camera or several
// are connected. Next rescans and, with exactly one camera, reads its records;
// Cancel (or closing the window) gives up. The modal result is Accepted when
// one camera is connected and read, Rejected otherwise.
#pragma once

#include <QDialog>
#include <QFont>

#include <memory>
#include <string>
#include <vector>

#include "app/camera_link.h"
#include "ui/resources.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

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

  // Builds the camera link on `ports` and reads the welcome flag from
  // Config.ini in the per-user data folder.
  explicit ConnectionDialog(CameraPorts ports, QWidget* parent = nullptr);
  // The same with the welcome flag given.
  ConnectionDialog(CameraPorts ports, bool welcomeFlag, QWidget* parent = nullptr);
  ~ConnectionDialog() override;

  CameraLink& Link() { return *link_; }
  bool WelcomeFlag() const { return welcomeFlag_; }

  // Lays the controls out and sets texts and picture for the camera count.
  void UpdateTexts();
  // Next: closes with one camera read, else rescans (and reads).
  void OnNext();
  // The camera is gone or another one appeared: forgets the cameras found
  // and looks again, as Next does.
  void Rescan();

  // While the dialog is open it looks at the drives every `interval` and
  // goes on by itself, as Next would, when a drive is plugged in or
  // unplugged. Zero stops looking.
  void SetWatchInterval(int milliseconds);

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
  // The removable drives as the catalog lists them now, and as the last
  // scan found them (no command is sent to any of them).
  std::vector<std::string> DrivesNow();
  std::vector<std::string> DrivesOfLastScan() const;
  void WatchDrives();

  std::unique_ptr<CameraLink> link_;
  bool welcomeFlag_ = true;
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
  QTimer* watch_ = nullptr;
  int watchInterval_ = 1000;
  // DrivesNow() when the dialog last looked.
  std::vector<std::string> seenDrives_;
};

}  // namespace velmora
