// The few POSIX pieces the portable code uses that MinGW-w64 lacks. The
// Windows build includes this header before every source file (the
// compiler's -include), so the shared code keeps its one form.
//
//  - O_CLOEXEC: descriptors are not inherited by child processes
//    (_O_NOINHERIT) and move raw bytes (_O_BINARY): every file this code
//    opens holds binary data, which the C runtime would otherwise translate.
//  - flock: an exclusive lock over the whole file with LockFileEx, released
//    when the descriptor is closed, failing with EWOULDBLOCK under LOCK_NB
//    while another handle holds it, as flock does.
//  - fsync: FlushFileBuffers of the descriptor's handle.
//  - mkdtemp: a new folder with a random name in place of the X's.
//  - setenv: _putenv_s, which changes the C runtime's copy of the
//    environment (what getenv reads) and the process's own.
//  - errno values that Windows never reports get distinct numbers so that
//    tables naming them compile.
#pragma once

#ifdef _WIN32

#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>

#ifndef O_CLOEXEC
#define O_CLOEXEC (_O_NOINHERIT | _O_BINARY)
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#ifndef O_DIRECTORY
#define O_DIRECTORY 0x01000000  // no C runtime open of a folder succeeds
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#ifndef ENOMEDIUM
#define ENOMEDIUM 4001
#endif
#ifndef ESTALE
#define ESTALE 4002
#endif
#ifndef EDQUOT
#define EDQUOT 4003
#endif

#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8

#ifdef __cplusplus
extern "C" {
#endif
int velmora_flock(int fd, int operation);
int velmora_fsync(int fd);
char* velmora_mkdtemp(char* pattern);
#ifdef __cplusplus
}
#endif

static inline int flock(int fd, int operation) { return velmora_flock(fd, operation); }
static inline int fsync(int fd) { return velmora_fsync(fd); }
static inline char* mkdtemp(char* pattern) { return velmora_mkdtemp(pattern); }
static inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && getenv(name) != NULL) return 0;
  return _putenv_s(name, value) == 0 ? 0 : -1;
}

#endif  // _WIN32
