// Reading sysfs attribute texts for libstelvane: UTF-8 strings into the
// caller's UTF-16 buffers and hexadecimal ids. Header-only so that the fuzz
// targets test exactly what the library runs; nothing here is exported.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "stelvane.h"

namespace stelvane {

// Decodes UTF-8 into at most STELVANE_TEXT_UNITS - 1 UTF-16 units and terminates.
// Ill-formed sequences become U+FFFD; a character that would not fit whole
// ends the copy. Reads `text` only up to its terminator.
inline void CopyUtf8ToUtf16(const char* text, char16_t* out) {
  int n = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (p && *p) {
    std::uint32_t cp = 0xFFFD;
    int extra = 0;
    std::uint32_t min = 0;
    if (*p < 0x80) {
      cp = *p;
    } else if ((*p & 0xE0) == 0xC0) {
      cp = *p & 0x1F, extra = 1, min = 0x80;
    } else if ((*p & 0xF0) == 0xE0) {
      cp = *p & 0x0F, extra = 2, min = 0x800;
    } else if ((*p & 0xF8) == 0xF0) {
      cp = *p & 0x07, extra = 3, min = 0x10000;
    } else {
      extra = -1;
    }
    ++p;
    if (extra < 0) {
      cp = 0xFFFD;
    } else {
      int i = 0;
      for (; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) cp = (cp << 6) | (*p & 0x3F);
      if (i < extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    }
    const int units = cp >= 0x10000 ? 2 : 1;
    if (n + units > STELVANE_TEXT_UNITS - 1) break;
    if (units == 2) {
      cp -= 0x10000;
      out[n++] = static_cast<char16_t>(0xD800 + (cp >> 10));
      out[n++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out[n++] = static_cast<char16_t>(cp);
    }
  }
  out[n] = 0;
}

// A hexadecimal sysfs value of at most four digits ("33e5").
inline bool ParseHex16(const char* text, std::uint32_t& value) {
  if (!text || !*text) return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long parsed = std::strtoul(text, &end, 16);
  if (errno != 0 || end == text || parsed > 0xFFFF) return false;
  while (*end == '\n' || *end == ' ') ++end;
  if (*end != 0) return false;
  value = static_cast<std::uint32_t>(parsed);
  return true;
}

}  // namespace stelvane
