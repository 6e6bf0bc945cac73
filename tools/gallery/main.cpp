// velmora-gallery NAME: shows one dialog of the program, set up the way the
// program sets up its windows (language from the environment, string table,
// shared fonts, application icon). The connection dialogs run against the
// virtual camera, whose state files live in a temporary folder. Once the dialog has been drawn it
// prints one line to standard output:
//   window 0x<native window id> <x> <y> <width> <height>
// which scripts/screenshots uses to capture it. When the dialog is closed
// the tool prints "result <n>" and exits with 0.
// VELMORA_GALLERY_PALETTE=dark shows the dialog as on a desktop with a dark
// theme (the Fusion style with light-on-dark colours); QT_SCALE_FACTOR=2 as
// on a 200 % display.
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPalette>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/camera_session.h"
#include "app/connection_dialog.h"
#include "app/settings_window.h"
#include "app/summary_dialog.h"
#include "browser/browser_loader.h"
#include "browser/facebook_sign_in_dialog.h"
#include "browser/streaming_sign_in_dialog.h"
#include "browser/twitter_sign_in_dialog.h"
#include "core/wlan_scanner.h"
#include "pages/network_list.h"
#include "pages/social_media_page.h"
#include "pages/streaming_page.h"
#include "ui/app_strings.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/camera_notice_dialogs.h"
#include "ui/dialogs/license_dialog.h"
#include "ui/dialogs/remove_account_dialog.h"
#include "ui/dialogs/transfer_result_dialog.h"
#include "ui/language.h"
#include "ui/resources.h"
#include "ui/service_config.h"
#include "ui/ui_fonts.h"
#include "web/service_endpoints.h"
#include "web/streaming_service.h"

#include "support/dark_palette.h"

