// velmora-gallery NAME: shows one dialog of the program, set up the way the
// program sets up its windows (language from the environment, string table,
// shared fonts, application icon). Once the dialog has been drawn it prints
// one line to standard output:
//   window 0x<native window id> <x> <y> <width> <height>
// which scripts/screenshots uses to capture it. When the dialog is closed
// the tool prints "result <n>" and exits with 0.
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_strings.h"
#include "app/dialogs/about_dlg.h"
#include "app/dialogs/dlg_cmf_save.h"
#include "app/dialogs/dlg_dev_notice.h"
#include "app/dialogs/dlg_license.h"
#include "app/dialogs/dlg_rmacc.h"
#include "app/language.h"
#include "app/resources.h"
#include "app/ui_fonts.h"

namespace {

using velmora::AppStrings;

struct Entry {
  const char* name;
  const char* description;
  std::function<std::unique_ptr<QDialog>()> make;
};

std::vector<Entry> Entries() {
  return {
      {"save", "transfer result after a successful transfer",
       [] {
         const AppStrings& s = AppStrings::Get();
         return std::make_unique<velmora::DLGCMFSave>(s.Text(102), s.Text(179), s.Text(178));
       }},
      {"save-failed", "transfer result after a failed transfer",
       [] {
         const AppStrings& s = AppStrings::Get();
         return std::make_unique<velmora::DLGCMFSave>(s.Text(102), s.Text(180), s.Text(181));
       }},
      {"disconnected", "camera disconnected", [] { return std::make_unique<velmora::DLG_DEVDC>(); }},
      {"camera-error", "the camera's last streaming attempt failed",
       [] {
         // The code text the camera link reports.
         velmora::SetLastErrorText(QStringLiteral("a"));
         return std::make_unique<velmora::DLG_DEVERR>();
       }},
      {"remove-account", "confirm the removal of an account",
       [] { return std::make_unique<velmora::DLG_RMACC>(); }},
      {"about", "About box", [] { return std::make_unique<velmora::CAboutDlg>(); }},
      {"license", "licence notices", [] { return std::make_unique<velmora::DlgLicense>(); }},
  };
}

void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: velmora-gallery NAME\nNAME is one of:\n");
  for (const Entry& e : Entries()) std::fprintf(out, "  %-16s %s\n", e.name, e.description);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("velmora-gallery"));

  const QStringList args = QApplication::arguments().mid(1);
  if (args.size() != 1 || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
    PrintUsage(args.size() == 1 ? stdout : stderr);
    return args.size() == 1 ? 0 : 2;
  }

  // The program's own start-up pieces.
  const std::uint16_t language = velmora::ChooseUiLanguage(velmora::ProcessEnvironment());
  velmora::SetUILanguage(language);
  velmora::LoadAppStrings(language);
  velmora::CreateUiFonts(velmora::ScreenDpiY());
  const QIcon icon = velmora::AppIcon();
  if (!icon.isNull()) QApplication::setWindowIcon(icon);

  std::unique_ptr<QDialog> dialog;
  for (const Entry& e : Entries()) {
    if (args[0] == QLatin1String(e.name)) dialog = e.make();
  }
  if (!dialog) {
    std::fprintf(stderr, "velmora-gallery: unknown dialog \"%s\"\n", args[0].toLocal8Bit().constData());
    PrintUsage(stderr);
    return 2;
  }

  // Report the window once it has been laid out and painted.
  QTimer::singleShot(500, dialog.get(), [&dialog] {
    const QRect frame = dialog->geometry();
    std::printf("window 0x%llx %d %d %d %d\n", static_cast<unsigned long long>(dialog->winId()), frame.x(),
                frame.y(), frame.width(), frame.height());
    std::fflush(stdout);
  });
  const int result = dialog->exec();
  std::printf("result %d\n", result);
  return 0;
}
