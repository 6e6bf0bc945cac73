// The event a sign-in dialog's worker posts to the social-media page when a
// job has finished: type QEvent::User + n (n = 1, 2, 3, 5 or 6) with the
// job's result as `lParam` (1 success, 0 failure). The page reads the details
// (tokens, names, pictures) from the dialog once the event has arrived.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "app/job_thread.h"

namespace velmora {

inline constexpr int kTwitterRequestTokenMessage = 1;  // job 0
inline constexpr int kTwitterAccessTokenMessage = 2;   // job 1
inline constexpr int kFacebookTokenMessage = 3;        // job 2
inline constexpr int kTwitterProfileMessage = 5;       // job 4
inline constexpr int kFacebookProfileMessage = 6;      // job 5

class SignInJobEvent : public QEvent {
 public:
  SignInJobEvent(int n, int result) : QEvent(JobEventType(n)), lParam(result) {}
  const int lParam;
};

// Posts the event to `target` when there is one; callable from any thread.
inline void PostSignInEvent(QObject* target, int n, int result) {
  if (target != nullptr) QCoreApplication::postEvent(target, new SignInJobEvent(n, result));
}

}  // namespace velmora
