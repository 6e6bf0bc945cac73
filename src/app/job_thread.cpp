#include "app/job_thread.h"

#include <QCoreApplication>

#include <system_error>

namespace velmora {

JobThread::~JobThread() { Stop(); }

void JobThread::Stop() {
  stopRequested.store(true);
  Wait();
  stopRequested.store(false);
}

void JobThread::Wait() {
  std::lock_guard lock(threadLock);
  if (thread.joinable()) thread.join();
}

void JobThread::Worker(JobThread* record) {
  if (record->owner != nullptr) {
    if (record->callOnJobStarting) record->owner->OnJobStarting();
    record->owner->RunJob(record->job.load());
  }
  record->running.store(false);
}

void StartJob(JobThread& record, int job) {
  if (record.running.load()) return;
  std::lock_guard lock(record.threadLock);
  // The previous worker has cleared `running` and is at its very end; collect it.
  if (record.thread.joinable()) record.thread.join();
  record.job.store(job);
  record.running.store(true);
  try {
    record.thread = std::thread(&JobThread::Worker, &record);
  } catch (const std::system_error&) {
    // No thread could be started: the job does not run, and the record stays
    // free for the next request.
    record.running.store(false);
  }
}

void PostJobEvent(QObject* target, int n) {
  if (target == nullptr) return;
  QCoreApplication::postEvent(target, new QEvent(JobEventType(n)));
}

}  // namespace velmora
