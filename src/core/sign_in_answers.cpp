/*
 * Builds the addresses for signing in to Twitter and Facebook and picks the needed values out of
 * the answers. No state is kept here: the caller carries the request token or the state text from
 * the authorize or login address to the check of the returned address, and the tokens on to later
 * requests. Form-encoded answers are split into parameters, while JSON is scanned for key texts
 * instead of being parsed. Failure shows as an empty text, an empty profile or nullopt, so callers
 * have to test the results.
 */
#include "core/sign_in_answers.h"

#include "core/oauth1.h"
#include "core/text.h"

namespace velmora {
namespace {

constexpr std::size_t kNotFound = std::u16string::npos;

// Where the first occurrence of `key` outside any string value ends, or
// kNotFound. A key text inside a string value (a description that quotes
// "name": for instance) does not count.
std::size_t EndOfJsonKey(const std::u16string& text, const std::u16string& key) {
  // An empty key would match at position 0.
  if (key.empty()) return kNotFound;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (inString) {
      if (text[i] == u'\\') {
        // Skips the escaped character, so an escaped quote does not end the string.
        ++i;
      } else if (text[i] == u'"') {
        inString = false;
      }
      continue;
    }
    // Has to come before the quote test below: the keys begin with a quote themselves, and
    // entering the string first would hide them. Nesting is ignored, so the first match at any
    // depth counts.
    if (text.compare(i, key.size(), key) == 0) return i + key.size();
    if (text[i] == u'"') inString = true;
  }
  return kNotFound;
}

bool IsJsonSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The escaped text of the string literal that starts at `at`, if one does.
std::u16string StringLiteralAt(const std::u16string& text, std::size_t at) {
  while (at < text.size() && IsJsonSpace(text[at])) ++at;
  // Values that are not strings, such as null, a number or an object, give an empty text.
  if (at >= text.size() || text[at] != u'"') return {};
  const std::size_t start = at + 1;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] == u'\\') {
      ++i;
    } else if (text[i] == u'"') {
      // Escapes are still in the returned text; DecodeJsonString resolves them.
      return text.substr(start, i - start);
    }
  }
  return {};  // not closed
}

// A value of a form-encoded answer, decoded; empty when missing.
std::u16string FormValue(const ParamMap& fields, const std::u16string& name) {
  const auto it = fields.find(name);
  return it == fields.end() ? std::u16string() : PercentDecode(it->second);
}

}  // namespace

// A missing key, a value that is not a string and an unclosed string all look the same here:
// empty. Readers that must know whether the key exists ask EndOfJsonKey first.
std::u16string ExtractJsonString(const std::u16string& text, const std::u16string& key) {
  const std::size_t end = EndOfJsonKey(text, key);
  if (end == kNotFound) return {};
  return StringLiteralAt(text, end);
}

std::u16string DecodeJsonString(const std::u16string& escaped) {
  // The short escapes are rewritten as "\u" escapes first, so that one
  // decoder handles them together with "\\" (which is passed on untouched:
  // the backslash after it belongs to it, not to a new escape).
  std::u16string text;
  text.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    const char16_t c = escaped[i];
    // A lone backslash at the very end has nothing to escape and is copied as it is.
    if (c != u'\\' || i + 1 >= escaped.size()) {
      text.push_back(c);
      continue;
    }
    const char16_t next = escaped[++i];
    switch (next) {
      case u'/':
        // A slash needs no further decoding, so it goes in directly.
        text.push_back(u'/');
        break;
      case u'"':
        text += u"\\u0022";
        break;
      case u'b':
        text += u"\\u0008";
        break;
      case u'f':
        text += u"\\u000c";
        break;
      case u'n':
        text += u"\\u000a";
        break;
      case u'r':
        text += u"\\u000d";
        break;
      case u't':
        text += u"\\u0009";
        break;
      default:  // "\\", "\u" and unknown escapes
        // Both characters are consumed together. In a\\n the two backslashes pass as a pair and
        // the n follows as a plain letter, so no line feed arises.
        text.push_back(u'\\');
        text.push_back(next);
        break;
    }
  }
  return UnescapeJson(text);
}

// ---- Twitter ------------------------------------------------------------------

std::u16string TwitterRequestTokenUrl(const std::u16string& origin) {
  return origin + u"/oauth/request_token?some_other_parameter=hello&another_one=goodbye#meep";
}

std::u16string TwitterAccessTokenUrl(const std::u16string& origin) {
  return origin + u"/oauth/access_token";
}

std::u16string TwitterProfileUrl(const std::u16string& origin) {
  return origin + u"/1.1/account/verify_credentials.json";
}

std::u16string TwitterAuthorizeUrl(const std::u16string& origin,
                                   const std::u16string& requestToken) {
  // Without a request token there is nothing to authorize, and the empty address tells the caller
  // so.
  if (requestToken.empty()) return {};
  return origin + u"/oauth/authorize?oauth_token=" + PercentEncode(requestToken);
}

// An answer without these fields gives empty texts, not an error.
RequestTokenAnswer ReadRequestToken(const std::u16string& answer) {
  const ParamMap fields = ParseQuery(answer);
  return {FormValue(fields, u"oauth_token"), FormValue(fields, u"oauth_token_secret")};
}

AccessTokenAnswer ReadAccessToken(const std::u16string& answer) {
  const ParamMap fields = ParseQuery(answer);
  return {FormValue(fields, u"oauth_token"), FormValue(fields, u"oauth_token_secret"),
          FormValue(fields, u"user_id"), FormValue(fields, u"screen_name")};
}

