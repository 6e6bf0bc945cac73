// Driving modal dialogs from a test: the test arranges what to do with the
// next modal dialog of a given class before it starts the code that opens it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velmora::testing {

// Once a modal dialog of class T is the active modal widget, calls `act`
// with it (from the dialog's own event loop). Gives up with a test failure
// after about ten seconds, closing whatever modal dialog is open then.
template <class T>
void OnModal(std::function<void(T*)> act, const char* what = "dialog") {
  auto* timer = new QTimer;
  auto ticks = std::make_shared<int>(0);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act, ticks, what] {
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(dialog);
      return;
    }
    if (++*ticks > 1000) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no modal " << what << " appeared";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
    }
  });
  timer->start();
}

}  // namespace velmora::testing
