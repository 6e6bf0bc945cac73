// Background jobs. JobRunner: results come with the completion on the
// window thread, a job counts as running until its completion is handled,
// a follow-up started from a completion always starts, and an abandoned
// job's result is dropped.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "ui/jobs.h"

namespace velmora {
namespace {

// ---- JobRunner ------------------------------------------------------------

bool RunEventsUntil(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

TEST(JobRunner, ResultArrivesWithTheCompletionOnTheWindowThread) {
  JobRunner runner;
  std::thread::id workerThread;
  int result = 0;
  QThread* deliveredOn = nullptr;
  ASSERT_TRUE(runner.Start(
      [&workerThread](const StopFlag&) {
        workerThread = std::this_thread::get_id();
        return 42;
      },
      [&](int value) {
        result = value;
        deliveredOn = QThread::currentThread();
        EXPECT_FALSE(runner.IsRunning()) << "free before the completion runs";
      }));
  EXPECT_TRUE(runner.IsRunning());
  EXPECT_FALSE(runner.Start([](const StopFlag&) { return 0; }, [](int) {})) << "one job at a time";
  ASSERT_TRUE(runner.WaitUntilIdle(std::chrono::seconds(10)));
  EXPECT_EQ(result, 42);
  EXPECT_EQ(deliveredOn, QThread::currentThread());
  EXPECT_NE(workerThread, std::this_thread::get_id());
}

TEST(JobRunner, RunningUntilTheCompletionIsDelivered) {
  JobRunner runner;
  std::atomic<bool> workDone{false};
  bool delivered = false;
  ASSERT_TRUE(runner.Start(
      [&workDone](const StopFlag&) {
        workDone = true;
        return 1;
      },
      [&delivered](int) { delivered = true; }));
  // The worker has ended, but nothing was delivered yet: still running, so
  // no other job can slip in between.
  while (!workDone.load()) std::this_thread::yield();
  JoinAbandonedJobs(false);
  EXPECT_TRUE(runner.IsRunning());
  EXPECT_FALSE(delivered);
  ASSERT_TRUE(RunEventsUntil([&] { return delivered; }));
  EXPECT_FALSE(runner.IsRunning());
}

// The follow-up race: each completion starts the next job on the same
// runner straight away. Every start must succeed and the chain must end,
// however the worker and the window thread interleave.
TEST(JobRunner, FollowUpStartedFromACompletionAlwaysStarts) {
  JobRunner runner;
  constexpr int kRounds = 2000;
  int completed = 0;
  int refused = 0;
  std::function<void(int)> next = [&](int value) {
    EXPECT_EQ(value, completed);
    ++completed;
    if (completed < kRounds) {
      if (!runner.Start([round = completed](const StopFlag&) { return round; }, next)) ++refused;
    }
  };
  ASSERT_TRUE(runner.Start([](const StopFlag&) { return 0; }, next));
  ASSERT_TRUE(RunEventsUntil([&] { return completed == kRounds || refused > 0; }, 120000));
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(completed, kRounds);
  EXPECT_FALSE(runner.IsRunning());
}

TEST(JobRunner, AbandonedJobStopsAndItsResultIsDropped) {
  JobRunner runner;
  std::atomic<bool> sawStop{false};
  bool lateResult = false;
  ASSERT_TRUE(runner.Start(
      [&sawStop](const StopFlag& stop) {
        while (!StopRequested(stop)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawStop = true;
        return 1;
      },
      [&lateResult](int) { lateResult = true; }));
  runner.Abandon();
  EXPECT_FALSE(runner.IsRunning()) << "free at once, without waiting for the worker";
  // A new job on the same runner is not confused with the old one.
  int fresh = 0;
  ASSERT_TRUE(runner.Start([](const StopFlag&) { return 7; }, [&fresh](int v) { fresh = v; }));
  JoinAbandonedJobs(true);
  EXPECT_TRUE(sawStop.load());
  ASSERT_TRUE(RunEventsUntil([&] { return fresh == 7; }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(lateResult);
}

TEST(JobRunner, ResultOfADestroyedRunnersJobIsDropped) {
  auto released = std::make_shared<std::atomic<bool>>(false);
  bool delivered = false;
  {
    JobRunner runner;
    ASSERT_TRUE(runner.Start(
        [released](const StopFlag&) {
          while (!released->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return 1;
        },
        [&delivered](int) { delivered = true; }));
  }
  // The runner is gone; the worker finishes afterwards and posts nothing.
  released->store(true);
  JoinAbandonedJobs(true);
  QCoreApplication::processEvents();
  EXPECT_FALSE(delivered);
}

// Abandoning from the window thread while workers finish and post: repeated
// without sleeps, so that ThreadSanitizer sees every interleaving it can.
TEST(JobRunner, AbandonWhileCompletionsArePosted) {
  JobRunner runner;
  int delivered = 0;
  for (int round = 0; round < 500; ++round) {
    ASSERT_TRUE(runner.Start([round](const StopFlag&) { return round; },
                             [&delivered](int) { ++delivered; }));
    if (round % 2 == 0) {
      runner.Abandon();
    } else {
      ASSERT_TRUE(runner.WaitUntilIdle(std::chrono::seconds(10)));
    }
  }
  JoinAbandonedJobs(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(delivered, 250) << "only the jobs that were not abandoned deliver";
}

}  // namespace
}  // namespace velmora
