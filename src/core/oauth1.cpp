/*
 * Builds and signs OAuth 1.0 requests with HMAC-SHA1, ending in an Authorization header line.
 * SignRequest drives the work: it normalizes the URL, takes a nonce and a timestamp from the
 * sources, merges query, form and OAuth parameters into one sorted text, and signs the base string
 * made from it. The signature joins the OAuth parameters last, just before the header line is
 * written. SignedRequest passes the outcome to a sender callback. A request that cannot be signed
 * comes back as an empty optional, which SignedRequest turns into an empty text.
 */
#include "core/oauth1.h"

#include <velmora/build_settings.h>

#include <algorithm>

namespace velmora {
namespace {

// The result -1 marks a character that is no hex digit; PercentDecode uses it to tell an escape
// from a stray "%".
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Turns each char into one code unit without decoding UTF-8, so the input has to be ASCII.
std::u16string Widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Characters outside A to Z pass unchanged, so the result does not depend on the locale.
char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c; }

std::u16string AsciiLower(std::u16string text) {
  for (char16_t& c : text) c = AsciiLower(c);
  return text;
}

// RFC 3986: a letter, then letters, digits, "+", "-" or ".".
bool IsScheme(const std::u16string& text) {
  if (text.empty()) return false;
  const auto letter = [](char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
  };
  if (!letter(text[0])) return false;
  return std::all_of(text.begin(), text.end(), [&](char16_t c) {
    return letter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
  });
}

bool AllDigits(const std::u16string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

std::u16string OAuthSources::DefaultConsumerKey() { return Widen(build::kTwitterConsumerKey); }

std::u16string DefaultConsumerSecret() { return Widen(build::kTwitterConsumerSecret); }

std::u16string PercentDecode(const std::u16string& text) {
  // Decoding works on the UTF-8 bytes, so that an escaped multi-byte
  // character comes back as one character.
  const std::string bytes = WideToUtf8(text);
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    // In form-encoded text "+" stands for a space; a literal plus has to arrive as "%2B".
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < bytes.size() && HexValue(bytes[i + 1]) >= 0 &&
               HexValue(bytes[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, the letter A. A "%" without two hex digits after it, as in
      // "100%", takes the last branch and is kept as it is.
      const int value = HexValue(bytes[i + 1]) * 16 + HexValue(bytes[i + 2]);
      // A zero byte would end the text on the way back; keep it escaped.
      if (value == 0) {
        out.append(bytes, i, 3);
      } else {
        out.push_back(static_cast<char>(value));
      }
      // Passes over the two hex digits; the loop's own step passes the "%".
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return Utf8ToWide(out);
}

ParamList ParametersOfQuery(const std::u16string& query) {
  ParamList parameters;
  for (const std::u16string& piece : SplitText(query, u'&', false)) {
    // Names and values are cut apart before decoding, so an escaped "&" or "=" stays inside its
    // value. The first "=" separates: "a=b=c" gives the name "a" and the value "b=c".
    const std::size_t equals = piece.find(u'=');
    if (equals == std::u16string::npos) {
      parameters.emplace_back(PercentDecode(piece), std::u16string());
    } else {
      parameters.emplace_back(PercentDecode(piece.substr(0, equals)),
                              PercentDecode(piece.substr(equals + 1)));
    }
  }
  return parameters;
}

ParamMap BuildOAuthParameters(const std::u16string& consumerKey, const std::u16string& token,
                              const std::u16string& verifier, const std::u16string& verifier2,
                              const std::u16string& nonce, const std::u16string& timestamp) {
  ParamMap oauth;
  oauth[u"oauth_timestamp"] = timestamp;
  oauth[u"oauth_nonce"] = nonce;
  oauth[u"oauth_version"] = u"1.0";
  oauth[u"oauth_signature_method"] = u"HMAC-SHA1";
  oauth[u"oauth_consumer_key"] = consumerKey;
  // Empty optional values are left out altogether, because a parameter with an empty value would
  // still be signed and sent.
  if (!token.empty()) oauth[u"oauth_token"] = token;
  if (!verifier.empty()) oauth[u"oauth_verifier"] = verifier;
  // Both verifiers share one key, so verifier2 replaces verifier when both are given.
  if (!verifier2.empty()) oauth[u"oauth_verifier"] = verifier2;
  return oauth;
}

std::u16string NormalizeUrl(const std::u16string& url) {
  const std::size_t schemeEnd = url.find(u"://");
  if (schemeEnd == std::u16string::npos || !IsScheme(url.substr(0, schemeEnd))) return {};
  const std::u16string scheme = AsciiLower(url.substr(0, schemeEnd));
  const std::size_t authorityStart = schemeEnd + 3;
  std::size_t authorityEnd = url.find_first_of(u"/?#", authorityStart);
  if (authorityEnd == std::u16string::npos) authorityEnd = url.size();
  std::u16string authority = url.substr(authorityStart, authorityEnd - authorityStart);
  // User information ("user:password@") is not part of the signed URL.
  const std::size_t at = authority.rfind(u'@');
  if (at != std::u16string::npos) authority.erase(0, at + 1);

  std::u16string host = authority;
  std::u16string port;
  const std::size_t colon = authority.rfind(u':');
  const std::size_t bracket = authority.rfind(u']');  // an IPv6 literal holds colons
  // In "[::1]" the last colon lies before the bracket and belongs to the address, so there is no
  // port; in "[::1]:8080" it lies after the bracket and starts the port.
  if (colon != std::u16string::npos && (bracket == std::u16string::npos || colon > bracket)) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (!port.empty() && !AllDigits(port)) return {};
  }
  if (host.empty()) return {};
  // Leading zeros do not make another port.
  while (port.size() > 1 && port.front() == u'0') port.erase(0, 1);

  std::u16string path;
  if (authorityEnd < url.size() && url[authorityEnd] == u'/') {
    const std::size_t pathEnd = url.find_first_of(u"?#", authorityEnd);
    path = url.substr(authorityEnd, pathEnd == std::u16string::npos ? std::u16string::npos
                                                                    : pathEnd - authorityEnd);
  }
  if (path.empty()) path = u"/";

  std::u16string out = scheme + u"://" + AsciiLower(host);
  const bool defaultPort = port.empty() || (scheme == u"http" && port == u"80") ||
                           (scheme == u"https" && port == u"443");
  if (!defaultPort && (scheme == u"http" || scheme == u"https")) out += u":" + port;
  return out + path;
}

std::u16string NormalizeParameters(const ParamList& parameters) {
  ParamList encoded;
  encoded.reserve(parameters.size());
  for (const auto& [name, value] : parameters)
    encoded.emplace_back(PercentEncode(name), PercentEncode(value));
  // The encoded texts are ASCII, so comparing code units is byte order.
  std::sort(encoded.begin(), encoded.end());
  std::u16string out;
  for (const auto& [name, value] : encoded) {
    // An entry adds at least its "=", so the text is empty here for the first entry alone, even
    // when names are empty.
    if (!out.empty()) out.push_back(u'&');
    out += name;
    out.push_back(u'=');
    out += value;
  }
  return out;
}

std::u16string NormalizeParameters(const ParamMap& parameters) {
  return NormalizeParameters(ParamList(parameters.begin(), parameters.end()));
}

std::u16string SignatureBaseString(const std::u16string& method,
                                   const std::u16string& normalizedUrl,
                                   const std::u16string& normalizedParameters) {
  // The parameters are encoded a second time here, as OAuth requires: a space that became "%20"
  // ends up as "%2520". The two bare "&" therefore remain the only separators. The method goes in
  // exactly as given.
  return method + u"&" + PercentEncode(normalizedUrl) + u"&" + PercentEncode(normalizedParameters);
}

std::u16string SigningKey(const std::u16string& consumerSecret, const std::u16string& tokenSecret) {
  // The "&" stays even when the token secret is empty, as it is before a token has been obtained.
  return PercentEncode(consumerSecret) + u"&" + PercentEncode(tokenSecret);
}

std::u16string HmacSha1Signature(const std::u16string& key, const std::u16string& baseString) {
  return EncodeDigest(HmacSha1(WideToUtf8(key), WideToUtf8(baseString)));
}

std::u16string OAuthHeaderLine(const ParamMap& oauthParameters) {
  std::u16string line = u"Authorization: OAuth ";
  bool first = true;
  for (const auto& [name, value] : oauthParameters) {
    if (!first) line.push_back(u',');
    first = false;
    // Encoding the values keeps quotes and commas in them from breaking the header's own syntax.
    line += PercentEncode(name) + u"=\"" + PercentEncode(value) + u"\"";
  }
  return line + u"\r\n";
}

std::optional<OAuthRequest> SignRequest(
    const OAuthSources& sources, const std::u16string& consumerSecret, const std::u16string& token,
    const std::u16string& tokenSecret, const std::u16string& verifier,
    const std::u16string& verifier2, const std::u16string& method, const std::u16string& url,
    const ParamList& formParameters) {
  const std::u16string normalizedUrl = NormalizeUrl(url);
  // Checked before the sources are called, so a bad URL uses up no nonce.
  if (normalizedUrl.empty()) return std::nullopt;
  const std::u16string nonce = sources.nonce ? sources.nonce() : std::u16string();
  const std::u16string timestamp = sources.timestamp ? sources.timestamp() : std::u16string();
  if (nonce.empty() || timestamp.empty()) return std::nullopt;

  OAuthRequest request;
  request.method = method;
  // The fragment is neither sent nor signed.
  request.url = url.substr(0, url.find(u'#'));
  request.oauthParameters =
      BuildOAuthParameters(sources.consumerKey, token, verifier, verifier2, nonce, timestamp);

  // The query is decoded here and encoded again in NormalizeParameters, so differently escaped
  // spellings of a value sign alike.
  ParamList signed_ = ParametersOfQuery(QueryOfUrl(url));
  signed_.insert(signed_.end(), formParameters.begin(), formParameters.end());
  signed_.insert(signed_.end(), request.oauthParameters.begin(), request.oauthParameters.end());
  request.baseString = SignatureBaseString(method, normalizedUrl, NormalizeParameters(signed_));

  const std::u16string signature =
      HmacSha1Signature(SigningKey(consumerSecret, tokenSecret), request.baseString);
  if (signature.empty()) return std::nullopt;
  // Added after the base string is built, because the signature cannot cover itself; the header
  // line must follow so that it includes it.
  request.oauthParameters[u"oauth_signature"] = signature;
  request.headerLine = OAuthHeaderLine(request.oauthParameters);
  return request;
}

std::u16string SignedRequest(const OAuthSender& send, const std::u16string& consumerSecret,
                             const std::u16string& token, const std::u16string& tokenSecret,
                             const std::u16string& verifier, const std::u16string& verifier2,
                             const std::u16string& method, const std::u16string& url,
                             const OAuthSources& sources) {
  // No form parameters are passed on, so a caller that sends a form body needs SignRequest to have
  // them signed.
  const std::optional<OAuthRequest> request =
      SignRequest(sources, consumerSecret, token, tokenSecret, verifier, verifier2, method, url);
  if (!request || !send) return {};
  return send(request->headerLine, request->method, request->url);
}

}  // namespace velmora
