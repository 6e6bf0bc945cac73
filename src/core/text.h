// Text conversions and the small encoding helpers shared by the camera
// records and the web-service clients. Program text is UTF-16
// (std::u16string); bytes on the wire and in camera records are UTF-8.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velmora {

// UTF-16 <-> UTF-8 on standard strings. Empty input gives empty output; the
// result is taken up to its first zero. Malformed input (unpaired surrogates,
// invalid UTF-8) is replaced by U+FFFD rather than dropped silently.
std::string WideToUtf8(const std::u16string& wide);
std::u16string Utf8ToWide(const std::string& utf8);

// The same on zero-terminated texts; a null pointer gives an empty result.
std::string TextToUtf8(const char16_t* text);
std::u16string Utf8ToText(const char* text);

// OAuth percent-encoding: the UTF-8 bytes, with every byte outside
// A-Z a-z 0-9 - . _ ~ written as %XX (upper-case hexadecimal).
std::u16string PercentEncode(const std::u16string& text);

// RFC 2104 HMAC with SHA-1; returns the raw 20-byte digest, empty on failure.
std::string HmacSha1(const std::string& key, const std::string& message);

// Base64 text of a digest; empty for an empty input.
std::u16string EncodeDigest(const std::string& digest);

// 17 letters or digits from a cryptographically secure generator.
std::u16string MakeNonce();

// Decimal seconds since 1970-01-01 00:00 UTC.
std::u16string MakeTimestamp();

// Query parameters ordered by plain comparison of UTF-16 code units.
using ParamMap = std::map<std::u16string, std::u16string>;

// The query part of a URL, without "?" and without any "#" fragment.
std::u16string QueryOfUrl(const std::u16string& url);

// "a=1&b=2" into a map; pieces without exactly one "=" are ignored, later
// duplicates win, nothing is percent-decoded.
ParamMap ParseQuery(const std::u16string& query);

// Splits at each separator; empty parts are kept only when keepEmpty is set.
std::vector<std::u16string> SplitText(const std::u16string& text, char16_t separator, bool keepEmpty);

// Decodes the escapes of a JSON string value given without its quotes.
std::u16string UnescapeJson(const std::u16string& value);

}  // namespace velmora
