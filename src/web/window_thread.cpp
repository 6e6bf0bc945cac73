/*
 * Keeps one flag per thread, false until that thread marks itself.
 */
#include "web/window_thread.h"

namespace velmora::web {

namespace {
thread_local bool t_windowThread = false;
}

void MarkWindowThread() { t_windowThread = true; }

bool OnWindowThread() { return t_windowThread; }

}  // namespace velmora::web
