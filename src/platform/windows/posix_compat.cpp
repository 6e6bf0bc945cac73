/*
 * Provides flock, fsync and mkdtemp on top of Windows calls, reporting failures through errno as
 * callers of the POSIX functions expect. The handles taken from descriptors stay owned by those
 * descriptors and are not closed here.
 */
#include "platform/windows/posix_compat.h"

#include <windows.h>
// (after windows.h, which they need)
#include <bcrypt.h>
#include <direct.h>

#include <cstring>

extern "C" int velmora_flock(int fd, int operation) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  // The zeroed offset and the two MAXDWORD lengths cover the whole file; unlocking must name the
  // same range as locking.
  OVERLAPPED whole{};
  if (operation & LOCK_UN) {
    if (UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &whole)) return 0;
    errno = EINVAL;
    return -1;
  }
  DWORD flags = (operation & LOCK_EX) ? LOCKFILE_EXCLUSIVE_LOCK : 0;
  if (operation & LOCK_NB) flags |= LOCKFILE_FAIL_IMMEDIATELY;
  if (LockFileEx(handle, flags, 0, MAXDWORD, MAXDWORD, &whole)) return 0;
  const DWORD error = GetLastError();
  // A lock held elsewhere becomes EWOULDBLOCK, so a caller polling with LOCK_NB can tell it from a
  // real failure.
  errno = (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) ? EWOULDBLOCK : EIO;
  return -1;
}

extern "C" int velmora_fsync(int fd) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  if (FlushFileBuffers(handle)) return 0;
  errno = EIO;
  return -1;
}

extern "C" char* velmora_mkdtemp(char* pattern) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  const std::size_t length = std::strlen(pattern);
  if (length < 6 || std::strcmp(pattern + length - 6, "XXXXXX") != 0) {
    errno = EINVAL;
    return nullptr;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[6];
    if (!BCRYPT_SUCCESS(
            BCryptGenRandom(nullptr, random, sizeof random, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
      errno = EIO;
      return nullptr;
    }
    // The suffix is overwritten in place, so the XXXXXX check must come before the loop. A random
    // byte of 40 gives index 4, the letter e.
    for (int i = 0; i < 6; ++i) pattern[length - 6 + i] = kLetters[random[i] % 36];
    if (_mkdir(pattern) == 0) return pattern;
    // Only a name already taken is worth another attempt.
    if (errno != EEXIST) return nullptr;
  }
  errno = EEXIST;
  return nullptr;
}
