// velmora-bench-floor [--exit-when-ready] [--text]: the floor of the
// benchmark, a bare Qt Widgets window of the settings window's size and
// nothing else. With --exit-when-ready it ends as soon as the window has been
// painted once, as the program does with the same option. With --text it
// shows one line of text, which shows what drawing any text at all costs
// (the font database is loaded on first use).
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstring>

#include "first_paint_window.h"

int main(int argc, char** argv) {
  bool exitWhenReady = false;
  bool text = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--exit-when-ready") == 0) exitWhenReady = true;
    if (std::strcmp(argv[i], "--text") == 0) text = true;
  }
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  FirstPaintWindow window(exitWhenReady);
  window.setWindowTitle(QStringLiteral("floor"));
  window.setFixedSize(1092, 652);
  if (text) {
    auto* label = new QLabel(QStringLiteral("Velmora"), &window);
    label->move(22, 19);
  }
  window.show();
  return application.exec();
}
