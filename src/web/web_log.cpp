/*
 * Forwards lines to the sink in an atomic pointer, loaded once per call so that switching logging
 * off meanwhile cannot cause a call through null.
 */
#include "web/web_log.h"

#include <atomic>

namespace velmora::web {

namespace {
std::atomic<WebLogSink*> g_sink{nullptr};
}

void SetWebLogSink(WebLogSink* sink) { g_sink.store(sink); }

void WebLog(std::string_view line) {
  if (WebLogSink* sink = g_sink.load()) sink->WebLogLine(line);
}

}  // namespace velmora::web
