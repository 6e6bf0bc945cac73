// The measurement both sign-in benchmark programs share: a main window is
// shown, the process's resident memory is read once it has settled
// ("before"), a dialog showing a web page is opened and timed until the page
// has loaded, the memory is read while it is open ("during"), the dialog is
// closed and destroyed, and the memory is read again once the process has
// settled ("after"). The figures go to standard output, one "name value"
// line each, for velmora-bench.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <time.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace bench {

// The resident set size of this process now, in KiB.
inline long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return -1;
}

// `open` makes the dialog (not yet shown) and calls its argument once the
// page has loaded. With `atStart` the dialog opens as soon as the event loop
// runs, and the time is counted from the process's start (given by the
// caller in `startNs`, CLOCK_MONOTONIC): what a program that shows such a
// dialog costs from nothing. Returns the program's exit status.
inline long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

inline int MeasureSignIn(
    QApplication& application,
    const std::function<QDialog*(QWidget* parent, std::function<void()> loaded)>& open,
    bool atStart = false, long long startNs = 0) {
  QWidget window;
  window.setWindowTitle(QStringLiteral("main window"));
  window.setFixedSize(1092, 652);
  window.show();
  long before = 0, during = 0;
  long long openedNs = 0;
  QDialog* dialog = nullptr;
  bool timed = false;
  const auto finish = [&] {
    during = std::max(during, ResidentKb());
    dialog->done(QDialog::Accepted);
    delete dialog;
    dialog = nullptr;
    // The process settles: late deletions, the page's processes ending.
    QTimer::singleShot(5000, &application, [&] {
      std::printf("before_kb %ld\nduring_kb %ld\nafter_kb %ld\n", before, during, ResidentKb());
      std::fflush(stdout);
      application.quit();
    });
  };
  QTimer::singleShot(atStart ? 0 : 1500, &application, [&] {
    before = ResidentKb();
    openedNs = atStart && startNs > 0 ? startNs : MonotonicNs();
    dialog = open(&window, [&] {
      if (timed) return;
      timed = true;
      std::printf("open_ms %.1f\n", static_cast<double>(MonotonicNs() - openedNs) / 1e6);
      std::fflush(stdout);
      during = ResidentKb();
      // Open a little longer, as a user reads the page.
      QTimer::singleShot(1000, &application, finish);
    });
    dialog->setModal(true);
    dialog->show();
  });
  // A page that never loads ends the measurement with a failure.
  QTimer::singleShot(60000, &application, [&] {
    if (!timed) {
      std::fprintf(stderr, "the page did not load\n");
      application.exit(1);
    }
  });
  return application.exec();
}

}  // namespace bench