std::optional<TwitterCallback> CaptureCallback(const std::u16string& url,
                                               const std::u16string& requestToken) {
  // An empty expected token would otherwise match a callback whose oauth_token is empty.
  if (requestToken.empty()) return std::nullopt;
  TwitterCallback callback{url, {}, {}};
  int tokens = 0, verifiers = 0;
  for (auto& [name, value] : ParametersOfQuery(QueryOfUrl(url))) {
    if (name == u"oauth_token") {
      ++tokens;
      callback.token = std::move(value);
    } else if (name == u"oauth_verifier") {
      ++verifiers;
      callback.verifier = std::move(value);
    }
  }
  // A name given twice leaves it open which value is meant: not a callback.
  if (tokens != 1 || verifiers != 1 || callback.verifier.empty()) return std::nullopt;
  // Ties the callback to the sign-in under way; one that belongs to another request token is
  // ignored.
  if (callback.token != requestToken) return std::nullopt;
  return callback;
}

std::optional<TwitterProfile> ReadTwitterProfile(const std::u16string& answer) {
  // The presence of the name key decides whether the answer is a profile at all. If the key is
  // there but its value is not a string, a profile with an empty display name is returned.
  if (EndOfJsonKey(answer, u"\"name\":") == kNotFound) return std::nullopt;
  TwitterProfile profile;
  profile.displayName = DecodeJsonString(ExtractJsonString(answer, u"\"name\":"));
  profile.screenName = ExtractJsonString(answer, u"\"screen_name\":");
  profile.pictureUrl = DecodeJsonString(ExtractJsonString(answer, u"\"profile_image_url\":"));
  return profile;
}

// ---- Facebook ----------------------------------------------------------------

std::u16string FacebookSuccessPage(const std::u16string& webOrigin) {
  // Used for the login address, for recognising the returned page and for the code exchange. The
  // three must agree, because OAuth expects the exchange to repeat the redirect address of the
  // login.
  return webOrigin + u"/connect/login_success.html";
}

std::u16string FacebookLoginUrl(const std::u16string& webOrigin, const std::u16string& appId,
                                const std::u16string& state) {
  // The app id goes in without encoding, so it must already be fit for a query. Asking for
  // response_type=code makes the result arrive as a query parameter, where CodeOfSuccessPage looks
  // for it.
  return webOrigin + u"/dialog/oauth?client_id=" + appId + u"&redirect_uri=" +
         PercentEncode(FacebookSuccessPage(webOrigin)) +
         u"&scope=user_about_me,publish_stream,status_update&response_type=code&state=" +
         PercentEncode(state);
}

std::optional<std::u16string> CodeOfSuccessPage(const std::u16string& url,
                                                const std::u16string& webOrigin,
                                                const std::u16string& state) {
  // The question mark ends the page name, so a longer path that merely starts with the same text
  // does not match.
  const std::u16string page = FacebookSuccessPage(webOrigin) + u"?";
  // An empty state is refused because a returned empty state would then compare equal.
  if (state.empty() || !url.starts_with(page)) return std::nullopt;
  std::u16string code, received;
  int codes = 0, states = 0;
  for (auto& [name, value] : ParametersOfQuery(QueryOfUrl(url))) {
    if (name == u"code") {
      ++codes;
      code = std::move(value);
    } else if (name == u"state") {
      ++states;
      received = std::move(value);
    }
  }
  // A name given twice leaves it open which value is meant: no code.
  if (codes != 1 || states != 1 || code.empty() || received != state) return std::nullopt;
  return code;
}

FacebookExchange FacebookExchangeRequest(const std::u16string& exchangeOrigin,
                                         const std::u16string& appId,
                                         const std::u16string& webOrigin,
                                         const std::u16string& code) {
  // The first member is the address and the second the form-encoded body, which repeats the
  // redirect address of the login.
  return {exchangeOrigin + u"/uiic/facebook_2/token",
          u"client_id=" + appId + u"&redirect_uri=" +
              PercentEncode(FacebookSuccessPage(webOrigin)) + u"&code=" + PercentEncode(code)};
}

// Takes what stands between the two markers, and both must be present in this order. From
// access_token=AB&expires=60 it returns AB; without the expires part the result is empty. The
// token is not decoded.
std::u16string ReadFacebookToken(const std::u16string& answer) {
  static const std::u16string kStart = u"access_token=";
  static const std::u16string kEnd = u"&expires=";
  const std::size_t start = answer.find(kStart);
  if (start == kNotFound) return {};
  const std::size_t from = start + kStart.size();
  const std::size_t end = answer.find(kEnd, from);
  if (end == kNotFound) return {};
  return answer.substr(from, end - from);
}

std::u16string FacebookProfileUrl(const std::u16string& graphOrigin, const std::u16string& token) {
  return graphOrigin + u"/me?access_token=" + PercentEncode(token) + u"&fields=name,picture";
}

FacebookProfile ReadFacebookProfile(const std::u16string& body) {
  // Only the first line is read. Without a line feed, find returns npos and substr takes the whole
  // body.
  std::u16string line = body.substr(0, body.find(u'\n'));
  // Removes the carriage return left over when the line ended in CR LF.
  if (!line.empty() && line.back() == u'\r') line.pop_back();
  FacebookProfile profile;
  // Unlike the Twitter reader, this one signals a missing name by an empty profile.
  if (EndOfJsonKey(line, u"\"name\":") == kNotFound) return profile;
  profile.displayName = DecodeJsonString(ExtractJsonString(line, u"\"name\":"));
  // Since the scan ignores nesting, a url key inside a picture object is found without walking
  // down to it.
  profile.pictureUrl = DecodeJsonString(ExtractJsonString(line, u"\"url\":"));
  return profile;
}

}  // namespace velmora
