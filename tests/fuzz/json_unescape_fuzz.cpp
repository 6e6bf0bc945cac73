// Names and URLs cut out of JSON answers: decode their escapes whatever the
// server sent, as UTF-8 text and as raw UTF-16 code units.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/text.h"

namespace {

void Check(const std::u16string& value) {
  // Every escape is replaced by fewer units than it takes, and each "\\"
  // by one backslash, so the result never grows.
  if (velmora::UnescapeJson(value).size() > value.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(velmora::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size)));
  std::u16string units(size / 2, u'\0');
  if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
  Check(units);
  return 0;
}
