// Request URLs and the parameters they carry go into a signature and an
// Authorization header: sign whatever URL arrives and check that the header
// stays one well-formed line, as UTF-8 text and as raw UTF-16 code units.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/oauth1.h"
#include "core/text.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool Encoded(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
         c == u'-' || c == u'.' || c == u'_' || c == u'~' || c == u'%';
}

void Check(const std::u16string& url) {
  const std::u16string normalized = velmora::NormalizeUrl(url);
  Require(normalized.find_first_of(u"?#") == std::u16string::npos);

  velmora::OAuthSources sources;
  sources.consumerKey = u"ck";
  sources.nonce = [] { return std::u16string(u"nonce"); };
  sources.timestamp = [] { return std::u16string(u"1"); };
  // The URL's text also serves as token and verifier, the outside values that
  // reach the header.
  const auto request = velmora::SignRequest(sources, u"cs", url, u"ts", u"", url, u"GET", url);
  Require(request.has_value() == !normalized.empty());
  if (request) {
    for (const char16_t c : request->baseString) Require(Encoded(c) || c == u'&');
    const std::u16string& line = request->headerLine;
    const std::u16string start = u"Authorization: OAuth ";
    Require(line.starts_with(start) && line.ends_with(u"\"\r\n"));
    for (std::size_t i = start.size(); i + 2 < line.size(); ++i)
      Require(Encoded(line[i]) || line[i] == u'=' || line[i] == u'"' || line[i] == u',');
  }

  // Encoding and decoding give the text back.
  const std::u16string text = velmora::Utf8ToWide(velmora::WideToUtf8(url));
  Require(velmora::PercentDecode(velmora::PercentEncode(text)) == text);
  for (const auto& [name, value] : velmora::ParametersOfQuery(velmora::QueryOfUrl(url)))
    velmora::NormalizeParameters(velmora::ParamList{{name, value}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(velmora::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size)));
  std::u16string units(size / 2, u'\0');
  if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
  Check(units);
  return 0;
}
