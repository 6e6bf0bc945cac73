// velmora-bench-signin-floor URL FOLDER [START_NS]: the reference of the
// sign-in benchmark, a plain Qt WebEngine program that opens, as it starts,
// a dialog of the sign-in dialogs' size holding a web view that loads URL
// (its profile in FOLDER). Its open time counts from START_NS
// (CLOCK_MONOTONIC, the time the benchmark started it), so that it includes
// loading the engine as the program's first sign-in does; prints the same
// figures as velmora-bench-signin (see sign_in_measure.h), "before" being
// the memory of the started process.
#include <QApplication>
#include <QDialog>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdlib>

#include "sign_in_measure.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: velmora-bench-signin-floor URL FOLDER [START_NS]\n");
    return 2;
  }
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  auto* profile = new QWebEngineProfile(QStringLiteral("Floor"), &application);
  profile->setPersistentStoragePath(QString::fromLocal8Bit(argv[2]));
  const QUrl url(QString::fromLocal8Bit(argv[1]));
  return bench::MeasureSignIn(
      application,
      [&](QWidget* parent, std::function<void()> loaded) {
        auto* dialog = new QDialog(parent);
        dialog->resize(1092, 652);
        auto* layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new QWebEngineView(dialog);
        view->setPage(new QWebEnginePage(profile, view));
        layout->addWidget(view);
        QObject::connect(view, &QWebEngineView::loadFinished, dialog, [loaded](bool) { loaded(); });
        view->load(url);
        return dialog;
      },
      true, argc == 4 ? std::atoll(argv[3]) : 0);
}
