// What the journeys through the settings window share: steps that wait for
// their moment from whatever event loop runs (the window's own, or a modal
// dialog's), and key presses sent to the control that has the keyboard, as
// a person's are.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/settings_window.h"

namespace velmora::testing {

// Ends the settings window and its event loop, whatever is open.
inline void EndWindow(SettingsWindow& window) {
  QTimer::singleShot(0, &window, [&window] { window.CloseApp(); });
}

// Runs steps in order: each waits (polled every 10 ms) until `ready` holds,
// then `act` runs from a fresh event of the loop running at that moment, so
// an action that opens a modal dialog does not hold up the steps after it.
// A step that never comes within 30 s fails the test and ends every window.
class Journey {
 public:
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
  };

  explicit Journey(std::vector<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  ~Journey() { timer_.stop(); }

  bool Finished() const { return next_ == steps_.size(); }
  std::string Waiting() const { return Finished() ? "" : steps_[next_].what; }

 private:
  void Poll() {
    if (Finished() || acting_) return;
    if (++ticks_ > 3000) {
      QWidget* open = QApplication::activeModalWidget();
      std::string shown = open != nullptr ? open->metaObject()->className() : "no modal dialog";
      if (auto* connection = qobject_cast<ConnectionDialog*>(open)) {
        shown += ": " + connection->StatusText().toStdString();
      }
      ADD_FAILURE() << "step never came: " << steps_[next_].what << " (" << shown << ")";
      timer_.stop();
      if (open != nullptr) open->close();
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<SettingsWindow*>(top)) EndWindow(*window);
      }
      return;
    }
    const Step& step = steps_[next_];
    if (!step.ready()) return;
    ticks_ = 0;
    acting_ = true;
    QTimer::singleShot(0, [this, act = step.act] {
      ++next_;
      acting_ = false;
      if (act) act();
    });
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int ticks_ = 0;
  bool acting_ = false;
  QTimer timer_;
};

template <class T>
T* Modal() {
  return qobject_cast<T*>(QApplication::activeModalWidget());
}

// The control that has the keyboard. When a dialog closes, the window
// manager gives the keyboard back to the window underneath; the offscreen
// platform has none to do it, so this does.
inline QWidget* Focused() {
  if (QApplication::focusWidget() == nullptr) {
    QWidget* shown = QApplication::activeModalWidget();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (shown == nullptr && top->isVisible() && qobject_cast<SettingsWindow*>(top)) shown = top;
    }
    if (shown != nullptr) {
      shown->activateWindow();
      (void)QTest::qWaitForWindowActive(shown);
    }
  }
  return QApplication::focusWidget();
}

inline void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = Focused();
  ASSERT_NE(target, nullptr) << "no control has the keyboard";
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Tab until `control` has the focus (at most once round a window's
// controls); false when Tab never reaches it.
inline bool TabTo(const QWidget* control) {
  for (int i = 0; i < 40 && Focused() != control; ++i) {
    Press(Qt::Key_Tab);
    if (::testing::Test::HasFatalFailure()) return false;
  }
  return Focused() == control;
}

}  // namespace velmora::testing
