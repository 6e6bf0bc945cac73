// Redirect URLs and query strings come from web pages and servers: cut the
// query out of arbitrary text and parse it, reading the bytes once as UTF-8
// and once as raw UTF-16 code units.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/text.h"

namespace {

void Check(const std::u16string& url) {
  const std::u16string query = velmora::QueryOfUrl(url);
  if (query.size() > 4096 || query.find(u'#') != std::u16string::npos) std::abort();
  for (const auto& [key, value] : velmora::ParseQuery(query)) {
    if (key.find_first_of(u"&=") != std::u16string::npos ||
        value.find_first_of(u"&=") != std::u16string::npos) {
      std::abort();
    }
  }
  // Converting to UTF-8 and back settles after one round.
  const std::string utf8 = velmora::WideToUtf8(url);
  if (velmora::WideToUtf8(velmora::Utf8ToWide(utf8)) != utf8) std::abort();
  velmora::PercentEncode(query);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(velmora::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size)));
  std::u16string units(size / 2, u'\0');
  if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
  Check(units);
  return 0;
}
