// libstelvane's readers of sysfs texts on any bytes: the UTF-16 copy stays
// inside its 256-unit buffer, is terminated and holds no lone surrogate;
// the hexadecimal reader accepts only 16-bit values.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "stelvane/sysfs_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data),
                         size);  // c_str() ends at the first zero byte

  // An exact-size heap buffer, so that a write beyond it is caught.
  auto out = std::make_unique<char16_t[]>(STELVANE_TEXT_UNITS);
  stelvane::CopyUtf8ToUtf16(text.c_str(), out.get());
  std::size_t n = 0;
  while (n < STELVANE_TEXT_UNITS && out[n] != 0) ++n;
  if (n >= STELVANE_TEXT_UNITS) __builtin_trap();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t u = out[i];
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 >= n || out[i + 1] < 0xDC00 || out[i + 1] > 0xDFFF) __builtin_trap();
      ++i;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      __builtin_trap();
    }
  }

  std::uint32_t value = 0x12345678;
  if (stelvane::ParseHex16(text.c_str(), value) && value > 0xFFFF) __builtin_trap();
  return 0;
}
