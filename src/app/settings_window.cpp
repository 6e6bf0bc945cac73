#include "app/settings_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "controls/dialog_keys.h"
#include "controls/picture_label.h"
#include "core/readiness.h"
#include "pages/social_media_page.h"
#include "pages/streaming_page.h"
#include "pages/wifi_page.h"
#include "ui/app_strings.h"
#include "ui/dialogs/about_entry.h"
#include "ui/dialogs/camera_notice_dialogs.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/language.h"
#include "ui/layout_metrics.h"
#include "ui/open_dialog_list.h"
#include "ui/resources.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

constexpr int kClientWidth = 1092;
constexpr int kClientHeight = 652;
const QColor kPageFrame{190, 190, 190};
const QColor kColumnFill{235, 235, 235};
// The navigation texts: white on the blue of the current or lit item, and
// on the light grey of the others black, dark orange for an incomplete page
// and dark grey for the other status lines; every pair reads with a
// contrast above 4.5.
const QColor kIncomplete{192, 64, 0};
const QColor kStatusActive{255, 255, 255};
const QColor kStatusIdle{102, 102, 102};

void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  if (palette.color(QPalette::WindowText) == color) return;
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

QLabel* NavigationText(QWidget* parent, int id) {
  auto* label = new QLabel(parent);
  label->setObjectName(ControlName(id));
  label->setTextFormat(Qt::PlainText);
  label->setFont(UiFont12());
  // Clicks and hovering belong to the navigation item underneath.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

// The texts of a navigation item when one of them is wider than its line
// (in a face wider than the one the layout was made for), for the item's
// tooltip; empty when every text fits.
QString WholeNavigationTexts(const QLabel& label, const QLabel& status) {
  bool cut = false;
  for (const QLabel* line : {&label, &status}) {
    cut = cut || QFontMetrics(line->font()).horizontalAdvance(line->text()) > line->width();
  }
  return cut ? label.text() + QLatin1Char('\n') + status.text() : QString();
}

}  // namespace

SettingsWindow::SettingsWindow(SessionFactory factory, QWidget* parent)
    : QDialog(parent), factory_(std::move(factory)) {
  setObjectName(QStringLiteral("SettingsWindow"));
  setWindowFlags((windowFlags() | Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                  Qt::WindowMinimizeButtonHint) &
                 ~Qt::WindowContextHelpButtonHint);
  setWindowIcon(AppIcon());
  // Enter presses the focused button; a mnemonic never types its letter.
  InstallDialogKeys();
}

SettingsWindow::~SettingsWindow() {
  for (SettingsPage* page : Pages()) page->DetachModel();
  if (summary_) summary_->SetSession(nullptr);
  if (session_) session_->Settings().owner = nullptr;
}

void SettingsWindow::SetWlanScanner(WlanScanner* scanner) {
  scanner_ = scanner;
  if (wifiPage_ != nullptr) wifiPage_->SetScanner(scanner);
}

SummaryDialog& SettingsWindow::Summary() {
  if (!summary_) {
    summary_ = std::make_unique<SummaryDialog>(this);
    if (session_) summary_->SetSession(session_.get());
  }
  return *summary_;
}

CameraSettings* SettingsWindow::Settings() const {
  return session_ ? &session_->Settings() : nullptr;
}

bool SettingsWindow::Initialize() {
  InstallAboutEntry(this);
  CreateUiFonts(ScreenDpiY());
  BuildControls();
  LayoutControls();
  const StartOutcome start =
      RunStartSequence(session_, connection_, factory_, [this](CameraSession&) { WatchSession(); });
  if (start == StartOutcome::End || ended_) return false;
  HookUp();
  if (ended_) return false;
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  return true;
}

int SettingsWindow::Run() {
  if (!Initialize()) return 1;
  // A local loop instead of QDialog::exec(): exec() ends as soon as the
  // window is hidden, and the window hides while the camera changes.
  QEventLoop loop;
  connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
  show();
  if (!ended_) loop.exec();
  return 0;
}

