#include "ui/jobs.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <system_error>
#include <vector>

namespace velmora {

namespace {

// Workers of abandoned jobs, joined once they have ended.
struct Graveyard {
  std::mutex lock;
  std::vector<std::pair<std::thread, std::shared_ptr<std::atomic<bool>>>> workers;

  ~Graveyard() { Join(true); }

  void Join(bool wait) {
    std::vector<std::thread> ending;
    {
      std::lock_guard guard(lock);
      for (auto it = workers.begin(); it != workers.end();) {
        if (wait || it->second->load()) {
          ending.push_back(std::move(it->first));
          it = workers.erase(it);
        } else {
          ++it;
        }
      }
    }
    for (std::thread& thread : ending) {
      if (thread.joinable()) thread.join();
    }
  }
};

Graveyard& Abandoned() {
  static Graveyard graveyard;
  return graveyard;
}

}  // namespace

void JoinAbandonedJobs(bool wait) { Abandoned().Join(wait); }

std::mutex& JobRunner::HandOverLock() {
  static std::mutex lock;
  return lock;
}

JobRunner::JobRunner(QObject* parent) : QObject(parent), link_(std::make_shared<Link>()) {
  link_->target = this;
}

JobRunner::~JobRunner() {
  {
    // From here on no worker posts to this runner.
    std::lock_guard lock(link_->lock);
    link_->target = nullptr;
  }
  Abandon();
  Retire();
}

bool JobRunner::Launch(
    std::function<void(const StopFlag&, const std::shared_ptr<Link>&, std::uint64_t)> body) {
  Retire();
  JoinAbandonedJobs(false);
  auto stop = std::make_shared<std::atomic<bool>>(false);
  auto finished = std::make_shared<std::atomic<bool>>(false);
  const std::uint64_t generation = ++generation_;
  try {
    worker_.thread =
        std::thread([body = std::move(body), stop, finished, link = link_, generation]() mutable {
          body(StopFlag(stop), link, generation);
          // Whatever the job captured goes before the worker counts as ended.
          body = nullptr;
          finished->store(true);
        });
  } catch (const std::system_error&) {
    return false;
  }
  worker_.stop = std::move(stop);
  worker_.finished = std::move(finished);
  running_ = true;
  return true;
}

void JobRunner::Deliver(std::uint64_t generation, const std::function<void()>& completion) {
  // A completion of an abandoned job, or of one before it, is dropped.
  if (!running_ || generation != generation_) return;
  running_ = false;
  completion();
}

void JobRunner::Abandon() {
  if (worker_.stop) worker_.stop->store(true);
  ++generation_;
  running_ = false;
  Retire();
}

void JobRunner::Stop() {
  if (worker_.stop) worker_.stop->store(true);
  ++generation_;
  running_ = false;
  if (worker_.thread.joinable()) worker_.thread.join();
  worker_ = Worker{};
}

void JobRunner::Retire() {
  // The previous worker goes to the abandoned ones; an ended one is joined
  // there at once.
  if (!worker_.thread.joinable()) return;
  {
    std::lock_guard guard(Abandoned().lock);
    Abandoned().workers.emplace_back(std::move(worker_.thread), worker_.finished);
  }
  worker_ = Worker{};
}

bool JobRunner::WaitUntilIdle(std::chrono::milliseconds limit) {
  QElapsedTimer clock;
  clock.start();
  while (running_ && clock.elapsed() < limit.count()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (running_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return !running_;
}

}  // namespace velmora
