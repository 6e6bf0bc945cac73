// Text conversions and the small encoding helpers shared by the camera
// records and the web-service clients. Program text is UTF-16
// (std::u16string); bytes on the wire and in camera records are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// UTF-16 <-> UTF-8 on standard strings. Empty input gives empty output; the
// result is taken up to its first zero. Malformed input (unpaired surrogates,
// invalid UTF-8) is replaced by U+FFFD rather than dropped silently: each
// maximal ill-formed UTF-8 subsequence becomes one U+FFFD.
std::string WideToUtf8(const std::u16string& wide);
std::u16string Utf8ToWide(const std::string& utf8);

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF). A zero byte is a character like any other here.
bool IsValidUtf8(std::string_view bytes);

// The same on zero-terminated texts; a null pointer gives an empty result.
std::string TextToUtf8(const char16_t* text);
std::u16string Utf8ToText(const char* text);

// OAuth percent-encoding: the UTF-8 bytes, with every byte outside
// A-Z a-z 0-9 - . _ ~ written as %XX (upper-case hexadecimal).
std::u16string PercentEncode(const std::u16string& text);

// RFC 2104 HMAC with SHA-1; returns the raw 20-byte digest, empty on failure.
// Keys of any length are accepted (longer than 64 bytes are hashed first, as
// RFC 2104 prescribes).
std::string HmacSha1(const std::string& key, const std::string& message);

// Base64 text of a digest; empty for an empty input.
std::u16string EncodeDigest(const std::string& digest);

// Fills `out` from the kernel's cryptographically secure generator; false
// when it cannot.
bool SecureRandomBytes(void* out, std::size_t size);

// 17 letters or digits from the secure generator (SecureRandomBytes). Each
// character is drawn without modulo bias. Empty only if the generator fails,
// which a caller must treat as an error.
std::u16string MakeNonce();

// The same with the random source given: `next` stores a fresh 32-bit value
// and returns true, or returns false when no value is available (the nonce
// is then empty). Values in the biased top range are rejected and drawn again.
using RandomWordSource = std::function<bool(std::uint32_t&)>;
std::u16string MakeNonce(const RandomWordSource& next);

// Decimal seconds since 1970-01-01 00:00 UTC (a clock set before 1970 gives "0").
std::u16string MakeTimestamp();

// Query parameters ordered by plain comparison of UTF-16 code units.
using ParamMap = std::map<std::u16string, std::u16string>;

// The query part of a URL, without "?" and without any "#" fragment. Only the
// first 4096 characters from the first "?" or "#" are looked at.
std::u16string QueryOfUrl(const std::u16string& url);

// "a=1&b=2" into a map; pieces without exactly one "=" are ignored, later
// duplicates win, nothing is percent-decoded.
ParamMap ParseQuery(const std::u16string& query);

// Splits at each separator; empty parts are kept only when keepEmpty is set.
std::vector<std::u16string> SplitText(const std::u16string& text, char16_t separator,
                                      bool keepEmpty);

// Decodes the escapes of a JSON string value given without its quotes:
// "\uXXXX" becomes its code unit (surrogate pairs come out as their two
// units) and each "\\" becomes one backslash, also at the very start or end
// of the value. Other escapes ("\n", "\/", "\"") are left as they stand.
std::u16string UnescapeJson(const std::u16string& value);

// Decodes one "\u" escape of up to six characters: "\u" is read as " 0x",
// the text is split at spaces and each token gives one code unit, read as
// hexadecimal ("0x" prefix accepted, stopping at the first other character;
// a token without digits gives 0).
std::u16string DecodeUnicodeEscape(const std::u16string& escape);

}  // namespace velmora
