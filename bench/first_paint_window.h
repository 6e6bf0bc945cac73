// The top-level window of the benchmark's reference programs: with
// `exitWhenReady` the program ends as soon as the window has been painted
// once, which is where the benchmark stops the start-up clock.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

class FirstPaintWindow : public QWidget {
 public:
  explicit FirstPaintWindow(bool exitWhenReady) : exitWhenReady_(exitWhenReady) {}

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
