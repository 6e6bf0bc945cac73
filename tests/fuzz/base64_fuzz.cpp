// Base64 text of any content decodes inside its buffers; bytes of any
// content survive an encode/decode round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > velmora::Base64Coder::kMaxInput) return 0;
  const auto length = static_cast<std::uint32_t>(size);

  velmora::Base64Coder decoder;
  decoder.DecodeBytes(data, length);
  if (decoder.DataLength() > length || decoder.DataBuffer()[decoder.DataLength()] != 0)
    std::abort();

  velmora::Base64Coder coder;
  coder.EncodeBytes(data, length);
  if (coder.TextLength() != (length + 2) / 3 * 4 ||
      std::strlen(coder.TextBuffer()) != coder.TextLength()) {
    std::abort();
  }
  velmora::Base64Coder back;
  back.DecodeString(coder.TextBuffer());
  if (back.DataLength() != length ||
      (length > 0 && std::memcmp(back.DataBuffer(), data, length) != 0))
    std::abort();
  return 0;
}