SettingsWindow::StartOutcome SettingsWindow::RunStartSequence(
    std::unique_ptr<CameraSession>& session, std::unique_ptr<ConnectionDialog>& dialog,
    const SessionFactory& factory, const std::function<void(CameraSession&)>& made) {
  if (!session) {
    dialog.reset();
    session = factory();
    if (made) made(*session);
  }
  if (session->Scan() == 1) {
    session->ReadRecords();
    // A camera whose settings could not all be read is not used: the
    // connection dialog says why, and Next tries again.
    if (session->Link().RecordsRead() && !session->WelcomeFlag()) {
      return StartOutcome::ShowSettings;
    }
  }
  if (!dialog) dialog = std::make_unique<ConnectionDialog>(*session);
  dialog->UpdateTexts();
  if (dialog->exec() != QDialog::Accepted) return StartOutcome::End;
  return session->Link().RecordsRead() ? StartOutcome::ShowSettings : StartOutcome::End;
}

void SettingsWindow::WatchSession() {
  const std::uint64_t number = ++sessionNumber_;
  CameraSession* session = session_.get();
  connect(
      session, &CameraSession::cameraLost, this,
      [this, number] {
        if (number == sessionNumber_)
          OnCameraChanged(CameraDisconnectedDialog::Reason::Disconnected);
      },
      Qt::QueuedConnection);
  connect(
      session, &CameraSession::cameraChanged, this,
      [this, number] {
        if (number == sessionNumber_) OnCameraChanged(CameraDisconnectedDialog::Reason::Replaced);
      },
      Qt::QueuedConnection);
  connect(session, &CameraSession::storedAccountRead, this, [this, number] {
    if (number == sessionNumber_) ShowStoredAccountRead();
  });
}

