#include "app/connection_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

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

// The result code in hex with its meaning in the user's language, for
// example "0x8201 (time-out)"; sense data stays as the camera gave it.
QString ResultText(ResultCode code, const ResultDetail& detail) {
  struct Meaning {
    ResultCode code;
    const char* id;
  };
  static constexpr Meaning kMeanings[] = {
      //% "general failure"
      {rc::kGeneralFailure, QT_TRID_NOOP("result-8000")},
      //% "camera busy"
      {rc::kBusyRepeat, QT_TRID_NOOP("result-8101")},
      //% "invalid parameter"
      {rc::kInvalidParameter, QT_TRID_NOOP("result-8102")},
      //% "end of file"
      {rc::kEndOfFile, QT_TRID_NOOP("result-8103")},
      //% "file not found"
      {rc::kFileNotFound, QT_TRID_NOOP("result-8105")},
      //% "path not found"
      {rc::kPathNotFound, QT_TRID_NOOP("result-8106")},
      //% "access denied"
      {rc::kAccessDenied, QT_TRID_NOOP("result-8108")},
      //% "disk full"
      {rc::kDiskFull, QT_TRID_NOOP("result-8109")},
      //% "already exists"
      {rc::kAlreadyExists, QT_TRID_NOOP("result-810a")},
      //% "too many open files"
      {rc::kTooManyOpenFiles, QT_TRID_NOOP("result-810b")},
      //% "open failed"
      {rc::kOpenFailed, QT_TRID_NOOP("result-810d")},
      //% "not supported or not found"
      {rc::kNotSupported, QT_TRID_NOOP("result-8116")},
      //% "not empty"
      {rc::kNotEmpty, QT_TRID_NOOP("result-8117")},
      //% "invalid file"
      {rc::kInvalidFile, QT_TRID_NOOP("result-8119")},
      //% "device not ready"
      {rc::kDeviceNotReady, QT_TRID_NOOP("result-811a")},
      //% "time-out"
      {rc::kTimeout, QT_TRID_NOOP("result-8201")},
      //% "out of memory or no device list"
      {rc::kOutOfMemory, QT_TRID_NOOP("result-8401")},
      //% "no serial number"
      {rc::kNoSerialNumber, QT_TRID_NOOP("result-8601")},
  };
  //% "unknown result code"
  const char* id = QT_TRID_NOOP("result-unknown");
  for (const Meaning& meaning : kMeanings) {
    if (meaning.code == code) id = meaning.id;
  }
  QString text =
      QString::asprintf("0x%04X (", static_cast<unsigned>(code)) + qtTrId(id) + QLatin1Char(')');
  if (detail.inUse) {
    //% "the camera is in use by another program"
    text += QStringLiteral(" (") + qtTrId("result-in-use") + QLatin1Char(')');
  } else if (detail.hasSense) {
    text +=
        QString::asprintf(" (%X/%02X/%02X)", static_cast<unsigned>(detail.senseKey),
                          static_cast<unsigned>(detail.asc), static_cast<unsigned>(detail.ascq));
  }
  return text;
}

}  // namespace

QString ConnectionDialog::ReadFailureText() const {
  // One entry per record that could not be read: the page's name and the
  // result code with its meaning, for example "Wi-Fi: 0x8201 (time-out)".
  const ReadAllResult& read = session_.Link().LastRead();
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
    parts << qtTrId(record.name) + QStringLiteral(": ") + ResultText(record.code, *record.detail);
  }
  return parts.join(QStringLiteral("; "));
}

ConnectionDialog::ConnectionDialog(std::unique_ptr<CameraSession> session, QWidget* parent)
    : ConnectionDialog(*session, parent) {
  ownSession_ = std::move(session);
}

ConnectionDialog::ConnectionDialog(CameraSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("ConnectionDialog"));
  setWindowFlags((windowFlags() | Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) &
                 ~Qt::WindowContextHelpButtonHint);
  setWindowIcon(AppIcon());
  BuildControls();
  UpdateTexts();
}

ConnectionDialog::~ConnectionDialog() {
  if (isVisible()) session_.SetConnectionWindowOpen(false);
}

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
  dontShowAgain_->setVisible(WelcomeFlag());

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

  connect(&session_, &CameraSession::drivesChanged, this, &ConnectionDialog::OnDrivesChanged);
}

void ConnectionDialog::OnDrivesChanged() {
  // Only while it is the dialog in front: not while a dialog of its own
  // (About) is open over it, which the session keeps saying until then.
  if (!isVisible() || QApplication::activeModalWidget() != this) return;
  Rescan();
}

void ConnectionDialog::Rescan() {
  session_.ForgetCameras();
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
  switch (session_.Link().CameraCount()) {
    case 0: {
      const std::vector<std::string> blocked = session_.Link().DrivesWithoutPermission();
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
      if (session_.Link().ReadFailed()) {
        status = ReplaceMarkers(qtTrId(kReadFailedText), {ReadFailureText()});
        pictureId_ = Picture::ReadFailed;
      } else {
        //% "We have confirmed that a camera that supports live streaming is connected to your computer. \nClick Next."
        status = qtTrId("camera-found");
        pictureId_ = Picture::OneCamera;
      }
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
  if (session_.Link().CameraCount() == 1 && session_.Link().RecordsRead() &&
      session_.Link().Discovery().HoldsScannedCamera()) {
    GoOn();
    return;
  }
  {
    BusyCursor busy;
    if (session_.Scan() != 1) {
      UpdateTexts();
      return;
    }
    session_.ReadRecords();
  }
  if (!session_.Link().RecordsRead()) {
    UpdateTexts();
    return;
  }
  if (WelcomeFlag()) {
    UpdateTexts();
    return;
  }
  GoOn();
}

void ConnectionDialog::GoOn() {
  if (WelcomeFlag() && dontShowAgain_->isChecked() && !TurnOffWelcomeFlag()) {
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
  session_.SetConnectionWindowOpen(true);
  // Centred on the desktop.
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

void ConnectionDialog::hideEvent(QHideEvent* event) {
  // Minimised is still open: the re-scan for another camera goes on.
  if (!event->spontaneous()) {
    session_.SetConnectionWindowOpen(false);
  }
  QDialog::hideEvent(event);
}

}  // namespace velmora
