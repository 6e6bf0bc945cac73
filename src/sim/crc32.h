// CRC-32 (the reflected 0xEDB88320 polynomial of zlib and PNG, initial value
// and final XOR 0xFFFFFFFF) that guards the virtual camera's state file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);

}  // namespace velmora
