/*
 * Converts program text between UTF-16 and UTF-8, undoes JSON escapes, splits query strings, and
 * makes the digests, nonces and timestamps. The public conversions are thin wrappers over the two
 * converters in the unnamed namespace, and percent-encoding and digest text go through them too. A
 * JSON value passes through three stages: UnescapeJson cuts it at double backslashes, DecodePiece
 * finds the escapes in each piece, and DecodeUnicodeEscape turns one escape into code units. The
 * functions share no mutable state, so the order of calls does not matter. Failure shows as an
 * empty result or false, which callers have to check.
 */
#include "core/text.h"

#ifndef _WIN32
#include <nettle/hmac.h>
#include <sys/random.h>
#endif

#include <cerrno>
#include <chrono>

#include "core/base64.h"

namespace velmora {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Does no checking of its own: `cp` must be at most 0x10FFFF and not a surrogate, which
// Utf16ToUtf8 ensures. For example, U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Utf16ToUtf8(const char16_t* units, std::size_t count) {
  std::string out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t u = units[i];
    if (u == 0) break;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
        // Each half carries ten bits above the 0x10000 base: D83D DE00 gives 0x10000 + 0xF400 +
        // 0x200 = 0x1F600.
        const std::uint32_t cp = 0x10000 + ((static_cast<std::uint32_t>(u) - 0xD800) << 10) +
                                 (static_cast<std::uint32_t>(units[i + 1]) - 0xDC00);
        AppendUtf8(out, cp);
        // The low half is already used; without this step it would be read again as an unpaired
        // surrogate and add a U+FFFD.
        ++i;
      } else {
        // Only the high half is replaced. The unit after it is read on its own, so D800 0041 gives
        // U+FFFD and then "A".
        AppendUtf8(out, kReplacement);
      }
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

