// The state file's checksum: the standard CRC-32 check values, and the same
// result as shifting each bit through the polynomial, which earlier state
// files were written with.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sim/crc32.h"

namespace velmora {
namespace {

std::uint32_t Crc32Of(std::string_view text) {
  return Crc32(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::uint32_t BitwiseCrc32(const std::vector<std::uint8_t>& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t byte : data) {
    crc ^= byte;
    for (int b = 0; b < 8; ++b) crc = (crc >> 1) ^ ((crc & 1u) != 0 ? 0xEDB88320u : 0u);
  }
  return ~crc;
}

TEST(Crc32, StandardCheckValues) {
  const struct {
    std::string_view text;
    std::uint32_t crc;
  } cases[] = {
      {"", 0x00000000u},
      {"a", 0xE8B7BE43u},
      {"123456789", 0xCBF43926u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Crc32Of(c.text), c.crc) << '"' << c.text << '"';
  }
}

TEST(Crc32, SameAsTheBitwiseDefinition) {
  // Every byte value alone; then every length up to a few blocks of eight
  // bytes from every start within a block, so that each split between the
  // eight-byte steps and the bytes left over is taken; then a long buffer.
  for (int value = 0; value < 256; ++value) {
    const std::vector<std::uint8_t> one{static_cast<std::uint8_t>(value)};
    ASSERT_EQ(Crc32(one.data(), one.size()), BitwiseCrc32(one)) << value;
  }
  std::vector<std::uint8_t> data(70001);
  std::uint32_t x = 12345;
  for (auto& byte : data) {
    x = x * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(x >> 16);
  }
  for (std::size_t start = 0; start < 8; ++start) {
    for (std::size_t length = 0; length <= 40; ++length) {
      const std::vector<std::uint8_t> part(
          data.begin() + static_cast<std::ptrdiff_t>(start),
          data.begin() + static_cast<std::ptrdiff_t>(start + length));
      ASSERT_EQ(Crc32(data.data() + start, length), BitwiseCrc32(part))
          << "start " << start << ", length " << length;
    }
  }
  EXPECT_EQ(Crc32(data.data(), data.size()), BitwiseCrc32(data));
}

}  // namespace
}  // namespace velmora