void SettingsWindow::BuildControls() {
  setAutoFillBackground(true);
  UseFixedPanel(*this, kWindowBackgroundColor);

  cameraLine_ = new QLabel(this);
  cameraLine_->setObjectName(ControlName(kCameraLineId));
  cameraLine_->setTextFormat(Qt::PlainText);
  cameraLine_->setFont(UiFont14());
  SetTextColor(cameraLine_, Qt::black);

  // The navigation items use the shared font style at their own cell heights.
  const QFont small = MakeUiFontForCell(9);
  const QFont large = MakeUiFontForCell(12);
  for (int i = 0; i < 3; ++i) {
    items_[i] = new NavigationItem(this);
    items_[i]->setObjectName(ControlName(kItemIds[i]));
    items_[i]->SetFonts(small, large);
    items_[i]->SetItemEnabled(true);
    items_[i]->SetOwner(this);
    items_[i]->SetIndex(i);
    items_[i]->SetState(NavigationItem::kNotCurrent);
  }
  // The texts after the items, so that they are drawn over them.
  for (int i = 0; i < 3; ++i) {
    labels_[i] = NavigationText(this, kLabelIds[i]);
    statusLines_[i] = NavigationText(this, kStatusIds[i]);
    statusIcons_[i] = new PictureLabel(this, kStatusIconIds[i]);
    statusIcons_[i]->setObjectName(ControlName(kStatusIconIds[i]));
    statusIcons_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  save_ = new QPushButton(this);
  save_->setObjectName(ControlName(kSaveId));
  save_->setEnabled(false);
  connect(save_, &QPushButton::clicked, this, &SettingsWindow::OnSave);
}

void SettingsWindow::LayoutControls() {
  setFixedSize(kClientWidth, kClientHeight);
  cameraLine_->setGeometry(22, 19, 1042, 19);
  for (int i = 0; i < 3; ++i) {
    const int top = 58 + 56 * i;
    items_[i]->setGeometry(23, top, 188, 56);
    labels_[i]->setGeometry(38, top + 13, 158, 16);
    statusLines_[i]->setGeometry(56, top + 31, 158, 16);
    statusIcons_[i]->setGeometry(38, top + 31, 16, 16);
  }
  PlaceSaveButton();
}

void SettingsWindow::PlaceSaveButton() {
  // The language's width, or wider where the caption needs it in the fonts
  // at hand, keeping the right edge.
  const int saveWidth =
      std::max(ComputeLayoutMetrics(SummaryMode::Save, UILanguage()).SaveButtonWidth,
               save_->text().isEmpty() ? 0 : save_->sizeHint().width());
  save_->setGeometry(1064 - saveWidth, kClientHeight - 31, saveWidth, 21);
}

std::vector<SettingsPage*> SettingsWindow::Pages() const {
  std::vector<SettingsPage*> pages;
  for (int i = 0; i < 3; ++i) {
    if (SettingsPage* page = Page(i)) pages.push_back(page);
  }
  return pages;
}

SettingsPage* SettingsWindow::Page(int index) const {
  switch (index) {
    case 0:
      return wifiPage_;
    case 1:
      return streamingPage_;
    case 2:
      return socialMediaPage_;
    default:
      return nullptr;
  }
}

SettingsPage* SettingsWindow::MakePage(int index) {
  if (SettingsPage* page = Page(index)) return page;
  // A page is built when first shown: one never opened costs nothing.
  switch (index) {
    case 0:
      wifiPage_ = new WifiPage(this);
      wifiPage_->setGeometry(WifiPage::kPageRect);
      wifiPage_->SetScanner(scanner_);
      break;
    case 1:
      streamingPage_ = new StreamingPage(this);
      streamingPage_->setGeometry(StreamingPage::kPageRect);
      break;
    case 2:
      socialMediaPage_ = new SocialMediaPage(this);
      socialMediaPage_->setGeometry(SocialMediaPage::kPageRect);
      break;
    default:
      return nullptr;
  }
  SettingsPage* page = Page(index);
  page->PageWidget()->setVisible(false);
  page->AttachModel(Settings(), this);
  if (index == 1) ShowStoredAccountRead();
  return page;
}

StreamingPage* SettingsWindow::StreamingSettingsPage() {
  MakePage(1);
  return streamingPage_;
}

SocialMediaPage* SettingsWindow::SocialMediaSettingsPage() {
  MakePage(2);
  return socialMediaPage_;
}

void SettingsWindow::ShowStoredAccountRead() {
  if (streamingPage_ == nullptr || !session_) return;
  if (session_->StoredAccountReading()) {
    streamingPage_->WaitForStoredAccount();
  } else if (const web::ChannelListRead* found = session_->StoredAccountFound()) {
    streamingPage_->TakeStoredAccountRead(*found);
  } else if (streamingPage_->WaitsForStoredAccount()) {
    streamingPage_->StoredAccountReadDropped();
  }
}

void SettingsWindow::StopStoredAccountRead() {
  // A channel read the user did not start holds up nothing: it is dropped,
  // and the account stays as the camera holds it.
  if (session_ && session_->StopStoredAccountRead()) ShowStoredAccountRead();
}

void SettingsWindow::HookUp() {
  CameraSession* const session = session_.get();
  if (session == nullptr) return;
  const std::uint64_t number = sessionNumber_;
  CameraConnection& camera = session->Connection();
  camera.Settings().owner = this;
  for (SettingsPage* page : Pages()) page->AttachModel(&camera.Settings(), this);
  if (summary_) summary_->SetSession(session);
  initialising_ = true;
  // The streaming account's channels, when the camera holds one. The user
  // did not ask for that read: the window stays usable while it runs, and
  // only the streaming page's own controls wait for it.
  session->StartStoredAccountRead();
  ShowStoredAccountRead();

  if (camera.CheckLastError()) {
    CameraErrorDialog error(this);
    error.exec();
    // The camera may have changed while the message was open; that change
    // has run its own hook-up.
    if (sessionNumber_ != number || ended_) return;
  }

  //% "Wi-Fi"
  labels_[0]->setText(qtTrId("nav-wifi"));
  //% "Streaming Services"
  labels_[1]->setText(qtTrId("nav-streaming"));
  //% "Social Media"
  labels_[2]->setText(qtTrId("nav-social-media"));
  // The navigation items are painted boxes under these texts: a screen
  // reader announces each by its page's name, and its status line.
  for (int i = 0; i < 3; ++i) items_[i]->setAccessibleName(labels_[i]->text());
  //% "Velmora"
  setWindowTitle(qtTrId("app-name"));
  //% "Camera:"
  cameraLine_->setText(qtTrId("camera-label") + QLatin1Char(' ') +
                       QString::fromStdU16String(session->Link().Discovery().ProductName()));
  SelectPage(0);
  RefreshStatus();
  //% "&Transfer to camera"
  save_->setText(qtTrId("transfer-to-camera"));
  PlaceSaveButton();
  initialising_ = false;
  items_[0]->setFocus();
}

void SettingsWindow::SelectPage(int index) {
  if (index < 0 || index >= 3 || items_[index]->State() != NavigationItem::kNotCurrent) return;
  // No page switch while a page's job runs (the hook-up selects the first
  // page itself, also while the streaming page reads the account).
  if (busy_ && !initialising_) return;
  for (int i = 0; i < 3; ++i) {
    items_[i]->SetState(i == index ? NavigationItem::kCurrent : NavigationItem::kNotCurrent);
    items_[i]->setFocusPolicy(i == index ? Qt::StrongFocus : Qt::ClickFocus);
  }
  currentPage_ = index;
  MakePage(index);
  for (int i = 0; i < 3; ++i) {
    if (SettingsPage* page = Page(i)) page->PageWidget()->setVisible(i == index);
  }
  if (SettingsPage* page = Page(index)) page->OnShown();
  UpdateLabelColors();
  items_[index]->setFocus();
}

void SettingsWindow::RepaintNavigationLabels() { UpdateLabelColors(); }

void SettingsWindow::RefreshStatus() {
  CameraSettings* settings = Settings();
  if (settings == nullptr) return;
  if (initialising_) {
    save_->setEnabled(false);
  } else if (!busy_) {
    save_->setEnabled(!session_->Connection().Unchanged());
  }
  for (int i = 0; i < 3; ++i) {
    UpdateStatusLine(i);
    items_[i]->setToolTip(WholeNavigationTexts(*labels_[i], *statusLines_[i]));
  }
  UpdateLabelColors();
}

void SettingsWindow::UpdateStatusLine(int index) {
  const CameraSettings* settings = Settings();
  if (settings == nullptr) return;
  QString text;
  Picture png = Picture::None;
  switch (index) {
    case 0:
    case 1: {
      const bool complete =
          index == 0 ? IsSetupComplete(*settings) : IsStreamingComplete(*settings);
      text = complete ? qtTrId("ok") : qtTrId("setup-incomplete");
      png = complete ? Picture::SettingSet : Picture::SettingMissing;
      break;
    }
    default: {
      // From the model, as the summary's rows are.
      const bool on = IsPostingOn(*settings);
      text = (on ? qtTrId("on") : qtTrId("off")) + QLatin1Char(' ') + qtTrId("optional");
      png = on ? Picture::SettingSet : Picture::BlankStatus;
      // Without the icon the line moves left into its place.
      statusLines_[2]->setGeometry(on ? 52 : 38, 201, 158, 16);
      break;
    }
  }
  statusLines_[index]->setText(text);
  items_[index]->setAccessibleDescription(text);
  statusIcons_[index]->setAccessibleName(text);
  if (statusPng_[index] != png) {
    statusPng_[index] = png;
    statusIcons_[index]->SetImageBytes(PngResourceData(png));
  }
}

void SettingsWindow::UpdateLabelColors() {
  //% "OK"
  const QString ok = qtTrId("ok");
  for (int i = 0; i < 3; ++i) {
    const bool active = items_[i]->State() == NavigationItem::kCurrent || items_[i]->Hovered();
    SetTextColor(labels_[i], active ? Qt::white : Qt::black);
    const QString text = statusLines_[i]->text();
    // On the blue every status line is white: the icon and the words carry
    // whether the page is complete.
    QColor color = active ? kStatusActive : kStatusIdle;
    if (!active && i < 2 && text != ok) color = kIncomplete;
    SetTextColor(statusLines_[i], color);
  }
}

QString SettingsWindow::StatusText(int index) const { return statusLines_[index]->text(); }

bool SettingsWindow::SettingsComplete() const {
  const CameraSettings* settings = Settings();
  return settings != nullptr && IsSetupComplete(*settings) && IsStreamingComplete(*settings);
}

void SettingsWindow::EnterBusy() {
  // Window thread only: the pages enter the busy state before they start a
  // worker, so Save and page switching see it at once.
  busy_ = true;
  ApplyBusyState(true);
}

void SettingsWindow::LeaveBusy() {
  busy_ = false;
  ApplyBusyState(false);
  RefreshStatus();
}

void SettingsWindow::ApplyBusyState(bool busy) {
  if (busy) {
    save_->setEnabled(false);
    setCursor(Qt::WaitCursor);
  } else {
    unsetCursor();
  }
  if (SettingsPage* page = Page(currentPage_)) page->SetControlsEnabled(!busy);
  for (NavigationItem* item : items_) item->SetItemEnabled(!busy);
  UpdateLabelColors();
}

void SettingsWindow::OnSave() {
  // The busy state itself, not only the button: a job that runs must not
  // meet a transfer.
  if (busy_ || !save_->isEnabled() || !session_) return;
  StopStoredAccountRead();
  Summary().SetMode(SummaryMode::Save);
  Summary().exec();
  if (CameraSwappedAtTransfer()) return;
  // Save follows the model: disabled after a completed transfer (the model
  // is the camera's again), still enabled after a failed one, so that
  // "Please perform the transfer again." is one click away.
  RefreshStatus();
}

void SettingsWindow::OnExit() {
  StopStoredAccountRead();
  if (!session_) {
    ended_ = true;
    QDialog::done(QDialog::Rejected);
    return;
  }
  if (session_->Connection().Unchanged()) {
    if (SettingsComplete()) {
      ended_ = true;
      QDialog::done(QDialog::Rejected);
      return;
    }
    Summary().SetMode(SummaryMode::LeaveIncomplete);
  } else {
    Summary().SetMode(SummaryMode::LeaveUnsaved);
  }
  const int answer = Summary().exec();
  if (CameraSwappedAtTransfer() || answer != QDialog::Accepted) return;
  // A failed transfer keeps the window open with the edits: the user was
  // just told to transfer again.
  if (Summary().LastTransfer() == SummaryDialog::Transfer::Failed) {
    RefreshStatus();
    return;
  }
  ended_ = true;
  QDialog::done(QDialog::Rejected);
}

void SettingsWindow::reject() {
  if (busy_) return;
  OnExit();
}

void SettingsWindow::OnCameraChanged(CameraDisconnectedDialog::Reason reason) {
  if (ended_ || !session_) return;
  // Jobs of the previous camera are cancelled; their late results are
  // dropped, and what showed its accounts is cleared.
  for (SettingsPage* page : Pages()) page->ForgetCamera();
  OpenDialogList::CloseAll();
  const bool dialogOpen = connection_ && connection_->isVisible();
  // Another camera beside the one found, while the connection dialog is
  // open, is what the dialog shows next; anything else is told.
  if (!dialogOpen || reason == CameraDisconnectedDialog::Reason::Disconnected) {
    CameraDisconnectedDialog notice(this, reason);
    notice.exec();
    if (ended_ || !session_) return;
  }
  if (connection_ && connection_->isVisible()) {
    // The connection dialog is open (the start sequence runs it): it
    // forgets the camera it found and looks again.
    connection_->Rescan();
    return;
  }
  // Nothing goes on with the camera that was found.
  session_->ForgetCameras();
  hide();
  for (SettingsPage* page : Pages()) page->DetachModel();
  // A job still running was abandoned above and its report is dropped: the
  // busy state it began ends here.
  busy_ = false;
  ApplyBusyState(false);
  if (summary_) summary_->SetSession(nullptr);
  connection_.reset();
  session_.reset();
  const StartOutcome start =
      RunStartSequence(session_, connection_, factory_, [this](CameraSession&) { WatchSession(); });
  if (start == StartOutcome::End) {
    ended_ = true;
    QDialog::done(QDialog::Rejected);
    return;
  }
  for (NavigationItem* item : items_) item->SetState(NavigationItem::kNotCurrent);
  save_->setEnabled(true);
  if (socialMediaPage_ != nullptr) socialMediaPage_->ClearRefreshed();
  show();
  HookUp();
}

bool SettingsWindow::CameraSwappedAtTransfer() const {
  return summary_ && summary_->LastTransfer() == SummaryDialog::Transfer::CameraChanged;
}

void SettingsWindow::CloseApp() {
  OpenDialogList::CloseAll();
  if (connection_ && connection_->isVisible()) connection_->reject();
  ended_ = true;
  QDialog::done(QDialog::Accepted);
}

void SettingsWindow::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setPen(kPageFrame);
  painter.setBrush(Qt::NoBrush);
  // One-pixel frames round the page area and the navigation column.
  painter.drawRect(QRect(222, 58, 1063 - 222, 582 - 58));
  painter.drawRect(QRect(22, 58, 211 - 22, 582 - 58));
  painter.fillRect(QRect(23, 225, 211 - 23, 582 - 225), kColumnFill);
  if (exitWhenReady_ && !readyReported_) {
    readyReported_ = true;
    QTimer::singleShot(0, this, [this] {
      ended_ = true;
      QDialog::done(QDialog::Accepted);
    });
  }
}

}  // namespace velmora
