// OAuth 1.0a request signing with HMAC-SHA1 (RFC 5849): the signature base
// string, the signing key and the "Authorization: OAuth" header line. Pure
// text work; sending the request is the caller's job (see SignedRequest).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"

namespace velmora {

// Request parameters in their decoded form, in the order they were found. A
// name may occur more than once (a ParamMap would keep only one of them).
using ParamList = std::vector<std::pair<std::u16string, std::u16string>>;

// Where the per-request values of a signature come from. The defaults are the
// application's consumer key and a fresh nonce and timestamp per request;
// tests and the local demo server replace them.
struct OAuthSources {
  std::u16string consumerKey = DefaultConsumerKey();
  std::function<std::u16string()> nonce = [] { return MakeNonce(); };
  std::function<std::u16string()> timestamp = [] { return MakeTimestamp(); };

  // The consumer key the program is built with.
  static std::u16string DefaultConsumerKey();
};

// The consumer secret the program is built with.
std::u16string DefaultConsumerSecret();

// A request ready to send: the target without its fragment, the header line
// to add, and what the signature was computed over (for diagnostics and tests;
// neither it nor the header may be logged, the header carries the token).
struct OAuthRequest {
  std::u16string method;
  std::u16string url;
  ParamMap oauthParameters;  // decoded values, oauth_signature included
  std::u16string baseString;
  std::u16string headerLine;
};

// Percent-decodes a query or form-encoded text: "+" is a space and %XX a byte
// of the UTF-8 form; a "%" not followed by two hexadecimal digits stays as it is.
std::u16string PercentDecode(const std::u16string& text);

// The parameters of a query or form-encoded body, decoded: pieces are cut at
// "&" (empty pieces dropped) and at their first "="; a piece without "=" is a
// name with an empty value. Duplicates are all kept.
ParamList ParametersOfQuery(const std::u16string& query);

// The OAuth protocol parameters of one request: oauth_consumer_key,
// oauth_nonce, oauth_signature_method "HMAC-SHA1", oauth_timestamp,
// oauth_version "1.0", plus oauth_token and oauth_verifier when not empty.
// When both verifiers are given the second wins.
ParamMap BuildOAuthParameters(const std::u16string& consumerKey, const std::u16string& token,
                              const std::u16string& verifier, const std::u16string& verifier2,
                              const std::u16string& nonce, const std::u16string& timestamp);

// scheme://host[:port]/path with scheme and host in lower case, the port only
// when it is not the scheme's default (80 for http, 443 for https; never shown
// for other schemes), no user information, query or fragment, and "/" for an
// empty path. Empty when the URL has no "scheme://host".
std::u16string NormalizeUrl(const std::u16string& url);

// Every name and value percent-encoded, the pairs sorted by name and then by
// value (byte order of the encoded texts), each written name=value and joined
// with "&".
std::u16string NormalizeParameters(const ParamList& parameters);
std::u16string NormalizeParameters(const ParamMap& parameters);

// method & encoded normalised URL & encoded normalised parameters.
std::u16string SignatureBaseString(const std::u16string& method,
                                   const std::u16string& normalizedUrl,
                                   const std::u16string& normalizedParameters);

// PercentEncode(consumer secret) & PercentEncode(token secret).
std::u16string SigningKey(const std::u16string& consumerSecret, const std::u16string& tokenSecret);

// Base64 of HMAC-SHA1(key, base string) over their UTF-8 forms, not yet
// percent-encoded; empty when the digest cannot be computed.
std::u16string HmacSha1Signature(const std::u16string& key, const std::u16string& baseString);

// "Authorization: OAuth " then name="value" for each entry in name order,
// joined by "," without spaces, and "\r\n". Every value is percent-encoded.
std::u16string OAuthHeaderLine(const ParamMap& oauthParameters);

// Signs one request. The signature covers the URL's query parameters, the
// form parameters of its body (only for a form-encoded body) and the OAuth
// parameters. Empty token, verifier or secrets are left out as the protocol
// says. Nothing when the URL cannot be normalised or the nonce, timestamp or
// signature is empty (the random source or the digest failed).
std::optional<OAuthRequest> SignRequest(
    const OAuthSources& sources, const std::u16string& consumerSecret, const std::u16string& token,
    const std::u16string& tokenSecret, const std::u16string& verifier,
    const std::u16string& verifier2, const std::u16string& method, const std::u16string& url,
    const ParamList& formParameters = {});

// Sends a signed request: the header line, the method and the URL; returns
// the response text (empty when the request failed).
using OAuthSender = std::function<std::u16string(
    const std::u16string& headerLine, const std::u16string& method, const std::u16string& url)>;

// Signs and sends a request without body and returns the response text.
// A request that cannot be signed is not sent; the result is then empty.
std::u16string SignedRequest(const OAuthSender& send, const std::u16string& consumerSecret,
                             const std::u16string& token, const std::u16string& tokenSecret,
                             const std::u16string& verifier, const std::u16string& verifier2,
                             const std::u16string& method, const std::u16string& url,
                             const OAuthSources& sources = {});

}  // namespace velmora