namespace {

using velmora::AppStrings;

// Folder of the virtual cameras' state files; lives for the whole run.
QString stateFolder;

// The connection dialog over `cameras` virtual cameras, scanned and read the
// way the start sequence does before it shows the dialog.
std::unique_ptr<QDialog> Connection(int cameras, const std::string& faults = {}) {
  std::vector<std::string> files;
  for (int i = 0; i < cameras; ++i) {
    files.push_back((stateFolder + QStringLiteral("/camera%1.state").arg(i)).toStdString());
  }
  auto dialog =
      std::make_unique<velmora::ConnectionDialog>(std::make_unique<velmora::CameraSession>(
          velmora::MakeVirtualCameraPorts(files, faults), true));
  if (dialog->Session().Scan() == 1) dialog->Session().ReadRecords();
  dialog->UpdateTexts();
  return dialog;
}

// A fixed set of nearby networks for the network list.
class FixedScanner : public velmora::WlanScanner {
 public:
  velmora::WlanScanResult Scan() override {
    return {true,
            {},
            {{"Home", velmora::kWlanSecurityWpa},
             {"Cafe Lumen", velmora::kWlanSecurityNone},
             {"office-5G", velmora::kWlanSecurityWpa},
             {"Guest", velmora::kWlanSecurityNone},
             {"Old router", velmora::kWlanSecurityWep}}};
  }
};

// A scanner that finds no NetworkManager to ask.
class NoNetworkManager : public velmora::WlanScanner {
 public:
  velmora::WlanScanResult Scan() override {
    return {false, "NetworkManager is not running", {}, velmora::WlanScanProblem::NoNetworkManager};
  }
};

// The networks nearby with some this computer has saved, one of them out of
// range.
class SavedNetworksScanner : public FixedScanner {
 public:
  velmora::SavedWifiList SavedNetworks() override {
    return {true,
            {},
            velmora::SavedWifiProblem::None,
            {{"Home", velmora::kWlanSecurityWpa, true, false},
             {"Cafe Lumen", velmora::kWlanSecurityNone, true, false},
             {"Studio Harbour", velmora::kWlanSecurityWpa, true, false}}};
  }
};

std::unique_ptr<QDialog> NetworkListShot() {
  static FixedScanner scanner;
  auto dialog = std::make_unique<velmora::NetworkList>();
  dialog->SetScanner(&scanner);
  dialog->preselectSsid = QStringLiteral("Home");
  return dialog;
}

// The settings window over one virtual camera, started the way the program
// starts it (the welcome step skipped).
std::unique_ptr<QDialog> MainWindow() {
  const std::string file = (stateFolder + QStringLiteral("/camera0.state")).toStdString();
  auto window = std::make_unique<velmora::SettingsWindow>([file] {
    return std::make_unique<velmora::CameraSession>(velmora::MakeVirtualCameraPorts({file}), false);
  });
  static FixedScanner scanner;
  window->SetWlanScanner(&scanner);
  if (!window->Initialize()) return nullptr;
  return window;
}

// The 2 x 2 picture the local web service gives for every account.
QByteArray ServicePicture() {
  QImage image(2, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y) {
    image.setPixelColor(0, y, QColor(255, 0, 0));
    image.setPixelColor(1, y, QColor(0, 255, 0));
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// The settings window on the social-media page with both accounts connected,
// as the local web service's sign-ins leave them (names and pictures).
std::unique_ptr<QDialog> SocialMedia() {
  auto dialog = MainWindow();
  auto* window = static_cast<velmora::SettingsWindow*>(dialog.get());
  if (window == nullptr || window->Settings() == nullptr) return nullptr;
  velmora::CameraSettings& m = *window->Settings();
  m.twitterOn = true;
  m.twitterToken = u"token";
  m.twitterTokenSecret = u"secret";
  m.twitterScreenName = u"velmora_demo";
  m.facebookOn = true;
  m.facebookToken = u"token";
  m.facebookUserName = u"Zo\u00eb \"Zed\" Demo";
  m.postMessage = u"We are live from the harbour!";
  velmora::SocialMediaPage* page = window->SocialMediaSettingsPage();
  page->Twitter()->SetProfileShown(QStringLiteral("Ren\u00e9e \"Rae\" Demo"), ServicePicture());
  page->Facebook()->SetPictureShown(ServicePicture());
  // Shown as refreshed: no account is read from the network.
  page->Refresh();
  window->SelectPage(2);
  window->RefreshStatus();
  return dialog;
}

// A sign-in dialog against the local web service named by the services
// file in VELMORA_GALLERY_SERVICES (scripts/screenshots starts it).
std::unique_ptr<QDialog> SignIn(bool twitter) {
  const QByteArray file = qgetenv("VELMORA_GALLERY_SERVICES");
  if (file.isEmpty()) {
    std::fprintf(stderr, "velmora-gallery: VELMORA_GALLERY_SERVICES names no services file\n");
    return nullptr;
  }
  std::string error;
  const auto endpoints = velmora::web::LoadServiceEndpoints(file.toStdString(), error);
  if (!endpoints) {
    std::fprintf(stderr, "velmora-gallery: %s\n", error.c_str());
    return nullptr;
  }
  if (!twitter) {
    auto dialog = std::make_unique<velmora::FacebookSignInDialog>();
    dialog->SetServiceEndpoints(*endpoints);
    return dialog;
  }
  auto dialog = std::make_unique<velmora::TwitterSignInDialog>();
  dialog->SetServiceEndpoints(*endpoints);
  // The request token makes the authorisation URL the dialog opens.
  dialog->RequestToken(nullptr);
  QElapsedTimer clock;
  clock.start();
  while (dialog->IsJobRunning() && clock.elapsed() < 30000) QApplication::processEvents();
  if (dialog->SignIn().authorizationUrl.empty()) {
    std::fprintf(stderr, "velmora-gallery: no request token from the local service\n");
    return nullptr;
  }
  return dialog;
}

// The settings window on the streaming page, signed in as after a sign-in
// whose channel list brought three channels (the second the default).
std::unique_ptr<QDialog> StreamingPageShot() {
  auto window = MainWindow();
  if (!window) return nullptr;
  auto* main = static_cast<velmora::SettingsWindow*>(window.get());
  velmora::CameraSettings& m = *main->Settings();
  m.ustreamAccessToken = u"token";
  m.ustreamMacKey = u"key";
  m.channels = {{4711, u"Harbour Live", u"http://ustre.am/abc", u"harbourstudio", u"", false},
                {4712, u"Harbour Rehearsals", u"http://ustre.am/def", u"harbourstudio", u"", true},
                {4713, u"Harbour Q&A", u"http://ustre.am/ghi", u"harbourstudio", u"", false}};
  main->SelectPage(1);
  velmora::web::ChannelListRead read;
  read.answer = velmora::web::AccountAnswer::Accepted;
  read.channels = m.channels;
  read.ownerName = u"harbourstudio";
  main->StreamingSettingsPage()->ApplyAccount(std::move(read));
  return window;
}

// The connection object behind the summaries; lives for the whole run.
std::unique_ptr<velmora::CameraSession> summaryCamera;

// The summary in `mode` over the virtual camera's settings, after the edits
// a user would have made before getting there.
std::unique_ptr<QDialog> Summary(velmora::SummaryMode mode) {
  const std::string file = (stateFolder + QStringLiteral("/camera0.state")).toStdString();
  summaryCamera =
      std::make_unique<velmora::CameraSession>(velmora::MakeVirtualCameraPorts({file}), false);
  summaryCamera->Scan();
  summaryCamera->ReadRecords();
  velmora::CameraSettings& m = summaryCamera->Settings();
  if (mode != velmora::SummaryMode::LeaveIncomplete) {
    // Signed in everywhere, with a channel and a message.
    m.wifiSsid = u"Harbour-Studio-5G";
    m.ustreamAccessToken = u"token";
    m.ustreamUserName = u"harbourstudio";
    m.channelTitle = u"Harbour Live";
    m.twitterOn = true;
    m.twitterToken = u"token";
    m.twitterScreenName = u"harbourstudio";
    m.facebookOn = true;
    m.facebookToken = u"token";
    m.facebookUserName = u"Harbour Studio";
  }
  if (mode == velmora::SummaryMode::LeaveUnsaved)
    m.title.clear();  // recording on without a title: the warning
  auto summary = std::make_unique<velmora::SummaryDialog>();
  summary->SetMode(mode);
  summary->SetSession(summaryCamera.get());
  return summary;
}

struct Entry {
  const char* name;
  const char* description;
  std::function<std::unique_ptr<QDialog>()> make;
  int drawnAfterMs = 500;  // when the window counts as drawn
};

// The streaming service's sign-in dialog on the authorisation page of the
// services named by VELMORA_GALLERY_SERVICES (scripts/screenshots starts the
// local test services and sets it, with the browser's host mapping).
std::unique_ptr<QDialog> StreamingSignIn() {
  const QByteArray file = qgetenv("VELMORA_GALLERY_SERVICES");
  if (file.isEmpty()) {
    std::fprintf(stderr, "velmora-gallery: set VELMORA_GALLERY_SERVICES to a services file\n");
    return nullptr;
  }
  std::string error;
  auto endpoints = velmora::web::LoadServiceEndpoints(file.toStdString(), error);
  if (!endpoints) {
    std::fprintf(stderr, "velmora-gallery: %s\n", error.c_str());
    return nullptr;
  }
  velmora::UseServiceEndpoints(*endpoints);
  velmora::SetBrowserStorageFolder((stateFolder + QStringLiteral("/browser")).toStdString());
  return std::make_unique<velmora::StreamingSignInDialog>(
      [](const QString& state) {
        return QString::fromStdU16String(velmora::web::BuildAuthorizeUrl(
            velmora::ServiceEndpointsInUse(), state.toStdU16String()));
      },
      [](const QString&, const QString&) -> std::optional<velmora::MacCapture> {
        return std::nullopt;  // the page stays as it is
      });
}

std::vector<Entry> Entries() {
  return {
      {"save", "transfer result after a successful transfer",
       [] {
         return std::make_unique<velmora::TransferResultDialog>(
             qtTrId("app-name"), qtTrId("transfer-completed"), qtTrId("wifi-check-note"));
       }},
      {"save-failed", "transfer result after a failed transfer",
       [] {
         return std::make_unique<velmora::TransferResultDialog>(
             qtTrId("app-name"), qtTrId("transfer-failed"), qtTrId("transfer-again"));
       }},
      {"save-too-long", "transfer refused: a setting is longer than the camera holds",
       [] {
         return std::make_unique<velmora::TransferResultDialog>(
             qtTrId("app-name"), qtTrId("transfer-failed"),
             velmora::ReplaceMarkers(
                 qtTrId(velmora::SummaryDialog::kTooLongText),
                 {velmora::SummaryDialog::SettingName(velmora::RecordText::WifiSsid)}));
       }},
      {"disconnected", "camera disconnected",
       [] { return std::make_unique<velmora::CameraDisconnectedDialog>(); }},
      {"camera-error", "the camera's last streaming attempt failed",
       [] {
         // The code text the camera link reports.
         velmora::SetLastErrorText(QStringLiteral("a"));
         return std::make_unique<velmora::CameraErrorDialog>();
       }},
      {"remove-account", "confirm the removal of an account",
       [] { return std::make_unique<velmora::RemoveAccountDialog>(); }},
      {"about", "About box", [] { return std::make_unique<velmora::AboutDialog>(); }},
      {"license", "licence notices", [] { return std::make_unique<velmora::LicenseDialog>(); }},
      {"connection-none", "connection dialog, no camera connected", [] { return Connection(0); }},
      {"connection-one", "connection dialog, one (virtual) camera", [] { return Connection(1); }},
      {"connection-read-failed",
       "connection dialog, one camera whose social-media settings could not be read",
       [] { return Connection(1, "fail@op:5"); }},
      {"connection-several", "connection dialog, two (virtual) cameras",
       [] { return Connection(2); }},
      {"network-list", "Wi-Fi network list with five networks, the current one selected",
       [] { return NetworkListShot(); }},
      {"network-list-saved",
       "Wi-Fi network list with this computer's saved networks, one not in range",
       [] {
         static SavedNetworksScanner scanner;
         auto dialog = std::make_unique<velmora::NetworkList>();
         dialog->SetScanner(&scanner);
         dialog->preselectSsid = QStringLiteral("Home");
         return dialog;
       }},
      {"network-list-no-scan", "Wi-Fi network list when NetworkManager is not running",
       [] {
         static NoNetworkManager scanner;
         auto dialog = std::make_unique<velmora::NetworkList>();
         dialog->SetScanner(&scanner);
         return dialog;
       }},
      {"main-window", "settings window on the Wi-Fi page (one virtual camera)",
       [] { return MainWindow(); }},
      {"streaming-page", "settings window on the streaming page, signed in with channels",
       [] { return StreamingPageShot(); }},
      {"streaming-sign-in", "streaming service's sign-in page (local test services)",
       [] { return StreamingSignIn(); }, 8000},
      {"social-media", "settings window on the social-media page, both accounts connected",
       [] { return SocialMedia(); }},
      {"sign-in-twitter",
       "Twitter sign-in against the local web service (services file in "
       "VELMORA_GALLERY_SERVICES)",
       [] { return SignIn(true); }, 8000},
      {"sign-in-facebook",
       "Facebook sign-in against the local web service (services file in "
       "VELMORA_GALLERY_SERVICES)",
       [] { return SignIn(false); }, 8000},
      {"summary-save", "summary after Save", [] { return Summary(velmora::SummaryMode::Save); }},
      {"summary-exit-unsaved", "summary when leaving with unsaved changes",
       [] { return Summary(velmora::SummaryMode::LeaveUnsaved); }},
      {"summary-exit-incomplete", "summary when leaving with incomplete settings",
       [] { return Summary(velmora::SummaryMode::LeaveIncomplete); }},
  };
}

void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: velmora-gallery NAME\nNAME is one of:\n");
  for (const Entry& e : Entries()) std::fprintf(out, "  %-20s %s\n", e.name, e.description);
}

}  // namespace

int main(int argc, char** argv) {
  // Usage and names are checked before Qt starts, so that they work without
  // a display.
  const std::string name = argc == 2 ? argv[1] : std::string();
  if (argc != 2 || name == "--help" || name == "-h") {
    PrintUsage(argc == 2 ? stdout : stderr);
    return argc == 2 ? 0 : 2;
  }
  const std::vector<Entry> entries = Entries();
  const Entry* chosen = nullptr;
  for (const Entry& e : entries) {
    if (name == e.name) chosen = &e;
  }
  if (chosen == nullptr) {
    std::fprintf(stderr, "velmora-gallery: unknown dialog \"%s\"\n", name.c_str());
    PrintUsage(stderr);
    return 2;
  }

  // As in the program: the sign-in browser, loaded as a module, shares
  // OpenGL contexts.
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("velmora-gallery"));
  if (qgetenv("VELMORA_GALLERY_PALETTE") == "dark") {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(velmora::testing::DarkDesktopPalette());
  }

