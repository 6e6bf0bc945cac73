// Keeps the settings out of core dumps. The process holds the Wi-Fi
// password, the streaming token and key and the sign-in secrets in plain
// text; a core dump would write them to disk for anyone who reads the dump.
// Marking the process not dumpable stops core dumps and, as a side effect,
// keeps other processes of the same user from attaching a debugger or
// reading its memory (only root may then). The process still reads its own
// /proc/self files.
//
// VELMORA_ALLOW_CORE_DUMPS=1 in the environment leaves the process dumpable,
// for debugging a crash.
#pragma once

#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <cstdlib>
#include <cstring>

namespace velmora {

inline constexpr char kAllowCoreDumpsVariable[] = "VELMORA_ALLOW_CORE_DUMPS";

// Call first thing in main, before any secret is read.
inline void ForbidCoreDumpsUnlessAllowed() {
#if defined(__linux__)
  const char* allow = std::getenv(kAllowCoreDumpsVariable);
  if (allow != nullptr && std::strcmp(allow, "1") == 0) return;
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

}  // namespace velmora