// Decodes UTF-8 following the well-formed byte sequences of the Unicode
// standard: each maximal ill-formed subsequence gives one U+FFFD, overlong
// forms, surrogates and values above U+10FFFF are ill-formed.
std::u16string Utf8ToUtf16(const unsigned char* bytes, std::size_t count) {
  std::u16string out;
  out.reserve(count);
  std::size_t i = 0;
  while (i < count) {
    const unsigned char b = bytes[i];
    if (b == 0) break;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    int need = 0;
    std::uint32_t cp = 0;
    // Bounds for the next continuation byte only. Some lead bytes narrow them for the first
    // continuation byte; the loop below then widens them again.
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of values below 0x80.
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      cp = b & 0x0F;
      // E0 A0 80 is U+0800, the first value that needs three bytes; a lower second byte would be
      // overlong. After ED, a second byte from A0 up would give a surrogate.
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      cp = b & 0x07;
      // F0 90 80 80 is U+10000, the first value that needs four bytes, and F4 8F BF BF is
      // U+10FFFF, the last one allowed.
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    ++i;
    bool complete = true;
    for (int k = 0; k < need; ++k) {
      // The byte that does not fit is not consumed, so the outer loop reads it again as a possible
      // start: E2 82 41 gives one U+FFFD and then "A".
      if (i >= count || bytes[i] < lo || bytes[i] > hi) {
        complete = false;
        break;
      }
      cp = (cp << 6) | (bytes[i] & 0x3Fu);
      lo = 0x80;
      hi = 0xBF;
      ++i;
    }
    if (!complete) {
      out.push_back(kReplacement);
    } else if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// One token of a "\u" escape: hexadecimal with an optional "0x" prefix,
// stopping at the first other character; too large a value saturates.
char16_t HexToken(const std::u16string& token) {
  std::size_t i = 0;
  if (token.size() >= 2 && token[0] == u'0' && (token[1] == u'x' || token[1] == u'X')) i = 2;
  std::uint32_t value = 0;
  for (; i < token.size(); ++i) {
    const int digit = HexDigit(token[i]);
    if (digit < 0) break;
    value = value * 16 + static_cast<std::uint32_t>(digit);
    // Checked after each digit, so `value` is at most 0xFFFF before the next multiplication and
    // cannot overflow.
    if (value > 0xFFFF) return 0xFFFF;
  }
  return static_cast<char16_t>(value);
}

void ReplaceAll(std::u16string& text, const std::u16string& from, const std::u16string& to) {
  // An empty `from` would be found at every position without moving `at` forward, and the loop
  // would not end.
  if (from.empty()) return;
  std::u16string out;
  out.reserve(text.size());
  std::size_t at = 0;
  for (;;) {
    const std::size_t hit = text.find(from, at);
    if (hit == std::u16string::npos) break;
    out.append(text, at, hit - at);
    out += to;
    at = hit + from.size();
  }
  out.append(text, at, std::u16string::npos);
  text.swap(out);
}

// Decodes every "\u" escape of a piece that holds no double backslash, in
// one pass from left to right: an escape is "\u" and up to four following
// characters. A decoded character can form a new escape with the text around
// it ("\u005cu0041" is "\u0041", then "A"), so decoded characters are read
// again before the rest of the piece. Every decoding makes the text shorter,
// so the work stays proportional to the piece's length.
std::u16string DecodePiece(const std::u16string& piece) {
  std::u16string out;
  out.reserve(piece.size());
  std::u16string again;  // decoded characters still to be read, last one first
  std::size_t next = 0;  // the next character of the piece
  const auto more = [&] { return !again.empty() || next < piece.size(); };
  const auto take = [&] {
    if (!again.empty()) {
      const char16_t c = again.back();
      again.pop_back();
      return c;
    }
    return piece[next++];
  };
  while (more()) {
    out.push_back(take());
    const std::size_t n = out.size();
    // Looks at the output rather than the piece, so an escape is found whether its backslash and
    // "u" came from the piece, from decoded characters or from both.
    if (n < 2 || out[n - 2] != u'\\' || out[n - 1] != u'u') continue;
    std::u16string escape = u"\\u";
    // Takes the next four characters whatever they are, or fewer at the end of the text; HexToken
    // later decides which of them count as digits.
    for (int i = 0; i < 4 && more(); ++i) escape.push_back(take());
    out.resize(n - 2);
    const std::u16string decoded = DecodeUnicodeEscape(escape);
    // Stored in reverse because take() reads from the back, so the first decoded character comes
    // out first.
    again.append(decoded.rbegin(), decoded.rend());
  }
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    std::uint32_t cp = 0;
    // Smallest value that needs this length. C0 80 decodes to 0, which is below 0x80, and is
    // therefore refused as overlong.
    std::uint32_t min = 0;
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    if ((b0 & 0xE0) == 0xC0) {
      len = 2, cp = b0 & 0x1Fu, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      len = 3, cp = b0 & 0x0Fu, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      len = 4, cp = b0 & 0x07u, min = 0x10000;
    } else {
      return false;
    }
    // Refuses a sequence cut off by the end of the text, and keeps the index i + k below in range.
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

std::string WideToUtf8(const std::u16string& wide) { return Utf16ToUtf8(wide.data(), wide.size()); }

std::u16string Utf8ToWide(const std::string& utf8) {
  return Utf8ToUtf16(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size());
}

std::string TextToUtf8(const char16_t* text) {
  // Building a string from a null pointer is undefined, so null has to be caught first.
  if (text == nullptr) return {};
  return WideToUtf8(std::u16string(text));
}

std::u16string Utf8ToText(const char* text) {
  if (text == nullptr) return {};
  return Utf8ToWide(std::string(text));
}

std::u16string PercentEncode(const std::u16string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string bytes = WideToUtf8(text);
  std::u16string out;
  // Worst case: every byte becomes three characters. "é" is the bytes C3 A9 and comes out as
  // "%C3%A9".
  out.reserve(bytes.size() * 3);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
        b == '.' || b == '_' || b == '~') {
      out.push_back(b);
    } else {
      out.push_back(u'%');
      out.push_back(static_cast<char16_t>(kHex[b >> 4]));
      out.push_back(static_cast<char16_t>(kHex[b & 15]));
    }
  }
  return out;
}

// On Windows both come from the system's CNG (platform/windows/cng_crypto.cpp).
#ifndef _WIN32
std::string HmacSha1(const std::string& key, const std::string& message) {
  hmac_sha1_ctx context;
  hmac_sha1_set_key(&context, key.size(), reinterpret_cast<const std::uint8_t*>(key.data()));
  hmac_sha1_update(&context, message.size(), reinterpret_cast<const std::uint8_t*>(message.data()));
  std::uint8_t digest[SHA1_DIGEST_SIZE];
  hmac_sha1_digest(&context, sizeof digest, digest);
  // The digest is raw bytes and may contain zeros, so the length is given instead of relying on a
  // terminator.
  return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

bool SecureRandomBytes(void* out, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(out);
  while (size > 0) {
    // May deliver fewer bytes than asked for, so the loop moves on by what arrived. A call
    // interrupted by a signal is repeated; after any other failure the buffer may be partly filled
    // and must not be used.
    const ssize_t got = ::getrandom(bytes, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}
#endif

std::u16string EncodeDigest(const std::string& digest) {
  if (digest.empty()) return {};
  Base64Coder coder;
  coder.EncodeBytes(reinterpret_cast<const std::uint8_t*>(digest.data()),
                    static_cast<std::uint32_t>(digest.size()));
  return Utf8ToWide(coder.TextBuffer());
}

std::u16string MakeNonce(const RandomWordSource& next) {
  static constexpr char kAlphabet[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  constexpr std::uint32_t kSize = 62;
  // Largest multiple of 62 that fits in 2^32: values from it up would make
  // the first few characters of the alphabet more likely.
  constexpr std::uint64_t kLimit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % kSize);
  // 2^32 leaves a remainder of 4 when divided by 62, so only the top four values are drawn again.
  // The cap, counted anew for each character, ends the loop if a source keeps returning them.
  constexpr int kMaxDraws = 64;  // a working source is rejected with p = 1e-9
  std::u16string nonce;
  for (int i = 0; i < 17; ++i) {
    int draws = 0;
    std::uint32_t r = 0;
    do {
      // The test for an empty `next` must come before the call, which would throw. A failure at
      // any character drops the whole nonce, so no shorter one gets out.
      if (++draws > kMaxDraws || !next || !next(r)) return {};
    } while (r >= kLimit);
    nonce.push_back(static_cast<char16_t>(kAlphabet[r % kSize]));
  }
  return nonce;
}

std::u16string MakeNonce() {
  return MakeNonce([](std::uint32_t& value) {
    unsigned char bytes[4];
    if (!SecureRandomBytes(bytes, sizeof bytes)) return false;
    // Each byte is widened to unsigned before the shift; a plain int could overflow when the top
    // byte moves up by 24 bits.
    value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
            static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return true;
  });
}

std::u16string MakeTimestamp() {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  const std::string text =
      std::to_string(seconds > 0 ? static_cast<unsigned long long>(seconds) : 0ULL);
  return std::u16string(text.begin(), text.end());
}

std::u16string QueryOfUrl(const std::u16string& url) {
  constexpr std::size_t kMaxExtra = 4096;
  const std::size_t start = url.find_first_of(u"?#");
  if (start == std::u16string::npos) return {};
  // The limit counts the "?" or "#" itself, and a longer query is cut there, possibly in the
  // middle of a parameter.
  std::u16string extra = url.substr(start, kMaxExtra);
  const std::size_t question = extra.find(u'?');
  if (question != std::u16string::npos) extra.erase(0, question + 1);
  const std::size_t hash = extra.find(u'#');
  if (hash != std::u16string::npos) extra.erase(hash);
  return extra;
}

ParamMap ParseQuery(const std::u16string& query) {
  ParamMap params;
  for (const std::u16string& piece : SplitText(query, u'&', false)) {
    // Empty parts are kept so that "a=" still gives two parts and is stored with an empty value.
    // "a" gives one part and "a=b=c" three, so both are ignored.
    std::vector<std::u16string> parts = SplitText(piece, u'=', true);
    if (parts.size() == 2) params[std::move(parts[0])] = std::move(parts[1]);
  }
  return params;
}

std::vector<std::u16string> SplitText(const std::u16string& text, char16_t separator,
                                      bool keepEmpty) {
  std::vector<std::u16string> parts;
  std::size_t cut = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // The end of the text closes the last part like a separator does, and is tested first so that
    // text[i] is not read there. An empty text gives one empty part with keepEmpty and none
    // without.
    if (i == text.size() || text[i] == separator) {
      if (i > cut || keepEmpty) parts.push_back(text.substr(cut, i - cut));
      cut = i + 1;
    }
  }
  return parts;
}

std::u16string DecodeUnicodeEscape(const std::u16string& escape) {
  std::u16string text = escape;
  ReplaceAll(text, u"\\u", u" 0x");
  std::u16string out;
  for (const std::u16string& token : SplitText(text, u' ', false)) out.push_back(HexToken(token));
  return out;
}

std::u16string UnescapeJson(const std::u16string& value) {
  // Each "\\" stands for one backslash: the value is cut there, the pieces
  // are decoded on their own and joined with a single backslash, also when
  // the cut is at the very start or end of the value.
  std::u16string result;
  std::size_t at = 0;
  for (;;) {
    // Cutting comes before decoding, so an escaped backslash cannot start an escape: two
    // backslashes followed by "u0041" give one backslash and the plain text "u0041". With three
    // backslashes, the third begins a real escape and the result is a backslash and "A".
    const std::size_t cut = value.find(u"\\\\", at);
    if (cut == std::u16string::npos) {
      result += DecodePiece(value.substr(at));
      break;
    }
    result += DecodePiece(value.substr(at, cut - at));
    result.push_back(u'\\');
    at = cut + 2;
  }
  return result;
}

}  // namespace velmora