  // The program's own start-up pieces.
  const std::uint16_t language = velmora::ChooseUiLanguage(velmora::ProcessEnvironment());
  velmora::SetUILanguage(language);
  velmora::LoadAppStrings(language);
  velmora::CreateUiFonts(velmora::ScreenDpiY());
  const QIcon icon = velmora::AppIcon();
  if (!icon.isNull()) QApplication::setWindowIcon(icon);

  // The virtual cameras keep their state here, never in the user's folders.
  QTemporaryDir state;
  if (!state.isValid()) {
    std::fprintf(stderr, "velmora-gallery: cannot create a temporary folder\n");
    return 1;
  }
  stateFolder = state.path();

  std::unique_ptr<QDialog> dialog = chosen->make();
  if (!dialog) {
    std::fprintf(stderr, "velmora-gallery: %s could not be set up\n", chosen->name);
    return 1;
  }

  // Report the window once it has been laid out and painted.
  QTimer::singleShot(chosen->drawnAfterMs, dialog.get(), [&dialog] {
    const QRect frame = dialog->geometry();
    std::printf("window 0x%llx %d %d %d %d\n", static_cast<unsigned long long>(dialog->winId()),
                frame.x(), frame.y(), frame.width(), frame.height());
    std::fflush(stdout);
  });
  const int result = dialog->exec();
  std::printf("result %d\n", result);
  // Windows go before the application object.
  dialog.reset();
  summaryCamera.reset();
  return 0;
}
