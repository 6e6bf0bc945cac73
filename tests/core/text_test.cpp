/*
 * Checks the text helpers that the sign-in code builds on: UTF-8 and UTF-16 conversion,
 * percent-encoding, HMAC-SHA1 with its Base64 form, nonces and timestamps, query splitting and
 * JSON escapes. Fixed inputs are compared with literal results, taken from the RFC examples where
 * a row says so. Hex and Unhex carry binary data in and out of readable literals. Values replaces
 * the random source with a known sequence, which makes the nonce predictable. The nonce and
 * timestamp tests that use the real sources check form and range instead of exact text.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Used for digests and for malformed UTF-8, neither of which can be printed as it is.
std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    // The cast comes before the shift because char may be signed: byte 0xC3 would then be -61, and
    // the shift would give a negative index. As unsigned it gives 12 and 3, the digits c and 3.
    out.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
    out.push_back(kDigits[static_cast<unsigned char>(c) & 15]);
  }
  return out;
}

// Expects an even number of hexadecimal digits. A single digit left at the end is dropped, and
// std::stoi throws on a pair that does not start with a number.
std::string Unhex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// ---- UTF-8 / UTF-16 -------------------------------------------------------

struct WellFormed {
  // The tests for malformed text use this pair too. There one side is the broken input and the
  // other the expected text with replacement characters.
  std::string utf8;
  std::u16string utf16;
};

// Each row runs in both directions and through both kinds of functions: those taking a string and
// those taking a pointer to zero-terminated text. The results have to be the same.
TEST(Utf, WellFormedTextConvertsBothWays) {
  const WellFormed cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"caf\xC3\xA9", u"caf\u00e9"},
      {"\xE2\x82\xAC 5", u"\u20ac 5"},
      {"\xF0\x9D\x84\x9E", u"\xD834\xDD1E"},  // U+1D11E, a surrogate pair
      {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\xFFFF\xDBFF\xDFFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToWide(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(WideToUtf8(c.utf16), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8ToText(c.utf8.c_str()), c.utf16) << c.utf8;
    EXPECT_EQ(TextToUtf8(c.utf16.c_str()), c.utf8) << c.utf8;
  }
}

// One replacement character stands for the longest start of a valid sequence, not for each byte.
// E2 82 could still become a character and gives one; in E0 80 80 the second byte can never follow
// E0, so the three bytes give three.
TEST(Utf, MalformedUtf8BecomesReplacementCharacters) {
  // The literal before "A" is split because a hexadecimal escape takes as many digits as follow,
  // and A is one of them.
  const WellFormed cases[] = {
      {"\x80", u"\xFFFD"},      // lone continuation byte
      {"a\xC3", u"a\xFFFD"},    // truncated at the end
      {"\xE2\x82", u"\xFFFD"},  // one maximal subpart
      {"\xE2\x82"
       "A",
       u"\xFFFD"
       "A"},                                              // the next character survives
      {"\xC0\xAF", u"\xFFFD\xFFFD"},                      // overlong form
      {"\xE0\x80\x80", u"\xFFFD\xFFFD\xFFFD"},            // overlong three-byte form
      {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},            // encoded surrogate
      {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},  // above U+10FFFF
      {"\xFF\xFE", u"\xFFFD\xFFFD"},
      {"\xF0\x9D\x84", u"\xFFFD"},  // four-byte form cut short
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToWide(c.utf8), c.utf16) << Hex(c.utf8);
}

// A surrogate without its partner becomes U+FFFD, which is the three bytes EF BF BD. The character
// after it is kept, and a pair in the wrong order counts as two single surrogates.
TEST(Utf, UnpairedSurrogatesBecomeReplacementCharacters) {
  const WellFormed cases[] = {
      {"\xEF\xBF\xBD", u"\xD800"},
      {"\xEF\xBF\xBD", u"\xDC00"},
      {"\xEF\xBF\xBD"
       "a",
       u"\xD83D"
       "a"},
      {"\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDE00\xD83D"},  // reversed pair
  };
  for (const auto& c : cases) EXPECT_EQ(WideToUtf8(c.utf16), c.utf8) << Hex(c.utf8);
}

TEST(Utf, ResultEndsAtFirstZero) {
  // The length 5 puts the zero and the text after it into the input. Without it the constructor
  // itself would stop at the zero and the check would prove nothing.
  EXPECT_EQ(Utf8ToWide(std::string("ab\0cd", 5)), u"ab");
  EXPECT_EQ(WideToUtf8(std::u16string(u"ab\0cd", 5)), "ab");
}

TEST(Utf, NullTextGivesEmptyResult) {
  EXPECT_EQ(TextToUtf8(nullptr), "");
  EXPECT_EQ(Utf8ToText(nullptr), u"");
}

// ---- Percent-encoding -----------------------------------------------------

TEST(PercentEncode, EncodesEverythingButUnreservedCharacters) {
  struct Case {
    std::u16string text;
    std::u16string encoded;
  };
  const Case cases[] = {
      {u"", u""},
      {u"a b~c*", u"a%20b~c%2A"},
      {u"caf\u00e9", u"caf%C3%A9"},
      {u"ABCXYZabcxyz0189-._~", u"ABCXYZabcxyz0189-._~"},  // RFC 3986 unreserved set
      {u":/?#[]@!$&'()*+,;=%", u"%3A%2F%3F%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D%25"},
      {u"=%3D", u"%3D%253D"},  // RFC 5849 section 3.4.1.3.1, parameter c2
      {u"Ladies + Gentlemen", u"Ladies%20%2B%20Gentlemen"},
      {u"Dogs, Cats & Mice", u"Dogs%2C%20Cats%20%26%20Mice"},
      {u"\u2603", u"%E2%98%83"},
      {u"\xD83D\xDE00", u"%F0%9F%98%80"},
      {u"\x7F\x01", u"%7F%01"},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentEncode(c.text), c.encoded) << WideToUtf8(c.text);
}

// ---- HMAC-SHA1 and its Base64 text ---------------------------------------

TEST(HmacSha1, MatchesRfc2202TestCases) {
  // Key and data are raw bytes held in strings; the digest is written in hexadecimal.
  struct Case {
    std::string key;
    std::string data;
    const char* digest;
  };
  // The 80-byte keys are longer than the 64-byte block of SHA-1 and take the path where the key is
  // hashed first.
  const Case cases[] = {
      {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
      {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {std::string(20, '\xaa'), std::string(50, '\xdd'),
       "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
      {Unhex("0102030405060708090a0b0c0d0e0f10111213141516171819"), std::string(50, '\xcd'),
       "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
      {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
      {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
      {std::string(80, '\xaa'),
       "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
       "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
  };
  // HmacSha1 returns the 20 raw bytes, hence the conversion before comparing.
  for (const auto& c : cases) EXPECT_EQ(Hex(HmacSha1(c.key, c.data)), c.digest) << c.data;
}

TEST(HmacSha1, AcceptsEmptyAndLongKeys) {
  EXPECT_EQ(Hex(HmacSha1("", "")), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
  // Keys above 1024 bytes are hashed like any key longer than a block.
  EXPECT_EQ(HmacSha1(std::string(2000, 'k'), "m").size(), 20u);
}

// Twenty bytes are six groups of three and two bytes left over, which makes 28 characters with one
// = at the end. The digest starting with ef fc df begins with 7/zf, so the standard alphabet with
// its slash is used.
TEST(EncodeDigest, GivesBase64OfTheDigest) {
  EXPECT_EQ(EncodeDigest(""), u"");
  EXPECT_EQ(EncodeDigest(HmacSha1("Jefe", "what do ya want for nothing?")),
            u"7/zfauXrL6LSdBbV8YTfnCWafHk=");
  std::string twenty;
  // The bytes 0 to 19 put a zero first, where a function that treats its input as zero-terminated
  // would give an empty text.
  for (int i = 0; i < 20; ++i) twenty.push_back(static_cast<char>(i));
  EXPECT_EQ(EncodeDigest(twenty), u"AAECAwQFBgcICQoLDA0ODxAREhM=");
}

// ---- Nonce and timestamp --------------------------------------------------

bool IsAlnum(char16_t c) {
  // Compares ranges instead of calling std::isalnum, which depends on the locale and is undefined
  // for most char16_t values.
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// With 62 possible characters in 17 places a repetition among 50 nonces is practically impossible,
// so a smaller set points to a source that repeats itself.
TEST(MakeNonce, GivesSeventeenLettersOrDigits) {
  std::set<std::u16string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::u16string nonce = MakeNonce();
    ASSERT_EQ(nonce.size(), 17u);
    for (const char16_t c : nonce) EXPECT_TRUE(IsAlnum(c)) << WideToUtf8(nonce);
    seen.insert(nonce);
  }
  EXPECT_EQ(seen.size(), 50u);
}

// Feeds the given values in turn, then reports no more values.
RandomWordSource Values(std::vector<std::uint32_t> values) {
  // The lambda owns the values and its position, and is mutable so that the position can advance
  // between calls. Returning false is how a source reports failure.
  return [values = std::move(values), at = std::size_t{0}](std::uint32_t& out) mutable {
    if (at >= values.size()) return false;
    out = values[at++];
    return true;
  };
}

// Traced through the row: 0, 25, 26, 51, 52 and 61 give a, z, A, Z, 0 and 9. 62 wraps to a, and
// 4294967291 leaves 61, which is 9. The next two values are rejected, since using them would
// favour the first characters. 1 gives b, and the eight values of 2 added below fill up the 17
// places: 19 values less two rejected.
TEST(MakeNonce, MapsValuesModulo62AndRejectsTheBiasedTop) {
  // 4294967292 is the first value of the incomplete last round of 62.
  std::vector<std::uint32_t> values = {0,  25,          26,          51,          52, 61,
                                       62, 4294967291u, 4294967292u, 4294967295u, 1};
  while (values.size() < 19) values.push_back(2);
  EXPECT_EQ(MakeNonce(Values(values)), u"azAZ09a9bcccccccc");
}

TEST(MakeNonce, FailingSourceGivesEmptyNonce) {
  // Three usable values are not enough, and the part already built must not be returned.
  EXPECT_EQ(MakeNonce(Values({1, 2, 3})), u"");                                      // runs dry
  EXPECT_EQ(MakeNonce(Values(std::vector<std::uint32_t>(1000, 0xFFFFFFFFu))), u"");  // never usable
  // An empty source has nothing to call and is treated as a failure.
  EXPECT_EQ(MakeNonce(RandomWordSource{}), u"");
}

TEST(MakeTimestamp, IsTheCurrentSecondInDecimal) {
  const auto now = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  // The clock is read before and after the call, so the check holds even if a second passes in
  // between.
  const long long before = now();
  const std::u16string stamp = MakeTimestamp();
  const long long after = now();
  // Empty text or other characters would make std::stoll below throw, so these checks end the test
  // first.
  ASSERT_FALSE(stamp.empty());
  for (const char16_t c : stamp) ASSERT_TRUE(c >= u'0' && c <= u'9');
  const long long value = std::stoll(WideToUtf8(stamp));
  EXPECT_GE(value, before);
  EXPECT_LE(value, after);
}

// ---- Query strings --------------------------------------------------------

TEST(QueryOfUrl, TakesThePartBetweenQuestionMarkAndFragment) {
  // The first question mark starts the query, later ones belong to it, and a # ends it when it
  // comes after that question mark.
  struct Case {
    std::u16string url;
    std::u16string query;
  };
  const Case cases[] = {
      {u"https://example.com/cb?x=1#frag", u"x=1"},
      {u"https://example.com/cb?a=1&b=2", u"a=1&b=2"},
      {u"https://example.com/cb", u""},
      {u"https://example.com/cb#frag", u""},
      {u"https://example.com/cb#frag?x=1",
       u"x=1"},  // a question mark after the fragment still counts
      {u"https://example.com/cb?", u""},
      {u"?a=b?c", u"a=b?c"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(QueryOfUrl(c.url), c.query) << WideToUtf8(c.url);
}

TEST(QueryOfUrl, LooksAtNoMoreThan4096Characters) {
  const std::u16string value(5000, u'v');
  const std::u16string query = QueryOfUrl(u"http://h/p?k=" + value);
  // The full query has 5002 characters. What remains is k= and 4093 of the 5000 letters, cut
  // without any sign to the caller.
  EXPECT_EQ(query.size(), 4095u);  // 4096 characters counting the "?"
  EXPECT_EQ(query.substr(0, 2), u"k=");
}

// Pieces without an equals sign or with several are dropped silently, and a later key replaces an
// earlier one. Nothing is decoded here: a%20b and x+y stay as they are, so decoding is a separate
// step after the split.
TEST(ParseQuery, KeepsPiecesWithExactlyOneEqualsSign) {
  struct Case {
    std::u16string query;
    ParamMap params;
  };
  const Case cases[] = {
      {u"a=1&&b=&c&d=x=y", {{u"a", u"1"}, {u"b", u""}}},
      {u"k=1&k=2", {{u"k", u"2"}}},
      {u"", {}},
      {u"&&&", {}},
      {u"=v", {{u"", u"v"}}},
      {u"oauth_token=a%20b&oauth_verifier=x+y",
       {{u"oauth_token", u"a%20b"}, {u"oauth_verifier", u"x+y"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseQuery(c.query), c.params) << WideToUtf8(c.query);
}

TEST(ParamMap, OrdersByCodeUnits) {
  const ParamMap params = ParseQuery(u"b=1&_=2&B=3&a=4&\u00e9=5");
  std::u16string order;
  for (const auto& [key, value] : params) order += key;
  EXPECT_EQ(order, u"B_ab\u00e9");
}

TEST(SplitText, EmitsPartsBetweenSeparators) {
  struct Case {
    std::u16string text;
    // When set, there is always one part more than there are separators: the four commas of ,a,,b,
    // give five parts, and an empty text gives one empty part.
    bool keepEmpty;
    std::vector<std::u16string> parts;
  };
  const Case cases[] = {
      {u"a,b", false, {u"a", u"b"}},
      {u",a,,b,", false, {u"a", u"b"}},
      {u",a,,b,", true, {u"", u"a", u"", u"b", u""}},
      {u"", false, {}},
      {u"", true, {u""}},
      {u"abc", true, {u"abc"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SplitText(c.text, u',', c.keepEmpty), c.parts) << WideToUtf8(c.text);
}

// ---- JSON string values ---------------------------------------------------

TEST(UnescapeJson, DecodesUnicodeEscapesAndDoubleBackslashes) {
  // Narrower than DecodeJsonString: unicode escapes and double backslashes are decoded, but \n, \/
  // and \" stay escaped.
  struct Case {
    std::u16string value;
    std::u16string text;
  };
  const Case cases[] = {
      {u"caf\\u00e9", u"caf\u00e9"},
      {u"a\\\\b", u"a\\b"},
      {u"\\\\start", u"\\start"},  // a backslash at the very start is kept
      {u"end\\\\", u"end\\"},      // ... and at the very end
      {u"\\\\", u"\\"},
      {u"a\\\\\\\\b", u"a\\\\b"},
      {u"\\u00C9\\u00e9\\u00C9", u"\u00C9\u00e9\u00C9"},
      {u"\\ud83d\\ude00!", u"\xD83D\xDE00!"},
      {u"C:\\\\u0041", u"C:\\u0041"},  // an escaped backslash is no escape
      {u"plain", u"plain"},
      {u"", u""},
      {u"line\\nnext \\/ \\\"q\\\"", u"line\\nnext \\/ \\\"q\\\""},  // other escapes stay
      {u"x\\uZZZZy", std::u16string(u"x\0y", 3)},  // no hexadecimal digits: U+0000
      // A decoded backslash starts an escape with the text after it.
      {u"\\u005cu0041", u"A"},
      {u"\\u005c\\u005cu0041", u"\\A"},
      {u"\\u12\\u0041", std::u16string(u"\x12\x00"
                                       u"0041",
                                       6)},  // an escape takes four characters at most
  };
  for (const auto& c : cases) EXPECT_EQ(UnescapeJson(c.value), c.text) << WideToUtf8(c.value);
}

// A profile of a few hundred kilobytes with distinct escapes is read in one
// pass. Decoding it escape by escape over the whole text took minutes: such a
// regression shows as this case running into CTest's time limit, and the
// speed itself is not timed here.
TEST(UnescapeJson, ManyDistinctEscapesAreDecodedInOnePass) {
  std::u16string value;
  std::u16string text;
  for (int i = 0; i < 150000; ++i) {
    // Runs from U+4E00 to U+D6B7 and so stays below the surrogates at U+D800; each escape stands
    // for one complete character.
    const char16_t c = static_cast<char16_t>(0x4e00 + i % 35000);
    // Holds the backslash, the u, four digits and the terminating zero, seven characters in all.
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
    value += Utf8ToWide(escape);
    text.push_back(c);
  }
  EXPECT_EQ(UnescapeJson(value), text);
}

// An escape with fewer than four characters left takes what there is. Both 00 and no digits at all
// give U+0000, and reading must stop at the end of the value.
TEST(UnescapeJson, EscapeCutShortAtTheEndStaysInsideTheValue) {
  EXPECT_EQ(UnescapeJson(u"ab\\u00"), std::u16string(u"ab\0", 3));
  EXPECT_EQ(UnescapeJson(u"ab\\u"), std::u16string(u"ab\0", 3));
}

TEST(DecodeUnicodeEscape, ReadsEachTokenAsHexadecimal) {
  struct Case {
    std::u16string escape;
    std::u16string text;
  };
  // Reading a number stops at the first character that is not a hexadecimal digit, so 00g1 gives
  // 0. A space separates two numbers within one escape: 4 2 gives U+0004 and U+0002.
  const Case cases[] = {
      {u"\\u0041", u"A"},
      {u"\\uFFFF", u"\xFFFF"},
      {u"\\u00g1", std::u16string(1, 0)},
      {u"\\u4 2", u"\x04\x02"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeUnicodeEscape(c.escape), c.text) << WideToUtf8(c.escape);
}

}  // namespace
}  // namespace velmora
