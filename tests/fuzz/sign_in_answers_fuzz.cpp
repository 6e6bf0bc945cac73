// Answers of the Twitter and Facebook servers and the pages the sign-in
// browser completes: read them whatever arrives, as UTF-8 text and as raw
// UTF-16 code units.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/sign_in_answers.h"
#include "core/text.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool HasUnescapedQuote(const std::u16string& value) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == u'\\') {
      ++i;
    } else if (value[i] == u'"') {
      return true;
    }
  }
  return false;
}

void Check(const std::u16string& text) {
  for (const char16_t* key : {u"\"name\":", u"\"url\":", u"\"screen_name\":"}) {
    const std::u16string value = velmora::ExtractJsonString(text, key);
    Require(value.empty() || text.find(value) != std::u16string::npos);
    Require(!HasUnescapedQuote(value));
    Require(velmora::DecodeJsonString(value).size() <= value.size());
  }
  velmora::ReadTwitterProfile(text);
  velmora::ReadFacebookProfile(text);
  velmora::ReadAccessToken(text);

  const std::u16string token = velmora::ReadFacebookToken(text);
  Require(token.find(u"&expires=") == std::u16string::npos);
  Require(token.empty() ||
          text.find(u"access_token=" + token + u"&expires=") != std::u16string::npos);

  // The callback check, once with the token the page itself carries (so the
  // accepting branch is reached) and once with another one.
  const std::u16string requestToken =
      velmora::ReadRequestToken(velmora::QueryOfUrl(text)).requestToken;
  for (const std::u16string& expected : {requestToken, std::u16string(u"RT")}) {
    if (const auto callback = velmora::CaptureCallback(text, expected)) {
      Require(!expected.empty() && callback->token == expected);
      Require(!callback->verifier.empty() && callback->url == text);
    }
  }

  const std::u16string origin = u"https://www.facebook.com";
  if (const auto code = velmora::CodeOfSuccessPage(text, origin, u"S1")) {
    Require(!code->empty());
    Require(text.starts_with(velmora::FacebookSuccessPage(origin) + u"?"));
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
