// Background work.
//
// JobRunner runs one piece of work at a time on a worker thread and hands its
// result back *with* the completion: the completion function receives the
// value on the runner's own (window) thread. The worker writes nothing that
// the window reads later. A job counts as running until its completion has
// been delivered, and the runner is free again before the completion
// function is called, so a follow-up job started from a completion always
// starts. Abandon() cancels: the job's stop flag is raised, its late result is
// dropped, and the runner is free at once, without waiting on the network.
#pragma once

#include <QObject>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

#include "core/stop_flag.h"

namespace velmora {

class JobRunner : public QObject {
 public:
  explicit JobRunner(QObject* parent = nullptr);
  // Abandons a running job (never waits for it).
  ~JobRunner() override;
  JobRunner(const JobRunner&) = delete;
  JobRunner& operator=(const JobRunner&) = delete;

  // Runs `work(stop)` on a worker and then `done(result)` on this runner's
  // thread, unless the job was abandoned or the runner is gone by then.
  // `work` must own everything it uses (copies, no pointers into windows):
  // an abandoned worker may outlive the window that started it. Returns
  // false, running nothing, while a job runs or when no thread can be
  // started. Window thread only.
  template <class Work, class Done>
  bool Start(Work work, Done done);

  // From Start until the completion has been delivered (or the job was
  // abandoned).
  bool IsRunning() const { return running_; }
  // Cancels the running job: raises its stop flag, drops its result and frees
  // the runner. The worker ends on its own; it is joined later (at the next
  // start, or by JoinAbandonedJobs).
  void Abandon();
  // Abandon, then wait for the worker to end. Only for work that looks at its
  // stop flag often (a scan), never for a network request.
  void Stop();
  // Tests and start-up helpers: runs the event loop until the running job's
  // completion has been delivered or `limit` has passed. True when idle.
  bool WaitUntilIdle(std::chrono::milliseconds limit = std::chrono::seconds(60));

 private:
  // What the worker shares with the runner: the runner may be destroyed while
  // the worker still runs, so the worker posts only under this lock and only
  // while `target` is set.
  struct Link {
    std::mutex lock;
    JobRunner* target = nullptr;
  };
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> stop;
    std::shared_ptr<std::atomic<bool>> finished;
  };

  bool Launch(
      std::function<void(const StopFlag&, const std::shared_ptr<Link>&, std::uint64_t)> body);
  // Held by a worker while it hands over its completion and by the window
  // thread before it reads one: the hand-over is ordered by this lock itself,
  // not only by the event queue's, which thread checkers cannot see.
  static std::mutex& HandOverLock();
  void Deliver(std::uint64_t generation, const std::function<void()>& completion);
  void Retire();

  std::shared_ptr<Link> link_;
  std::uint64_t generation_ = 0;
  bool running_ = false;
  Worker worker_;
};

// Joins the workers of abandoned jobs: those that have ended, or (with
// `wait`) all of them. The program calls it with `wait` before it ends; their
// stop flags are raised, so this is short.
void JoinAbandonedJobs(bool wait);

template <class Work, class Done>
bool JobRunner::Start(Work work, Done done) {
  using Result = std::invoke_result_t<Work&, const StopFlag&>;
  if (running_) return false;
  return Launch([work = std::move(work), done = std::move(done)](const StopFlag& stop,
                                                                 const std::shared_ptr<Link>& link,
                                                                 std::uint64_t generation) mutable {
    auto result = std::make_shared<Result>(work(stop));
    std::lock_guard lock(link->lock);
    if (link->target == nullptr) return;
    JobRunner* target = link->target;
    std::lock_guard handOver(HandOverLock());
    // The runner is the context: a completion still queued when it is
    // destroyed is discarded by Qt.
    QMetaObject::invokeMethod(
        target,
        [target, generation, result, done]() mutable {
          { std::lock_guard ordered(HandOverLock()); }
          target->Deliver(generation, [&done, &result] { done(std::move(*result)); });
        },
        Qt::QueuedConnection);
  });
}

}  // namespace velmora
