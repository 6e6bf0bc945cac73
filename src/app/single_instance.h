// One Velmora per user: the first process holds an exclusive lock on the file
// "CTrellisaApp.lock" in the user's runtime directory ($XDG_RUNTIME_DIR) for
// as long as it runs; a second process finds the lock taken and ends.
//
// The runtime directory is used only when it is a real folder (not a link)
// owned by the user and closed to everyone else (mode 0700). Otherwise, or
// without XDG_RUNTIME_DIR, the lock lives in a private folder of the user,
// /tmp/velmora-<uid>, created with mode 0700 and used under the same
// conditions. Another user can thus neither take the lock first nor redirect
// it; a lock file that is not the user's own regular file is not used.
#pragma once

#include <filesystem>
#include <string>

#include "ui/language.h"

namespace velmora {

inline constexpr char kInstanceLockName[] = "CTrellisaApp.lock";

class SingleInstanceLock {
 public:
  enum class Outcome {
    Acquired,       // this process is the first one
    HeldElsewhere,  // another process holds the lock
    Unavailable,    // no lock could be made (no usable folder, I/O error)
  };

  SingleInstanceLock() = default;
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // Takes the lock in `folder` (not waiting). The lock is held until Release
  // or the end of the object or the process. A lock file that belongs to
  // another user, or is no regular file, makes the lock unavailable.
  Outcome Acquire(const std::filesystem::path& folder);
  void Release();
  bool Held() const { return fd_ >= 0; }
  // Why the lock was unavailable, for a diagnostic.
  const std::string& Problem() const { return problem_; }

 private:
  int fd_ = -1;
  std::string problem_;
};

// The folder that holds the lock, as described above; empty when none can be
// made safely (the problem then goes to `problem`).
std::filesystem::path InstanceLockFolder(const EnvironmentReader& env, std::string& problem);

}  // namespace velmora
