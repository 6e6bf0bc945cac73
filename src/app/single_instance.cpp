#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora {

SingleInstanceLock::~SingleInstanceLock() { Release(); }

SingleInstanceLock::Outcome SingleInstanceLock::Acquire(const std::filesystem::path& folder) {
  Release();
  problem_.clear();
  if (folder.empty()) {
    problem_ = "no folder for the instance lock";
    return Outcome::Unavailable;
  }
  const std::string path = (folder / kInstanceLockName).string();
  // O_NOFOLLOW: the lock file itself must not be a link planted elsewhere.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    problem_ = path + ": " + std::strerror(errno);
    return Outcome::Unavailable;
  }
  // A lock file made by someone else could be held by them for as long as
  // they like, which would keep this user's program from starting.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
    ::close(fd);
    problem_ = path + ": not a file of this user";
    return Outcome::Unavailable;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Outcome::HeldElsewhere;
    problem_ = path + ": " + std::strerror(error);
    return Outcome::Unavailable;
  }
  fd_ = fd;
  return Outcome::Acquired;
}

void SingleInstanceLock::Release() {
  if (fd_ >= 0) {
    ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
  }
}

namespace {

// Whether `folder` is a folder (not a link) of this user that no one else
// may enter; `problem` says why not.
bool IsPrivateFolder(const std::filesystem::path& folder, std::string& problem) {
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) {
    problem = folder.string() + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 0077) != 0) {
    problem = folder.string() + ": not a private folder of this user";
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path InstanceLockFolder(const EnvironmentReader& env, std::string& problem) {
  std::string runtime;
  std::string ignored;
  if (env("XDG_RUNTIME_DIR", runtime) && !runtime.empty() &&
      std::filesystem::path(runtime).is_absolute() && IsPrivateFolder(runtime, ignored)) {
    return runtime;
  }
  std::string tmp;
  if (!env("TMPDIR", tmp) || tmp.empty() || !std::filesystem::path(tmp).is_absolute()) tmp = "/tmp";
  const std::filesystem::path folder =
      std::filesystem::path(tmp) / ("velmora-" + std::to_string(::getuid()));
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    problem = folder.string() + ": " + std::strerror(errno);
    return {};
  }
  if (!IsPrivateFolder(folder, problem)) return {};
  return folder;
}

}  // namespace velmora
