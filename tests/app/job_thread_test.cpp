// Background jobs: one job per record at a time, a request while one runs
// is dropped, reports arrive as posted events.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "app/job_thread.h"

namespace velmora {
namespace {

// Runs jobs that wait until the test releases them, and records what ran.
class GatedJobs : public CIevent {
 public:
  explicit GatedJobs(bool callStarting) : record(this, callStarting) {}
  ~GatedJobs() override {
    Release();
    record.Stop();
  }

  void OnJobStarting() override {
    std::lock_guard lock(mutex_);
    events_.push_back(-1);
  }
  void RunJob(int job) override {
    std::unique_lock lock(mutex_);
    events_.push_back(job);
    started_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
  }

  void WaitUntilStarted() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return started_; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  std::vector<int> Events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

  JobThread record;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  bool released_ = false;
  std::vector<int> events_;
};

TEST(StartJob, SecondRequestWhileRunningIsDropped) {
  GatedJobs jobs(false);
  StartJob(jobs.record, 3);
  jobs.WaitUntilStarted();
  EXPECT_TRUE(jobs.record.IsRunning());

  StartJob(jobs.record, 5);
  EXPECT_EQ(jobs.record.Job(), 3) << "the dropped request must not store its job number";

  jobs.Release();
  jobs.record.Wait();
  EXPECT_FALSE(jobs.record.IsRunning());
  EXPECT_EQ(jobs.Events(), std::vector<int>{3});
}

TEST(StartJob, NextRequestAfterTheJobEndedRuns) {
  GatedJobs jobs(false);
  jobs.Release();
  StartJob(jobs.record, 1);
  jobs.record.Wait();
  StartJob(jobs.record, 2);
  jobs.record.Wait();
  EXPECT_EQ(jobs.Events(), (std::vector<int>{1, 2}));
  EXPECT_EQ(jobs.record.Job(), 2);
}

TEST(StartJob, OnJobStartingRunsFirstOnlyWhenAsked) {
  for (bool callStarting : {false, true}) {
    GatedJobs jobs(callStarting);
    jobs.Release();
    StartJob(jobs.record, 4);
    jobs.record.Wait();
    EXPECT_EQ(jobs.Events(), callStarting ? (std::vector<int>{-1, 4}) : (std::vector<int>{4}))
        << callStarting;
  }
}

TEST(StartJob, RecordWithoutOwnerRunsNothing) {
  JobThread record;
  StartJob(record, 1);
  record.Wait();
  EXPECT_FALSE(record.IsRunning());
}

// A long job that polls for the stop request, as the camera monitor does.
class PollingJob : public CIevent {
 public:
  PollingJob() : record(this, false) {}
  ~PollingJob() override { record.Stop(); }
  void OnJobStarting() override {}
  void RunJob(int) override {
    while (!record.StopRequested()) std::this_thread::yield();
    finished = true;
  }
  JobThread record;
  std::atomic<bool> finished{false};
};

TEST(StartJob, StopEndsAPollingJobBeforeTheOwnerGoes) {
  PollingJob job;
  StartJob(job.record, 7);
  job.record.Stop();
  EXPECT_TRUE(job.finished.load());
  EXPECT_FALSE(job.record.IsRunning());
}

// Reports from the worker reach the target on the window thread.
class Receiver : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() >= QEvent::User) {
      types.push_back(e->type() - QEvent::User);
      return true;
    }
    return QObject::event(e);
  }
  std::vector<int> types;
};

class PostingJob : public CIevent {
 public:
  explicit PostingJob(QObject* target) : record(this, false), target_(target) {}
  ~PostingJob() override { record.Stop(); }
  void OnJobStarting() override {}
  void RunJob(int job) override { PostJobEvent(target_, job); }
  JobThread record;

 private:
  QObject* target_;
};

TEST(StartJob, WorkerReportsWithAPostedEvent) {
  Receiver receiver;
  PostingJob job(&receiver);
  StartJob(job.record, 6);
  job.record.Wait();
  // The event is queued; it is delivered once the window thread runs its loop.
  EXPECT_TRUE(receiver.types.empty());
  QCoreApplication::sendPostedEvents(&receiver);
  EXPECT_EQ(receiver.types, std::vector<int>{6});
  EXPECT_EQ(JobEventType(6), QEvent::User + 6);
}

}  // namespace
}  // namespace velmora
