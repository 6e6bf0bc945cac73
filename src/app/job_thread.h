// Background jobs. A window that runs long operations derives from CIevent
// beside its Qt base class and embeds one JobThread per kind of work. StartJob
// runs one numbered job at a time on a std::thread worker; a request while a
// job runs is dropped. Workers report back by posting events (PostJobEvent),
// which Qt delivers on the window thread.
//
// Lifetime: a JobThread joins its worker when it is destroyed, but the owner's
// own destructor must call JobThread::Stop() first. By the time the JobThread
// member is destroyed the owner's derived part is already gone, and a worker
// still inside RunJob would be calling into a half-destroyed object. Stop()
// raises StopRequested() and waits for the worker, so a job that runs for long
// (a polling loop) has to look at StopRequested() regularly. With that rule no
// worker outlives the object it calls.
#pragma once

#include <QEvent>
#include <QObject>

#include <atomic>
#include <mutex>
#include <thread>

namespace velmora {

class CIevent {
 public:
  virtual ~CIevent() = default;
  // Called on the worker before the job when the record asks for it.
  virtual void OnJobStarting() = 0;
  // Runs job `job` on the worker thread.
  virtual void RunJob(int job) = 0;
};

class JobThread {
 public:
  JobThread() = default;
  JobThread(CIevent* jobOwner, bool callStarting)
      : owner(jobOwner), callOnJobStarting(callStarting) {}
  ~JobThread();
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;

  // True from StartJob until the worker's last step.
  bool IsRunning() const { return running.load(); }
  // The number of the job started last.
  int Job() const { return job.load(); }
  // Asks a running job to end and waits for the worker. Window thread only.
  void Stop();
  // Waits for the running worker, if any, without asking it to stop.
  void Wait();
  // True while Stop() waits; long jobs end early when they see it.
  bool StopRequested() const { return stopRequested.load(); }

  CIevent* owner = nullptr;
  bool callOnJobStarting = false;

 private:
  friend void StartJob(JobThread& record, int job);
  static void Worker(JobThread* record);

  std::atomic<bool> running{false};  // set by StartJob, cleared by the worker as its last step
  std::atomic<int> job{0};
  std::atomic<bool> stopRequested{false};
  std::mutex threadLock;  // guards `thread` between StartJob, Stop and Wait (all window thread)
  std::thread thread;
};

// Starts `job` on a worker unless the record's worker is still running, in
// which case the request is dropped and the job number is left as it was.
// Called on the window thread only.
void StartJob(JobThread& record, int job);

// Posts an event of type QEvent::User + n to `target`; callable from any thread.
void PostJobEvent(QObject* target, int n);

// The event type QEvent::User + n.
inline QEvent::Type JobEventType(int n) { return static_cast<QEvent::Type>(QEvent::User + n); }

}  // namespace velmora
