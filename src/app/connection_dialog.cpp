#include "app/connection_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "controls/picture_label.h"
#include "controls/wrapping_label.h"
#include "ui/app_strings.h"
#include "ui/dialogs/about_entry.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/resources.h"
#include "ui/ui_fonts.h"
#include "ui/user_data.h"

namespace velmora {
namespace {

constexpr QColor kBackground{248, 248, 248};
constexpr int kClientWidth = 852;
constexpr int kClientHeight = 523;

// This text is shown instead of "no camera" when a drive looks like the
// camera but this user may not open it ("%1" the drives, "%2" the
// program's name).
constexpr const char* kNoPermissionText = QT_TRID_NOOP("camera-not-allowed");
// This text says which settings could not be read and why ("%1"), and
// that Next tries again.
constexpr const char* kReadFailedText = QT_TRID_NOOP("read-failed");

// Keeps the cursor busy while the window thread talks to the camera.
class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

QString ConnectionDialog::ReadFailureText() const {
  // One entry per record that could not be read: the page's name and the
  // result code with its meaning, for example "Wi-Fi: 0x8201 (time-out)".
  const ReadAllResult& read = link_->LastRead();
  const struct {
    const char* name;
    ResultCode code;
    const ResultDetail* detail;
  } records[] = {{QT_TRID_NOOP("nav-wifi"), read.wifi, &read.wifiDetail},
                 {QT_TRID_NOOP("nav-social-media"), read.sns, &read.snsDetail},
                 {QT_TRID_NOOP("nav-streaming"), read.ustream, &read.ustreamDetail}};
  QStringList parts;
  for (const auto& record : records) {
    if (record.code == rc::kSuccess) continue;
    parts << qtTrId(record.name) + QStringLiteral(": ") +
                 QString::fromStdString(DescribeResult(record.code, *record.detail));
  }
  return parts.join(QStringLiteral("; "));
}

ConnectionDialog::ConnectionDialog(CameraPorts ports, QWidget* parent)
    : ConnectionDialog(std::move(ports), ReadWelcomeFlag(), parent) {}

ConnectionDialog::ConnectionDialog(CameraPorts ports, bool welcomeFlag, QWidget* parent)
    : QDialog(parent),
      link_(std::make_unique<CameraLink>(std::move(ports))),
      welcomeFlag_(welcomeFlag) {
  setObjectName(QStringLiteral("ConnectionDialog"));
  setWindowFlags((windowFlags() | Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) &
                 ~Qt::WindowContextHelpButtonHint);
  setWindowIcon(AppIcon());
  BuildControls();
  UpdateTexts();
}

ConnectionDialog::~ConnectionDialog() = default;

void ConnectionDialog::BuildControls() {
  const int dpiY = ScreenDpiY();
  welcomeFont_ = MakeUiFont(12, dpiY);
  statusFont_ = MakeUiFont(12, dpiY);

  // The picture first, so that the texts above it are drawn over it.
  picture_ = new PictureLabel(this, kPictureId);
  picture_->setObjectName(ControlName(kPictureId));

  appName_ = new QLabel(this);
  appName_->setObjectName(ControlName(kAppNameId));
  appName_->setFont(UiFont16());
  QPalette namePalette = appName_->palette();
  namePalette.setColor(QPalette::WindowText, Qt::black);
  appName_->setPalette(namePalette);
  appName_->setAutoFillBackground(false);
  appName_->setAttribute(Qt::WA_TranslucentBackground);

  welcomeText_ = new WrappingLabel(this);
  welcomeText_->setObjectName(ControlName(kWelcomeTextId));
  welcomeText_->setFont(welcomeFont_);

  statusText_ = new WrappingLabel(this);
  statusText_->setObjectName(ControlName(kStatusTextId));
  statusText_->setFont(statusFont_);

  dontShowAgain_ = new QCheckBox(this);
  dontShowAgain_->setObjectName(ControlName(kDontShowAgainId));
  dontShowAgain_->setFont(UiFont12());
  dontShowAgain_->setVisible(welcomeFlag_);

  next_ = new QPushButton(this);
  next_->setObjectName(ControlName(kNextId));
  // Enter with no button focused means Next, never a plain OK: OK would
  // end the dialog as if a camera had been connected and read.
  next_->setDefault(true);
  cancel_ = new QPushButton(this);
  cancel_->setObjectName(ControlName(kCancelId));
  connect(next_, &QPushButton::clicked, this, &ConnectionDialog::OnNext);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  setTabOrder(dontShowAgain_, next_);
  setTabOrder(next_, cancel_);
  next_->setFocus();

  // Enter is looked at before the focused button sees it.
  next_->installEventFilter(this);
  cancel_->installEventFilter(this);
  installEventFilter(this);

  // The About entry: the dialog's context menu, and F1.
  InstallAboutEntry(this);

  setAutoFillBackground(true);

  watch_ = new QTimer(this);
  connect(watch_, &QTimer::timeout, this, &ConnectionDialog::WatchDrives);
}

void ConnectionDialog::SetWatchInterval(int milliseconds) {
  watchInterval_ = milliseconds;
  watch_->stop();
  if (watchInterval_ > 0 && isVisible()) watch_->start(watchInterval_);
}

std::vector<std::string> ConnectionDialog::DrivesNow() {
  std::vector<std::string> drives;
  for (const DriveInfo& drive : link_->Drives()) drives.push_back(drive.node);
  return drives;
}

std::vector<std::string> ConnectionDialog::DrivesOfLastScan() const {
  std::vector<std::string> drives;
  for (const DriveReport& report : link_->Discovery().LastScanReport()) {
    drives.push_back(report.drive.node);
  }
  return drives;
}

void ConnectionDialog::WatchDrives() {
  // Nothing while a modal dialog of its own (About) is open over it.
  if (QApplication::activeModalWidget() != this) return;
  std::vector<std::string> now = DrivesNow();
  if (now == seenDrives_) return;
  Rescan();
}

void ConnectionDialog::Rescan() {
  link_->ForgetCameras();
  OnNext();
}

QString ConnectionDialog::StatusText() const { return statusText_->Text(); }
QString ConnectionDialog::WelcomeText() const { return welcomeText_->Text(); }

void ConnectionDialog::UpdateTexts() {
  //% "Velmora"
  const QString appName = qtTrId("app-name");

  setFixedSize(kClientWidth, kClientHeight);
  appName_->setGeometry(22, 22, 802, 21);
  welcomeText_->setGeometry(22, 51, 802, 56);
  statusText_->setGeometry(22, 107, 802, 76);
  picture_->setGeometry(0, 123, 846, 331);
  next_->setGeometry(635, 464, 90, 21);
  cancel_->setGeometry(734, 464, 90, 21);
  dontShowAgain_->setGeometry(22, 464, 600, 21);

  setWindowTitle(appName);
  appName_->setText(appName);
  //% "Welcome to %1. \nThrough this application, settings required for live streaming will be transferred to your camera."
  welcomeText_->SetText(ReplaceMarkers(qtTrId("welcome"), {appName}));
  //% "&Next"
  next_->setText(qtTrId("next"));
  //% "Cancel"
  cancel_->setText(qtTrId("cancel"));
  //% "Don't show this again"
  dontShowAgain_->setText(qtTrId("dont-show-again"));

  QString status;
  switch (link_->CameraCount()) {
    case 0: {
      const std::vector<std::string> blocked = link_->DrivesWithoutPermission();
      if (blocked.empty()) {
        //% "Connect a camera that supports live streaming, turn it on, and click Next. \nNOTE: At present, no camera that supports live streaming is connected."
        status = qtTrId("connect-no-camera");
      } else {
        QStringList nodes;
        for (const auto& node : blocked) nodes << QString::fromStdString(node);
        status =
            ReplaceMarkers(qtTrId(kNoPermissionText), {nodes.join(QStringLiteral(", ")), appName});
      }
      pictureId_ = Picture::NoCamera;
      break;
    }
    case 1:
      if (link_->ReadFailed()) {
        status = ReplaceMarkers(qtTrId(kReadFailedText), {ReadFailureText()});
      } else {
        //% "We have confirmed that a camera that supports live streaming is connected to your computer. \nClick Next."
        status = qtTrId("camera-found");
      }
      pictureId_ = Picture::OneCamera;
      break;
    default:
      //% "Connect a camera that supports live streaming, turn it on, and click Next. \nNOTE: At present, two or more cameras capable of live streaming are connected."
      status = ReplaceMarkers(qtTrId("connect-several-cameras"), {appName});
      pictureId_ = Picture::SeveralCameras;
      break;
  }
  statusText_->SetText(status);
  picture_->SetImageBytes(PngResourceData(pictureId_));
  // The picture shows what the status line says.
  picture_->setAccessibleName(status);

  UseFixedPanel(*this, kBackground);
  update();
}

void ConnectionDialog::OnNext() {
  // Only a camera whose settings were all read, and which is still the one
  // at the drive, goes on; otherwise the drives are looked at again.
  if (link_->CameraCount() == 1 && link_->RecordsRead() &&
      link_->Discovery().HoldsScannedCamera()) {
    GoOn();
    return;
  }
  {
    BusyCursor busy;
    const std::size_t count = link_->ScanForCameras();
    seenDrives_ = DrivesOfLastScan();
    if (count != 1) {
      UpdateTexts();
      return;
    }
    cameraArmed.store(true);
    link_->ReadRecords();
  }
  if (!link_->RecordsRead()) {
    UpdateTexts();
    return;
  }
  if (welcomeFlag_) {
    UpdateTexts();
    return;
  }
  GoOn();
}

void ConnectionDialog::GoOn() {
  if (welcomeFlag_ && dontShowAgain_->isChecked() && !TurnOffWelcomeFlag()) {
    qWarning("The welcome step could not be turned off: Config.ini cannot be written");
  }
  accept();
}

bool ConnectionDialog::HandleEnter() {
  QWidget* focus = QApplication::focusWidget();
  if (focus == next_ && next_->isEnabled()) {
    OnNext();
    return true;
  }
  if (focus == cancel_ && cancel_->isEnabled()) {
    reject();
    return true;
  }
  return false;  // the dialog's own handling: the default button, Next
}

bool ConnectionDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && HandleEnter()) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ConnectionDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show is the window system restoring a minimised window:
  // it was open all along and keeps its place.
  if (event->spontaneous()) return;
  link_->Discovery().SetConnectionWindowOpen(true);
  seenDrives_ = DrivesOfLastScan();
  if (watchInterval_ > 0) watch_->start(watchInterval_);
  // Centred on the desktop.
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

void ConnectionDialog::hideEvent(QHideEvent* event) {
  // Minimised is still open: the re-scan for another camera goes on.
  if (!event->spontaneous()) {
    link_->Discovery().SetConnectionWindowOpen(false);
    watch_->stop();
  }
  QDialog::hideEvent(event);
}

}  // namespace velmora
