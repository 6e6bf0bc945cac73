// The single-instance lock of the Windows build (app/single_instance.h): the
// named mutex "CTrellisaApp" in the session's namespace, as the camera's
// original Windows program has it, so that a user never runs both at once.
// The first process creates it and holds the handle until it ends; a second
// process finds it already there and ends.
#include <windows.h>

#include <cstdint>

#include "app/single_instance.h"

namespace velmora {

namespace {

constexpr wchar_t kMutexName[] = L"CTrellisaApp";

// The handle is kept in the lock's descriptor field. Kernel handles have 32
// significant bits, so the round trip through int (sign-extended back) is
// exact, as Windows documents for handles shared with 32-bit processes.
int HandleToField(HANDLE handle) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(handle));
}

HANDLE FieldToHandle(int field) {
  return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(field));
}

}  // namespace

SingleInstanceLock::~SingleInstanceLock() { Release(); }

// `folder` only says that InstanceLockFolder found the namespace; the mutex
// has no file.
SingleInstanceLock::Outcome SingleInstanceLock::Acquire(const std::filesystem::path& folder) {
  Release();
  problem_.clear();
  if (folder.empty()) {
    problem_ = "no namespace for the instance lock";
    return Outcome::Unavailable;
  }
  HANDLE mutex = ::CreateMutexW(nullptr, FALSE, kMutexName);
  const DWORD error = ::GetLastError();
  if (mutex == nullptr) {
    // Access denied: a mutex of that name exists that this user may not
    // open, which means another copy runs (as another user in this session).
    if (error == ERROR_ACCESS_DENIED) return Outcome::HeldElsewhere;
    problem_ = "CreateMutex failed with error " + std::to_string(error);
    return Outcome::Unavailable;
  }
  if (error == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    return Outcome::HeldElsewhere;
  }
  fd_ = HandleToField(mutex);
  return Outcome::Acquired;
}

void SingleInstanceLock::Release() {
  if (fd_ >= 0) {
    ::CloseHandle(FieldToHandle(fd_));  // the last handle closed removes the mutex
    fd_ = -1;
  }
}

std::filesystem::path InstanceLockFolder(const EnvironmentReader&, std::string&) { return "Local"; }

}  // namespace velmora
