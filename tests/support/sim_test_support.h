// Temporary folders and raw protocol exchanges for the virtual camera tests.
#pragma once

#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "camera/pass_through.h"
#include "sim/virtual_camera.h"

namespace velmora::testing {

// Gives the tests a scratch folder that goes away with its object, and little-endian command
// blocks for talking to the virtual camera directly. Exchange builds a block with CommandBlock,
// sends it and, only if the camera accepts it, reads the answer into a block of the same size,
// from which RawExchange takes the status at byte 6 and the payload from byte 16. When the folder
// cannot be made, its path stays empty and nothing is removed.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-sim-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline constexpr std::array<std::uint8_t, kCdbSize> kVendorCommand = {0x7A, 0x07, 0, 0, 0,
                                                                      0,    0,    0, 0};

using Block = std::array<std::uint8_t, kBlockSize>;

// The default `length` stands for the payload's size; another value lets the header disagree with
// the payload. Op 0x0102 with three payload bytes starts 03 00 00 00 02 01.
inline Block CommandBlock(std::uint16_t op, const std::vector<std::uint8_t>& payload = {},
                          std::uint32_t length = 0xFFFFFFFFu) {
  Block b{};
  const std::uint32_t n =
      length == 0xFFFFFFFFu ? static_cast<std::uint32_t>(payload.size()) : length;
  for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(n >> (8 * i));
  b[4] = static_cast<std::uint8_t>(op);
  b[5] = static_cast<std::uint8_t>(op >> 8);
  if (!payload.empty()) {
    std::memcpy(b.data() + 16, payload.data(),
                std::min<std::size_t>(payload.size(), kBlockSize - 16));
  }
  return b;
}

// The bytes are widened before shifting, since a top byte of 0x80 or more would not fit a signed
// int.
inline std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Both phases of one exchange sent straight to the camera.
struct RawExchange {
  TransferStatus command;
  TransferStatus response;
  Block block{};
  std::uint16_t status() const { return U16(block.data() + 6); }
  const std::uint8_t* payload() const { return block.data() + 16; }
};

inline RawExchange Exchange(VirtualCamera& camera, std::uint16_t op,
                            const std::vector<std::uint8_t>& payload = {},
                            std::uint32_t length = 0xFFFFFFFFu) {
  RawExchange r;
  Block cmd = CommandBlock(op, payload, length);
  r.command = camera.Transfer(kVendorCommand, DataDirection::ToDevice, cmd.data(), kBlockSize);
  // After a refused command the block stays zero and status() reads 0, so `command` must be
  // checked first.
  if (r.command.kind == TransferStatus::Kind::Completed && r.command.scsiStatus == 0) {
    r.response =
        camera.Transfer(kVendorCommand, DataDirection::FromDevice, r.block.data(), kBlockSize);
  }
  return r;
}

// For 300 codes the record has 1428 + 1200 = 2628 bytes, with 2C 01 00 00 at offset 220 and zeros
// elsewhere.
inline std::vector<std::uint8_t> UstreamRecord(std::uint32_t codes) {
  std::vector<std::uint8_t> r(1428 + 4 * codes, 0);
  for (int i = 0; i < 4; ++i) r[220 + i] = static_cast<std::uint8_t>(codes >> (8 * i));
  return r;
}

}  // namespace velmora::testing
