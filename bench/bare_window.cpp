// velmora-bench-floor [--exit-when-ready]: the floor of the benchmark, a bare
// Qt Widgets window of the settings window's size and nothing else. With
// --exit-when-ready it ends as soon as the window has been painted once, as
// the program does with the same option.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

class Window : public QWidget {
 public:
  explicit Window(bool exitWhenReady) : exitWhenReady_(exitWhenReady) {}

 protected:
  bool event(QEvent* event) override {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && exitWhenReady_ && !scheduled_) {
      scheduled_ = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return handled;
  }

 private:
  bool exitWhenReady_;
  bool scheduled_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const bool exitWhenReady = argc > 1 && std::strcmp(argv[1], "--exit-when-ready") == 0;
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  Window window(exitWhenReady);
  window.setWindowTitle(QStringLiteral("floor"));
  window.setFixedSize(1092, 652);
  window.show();
  return application.exec();
}
