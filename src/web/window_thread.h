// Web requests block for seconds, so they never run on a window thread. The
// program marks its window thread once at start-up; every HttpClient call
// made on a marked thread is refused at once (and logged) instead of
// freezing the windows, so the slip shows up as a failed request.
#pragma once

namespace velmora::web {

// Marks the calling thread as a window thread for the rest of its life.
void MarkWindowThread();

// Whether the calling thread was marked.
bool OnWindowThread();

}  // namespace velmora::web
