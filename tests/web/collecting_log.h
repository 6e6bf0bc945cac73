// A web-log sink that keeps every line, for tests of what the web layer logs.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "web/web_log.h"

namespace velmora::web::testing {

class CollectingLog : public WebLogSink {
 public:
  void WebLogLine(std::string_view line) override {
    std::lock_guard lock(mutex_);
    text_ += std::string(line) + "\n";
  }
  std::string Text() {
    std::lock_guard lock(mutex_);
    return text_;
  }

 private:
  std::mutex mutex_;
  std::string text_;
};

}  // namespace velmora::web::testing
