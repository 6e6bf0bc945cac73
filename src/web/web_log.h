// The web layer's log: one line per request (method, scheme, host, path,
// outcome). Off unless a sink is installed; the program maps it to the
// "velmora.web" logging category. Query strings, bodies, tokens, MAC keys
// and Authorization headers never reach it.
#pragma once

#include <string_view>

namespace velmora::web {

class WebLogSink {
 public:
  virtual ~WebLogSink() = default;
  // Called from job threads; an implementation must be thread-safe.
  virtual void WebLogLine(std::string_view line) = 0;
};

// Installs the sink (null switches logging off). The sink must outlive its
// installation.
void SetWebLogSink(WebLogSink* sink);

// Writes one line to the installed sink, if any.
void WebLog(std::string_view line);

}  // namespace velmora::web
