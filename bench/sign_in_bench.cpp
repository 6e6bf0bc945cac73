// velmora-bench-signin URL FOLDER: the program's sign-in dialog (its browser
// loader, engine module and shared OpenGL context made on first use) opened
// on URL from a program started as velmora starts, with the browser's
// profile in FOLDER; prints the first-open time and the memory before,
// during and after (see sign_in_measure.h).
#include <QApplication>
#include <QUrl>

#include "browser/browser_loader.h"
#include "browser/browser_view.h"
#include "browser/sign_in_dialog.h"
#include "sign_in_measure.h"
#include "ui/app_strings.h"
#include "ui/resources.h"

namespace {

class BenchDialog : public velmora::SignInDialog {
 public:
  BenchDialog(QString url, std::function<void()> loaded, QWidget* parent)
      : SignInDialog(400, QStringLiteral("Sign in"), parent),
        url_(std::move(url)),
        loaded_(std::move(loaded)) {}

 protected:
  // The page's own host: like the program's dialogs, the view goes only to
  // https on the hosts it names.
  QStringList SignInHosts() const override { return {QUrl(url_).host()}; }
  void OnInitBrowser() override { Browser()->Navigate2(url_); }
  void OnDocumentComplete(const QString& /*url*/) override { loaded_(); }

 private:
  QString url_;
  std::function<void()> loaded_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velmora-bench-signin URL FOLDER\n");
    return 2;
  }
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  velmora::EnableBrowserEngine();  // as the program does
  velmora::InitAppResources();
  velmora::LoadAppStrings(1033);
  velmora::SetBrowserStorageFolder(argv[2]);
  const QString url = QString::fromLocal8Bit(argv[1]);
  return bench::MeasureSignIn(application, [&](QWidget* parent, std::function<void()> loaded) {
    return new BenchDialog(url, std::move(loaded), parent);
  });
}
