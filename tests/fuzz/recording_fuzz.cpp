// The recording reader on any bytes; what it accepts is written again and
// must read back to the same events, and its transfers go through the
// placeholder step for secrets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "camera/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Recording recording;
  std::string error;
  if (!ParseRecording(text, recording, error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::string again = FormatRecordingHeader(recording.header) + "\n";
  for (RecordingEvent& event : recording.events) {
    again += FormatRecordingEvent(event) + "\n";
    DescribeExchange(event);
    if (event.kind == RecordingEvent::Kind::Transfer) {
      HideRecordSecrets(event.operation, event.data.data(), event.data.size());
    }
  }
  Recording reread;
  if (!ParseRecording(again, reread, error)) std::abort();
  if (reread.events.size() != recording.events.size() || reread.exchanges != recording.exchanges) {
    std::abort();
  }
  return 0;
}
