// Redirect URLs come from web pages: read arbitrary text as the streaming
// service's redirect, with this sign-in's state "S1".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/text.h"
#include "web/streaming_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::web::ServiceEndpoints endpoints;
  endpoints.ustreamWebHost = "web.example.test";
  const std::u16string url =
      velmora::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  const auto got = velmora::web::CaptureMacToken(url, endpoints, u"S1");
  if (got) {
    const std::u16string prefix = velmora::web::RedirectPageUrl(endpoints) + u"?";
    if (got->accessToken.empty() || got->macKey.empty() || url.rfind(prefix, 0) != 0) std::abort();
    if (got->accessToken.find(u'&') != std::u16string::npos) std::abort();
    if (got->macKey.find_first_of(u"&#") != std::u16string::npos) std::abort();
    // The header built from what was captured is well formed.
    const std::u16string header =
        velmora::web::MacAuthorizationHeader(*got, "api.example.test", 100, 1);
    if (header.rfind(u"Authorization: MAC id=\"", 0) != 0) std::abort();
  }
  return 0;
}
