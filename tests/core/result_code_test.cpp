/*
 * Pins the translation of operating system errors into result codes, and the text shown for a
 * code. Windows error numbers are checked against literal codes, and the errno table then builds
 * most of its expectations by calling MapSystemError, so the first test anchors the second. A
 * changed code for a Windows error therefore fails in the first test, while the second catches the
 * two mappings drifting apart.
 */
#include "core/result_code.h"

#include <cerrno>
#include <cstdint>

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct WindowsCase {
  std::uint32_t error;
  ResultCode expected;
};

// Several errors share one code, for example 5, 19, 32 and 65 all give 0x8108, so a code cannot be
// turned back into its error. Unlisted numbers up to the largest 32-bit value end in 0x8000, while
// 0 stays 0.
TEST(MapSystemError, EveryListedErrorAndTheDefault) {
  const WindowsCase cases[] = {
      {0, 0},
      {38, 0x8103},
      {2, 0x8105},
      {3, 0x8106},
      {15, 0x8106},
      {5, 0x8108},
      {19, 0x8108},
      {32, 0x8108},
      {65, 0x8108},
      {39, 0x8109},
      {112, 0x8109},
      {80, 0x810A},
      {183, 0x810A},
      {4, 0x810B},
      {110, 0x810D},
      {145, 0x8117},
      {4307, 0x8117},
      {10066, 0x8117},
      {1006, 0x8119},
      {21, 0x811A},
      {55, 0x811A},
      {8, 0x8401},
      {14, 0x8401},
      // Not in the table: general failure.
      {1, 0x8000},
      {6, 0x8000},
      {87, 0x8000},
      {0xFFFFFFFFu, 0x8000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapSystemError(c.error), c.expected) << "Windows error " << c.error;
  }
}

struct ErrnoCase {
  int error;
  ResultCode expected;
};

// Time-out and the fallback are compared with named constants instead. The fallback also covers a
// negative number, as the -1 row shows.
TEST(MapErrno, SameCodesAsTheWindowsErrorOfTheSameMeaning) {
  const ErrnoCase cases[] = {
      {0, 0},
      {ENOENT, MapSystemError(2)},
      {ENOTDIR, MapSystemError(3)},
      {EACCES, MapSystemError(5)},
      {EPERM, MapSystemError(5)},
      {EROFS, MapSystemError(19)},
      {EBUSY, MapSystemError(32)},
      {ENOSPC, MapSystemError(112)},
      {EEXIST, MapSystemError(183)},
      {EMFILE, MapSystemError(4)},
      {ENFILE, MapSystemError(4)},
      {ENOMEM, MapSystemError(8)},
      {ENOTEMPTY, MapSystemError(145)},
      {ENODEV, MapSystemError(21)},
      {ENXIO, MapSystemError(55)},
      {ENOMEDIUM, MapSystemError(21)},
      {ETIMEDOUT, rc::kTimeout},
      {EIO, rc::kGeneralFailure},
      {EINVAL, rc::kGeneralFailure},
      {-1, rc::kGeneralFailure},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapErrno(c.error), c.expected) << "errno " << c.error;
  }
}

// The number is padded to at least four hexadecimal digits, so 0 prints as 0x0000. A code without
// a known meaning still shows its number.
TEST(DescribeResult, CodeAndMeaning) {
  EXPECT_EQ(DescribeResult(0x8108), "0x8108 (access denied)");
  EXPECT_EQ(DescribeResult(0), "0x0000 (success)");
  EXPECT_EQ(DescribeResult(0x8201), "0x8201 (time-out)");
  EXPECT_EQ(DescribeResult(0x1234), "0x1234 (unknown result code)");
  EXPECT_EQ(ResultCodeMeaning(0x8116), "not supported or not found");
}

}  // namespace
}  // namespace velmora
