// Channel lists come from a web server: parse arbitrary text as one, read
// once as UTF-8 and once as raw UTF-16 code units.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/text.h"
#include "web/streaming_service.h"

namespace {

void Check(const std::u16string& text) {
  for (const velmora::ChannelInfo& channel : velmora::web::ParseChannelXml(text)) {
    // Nothing in a record can come from outside the text itself.
    if (channel.title.size() > text.size() || channel.ownerPicture.size() > text.size()) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(velmora::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size)));
  std::u16string units(size / 2, u'\0');
  if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
  Check(units);
  return 0;
}
