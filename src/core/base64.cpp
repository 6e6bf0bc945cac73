#include "core/base64.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace velmora {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFE;
constexpr std::uint8_t kPadding = 0xFF;

// Character -> six-bit value. A character with its top bit set decodes like
// the character without it; "=" gives kPadding, anything else kInvalid.
// Built at compile time, so decoding on several threads at once is safe.
constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  for (auto& entry : table) entry = kInvalid;
  for (std::uint8_t i = 0; i < 64; ++i) {
    const auto c = static_cast<std::uint8_t>(kAlphabet[i]);
    table[c] = i;
    table[c | 0x80u] = i;
  }
  table['='] = kPadding;
  table['=' | 0x80] = kPadding;
  return table;
}

constexpr std::array<std::uint8_t, 256> kDecodeTable = MakeDecodeTable();

// Next multiple of 4096 strictly above `size`. Callers keep size <= kMaxInput
// times two, so this never wraps.
std::uint32_t RoundedCapacity(std::uint32_t size) { return ((size >> 12) + 1) << 12; }

}  // namespace

Base64Coder::~Base64Coder() = default;

void Base64Coder::EncodeString(const char* text) {
  if (text == nullptr) return;
  const std::size_t length = std::strlen(text);
  if (length > kMaxInput) {
    ReserveText(0);
    ReserveData(0);
    return;
  }
  EncodeBytes(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::uint32_t>(length));
}

void Base64Coder::EncodeBytes(const std::uint8_t* bytes, std::uint32_t size) {
  if (bytes == nullptr || size > kMaxInput) size = 0;
  LoadData(bytes, size);
  ReserveText(2 * size);  // 4 characters per 3 bytes fit in 2 per byte, plus the zero
  std::uint32_t at = 0;
  for (; size - at >= 3; at += 3) {
    ByteGroup group;
    std::memcpy(group.value, data_.get() + at, 3);
    group.count = 3;
    EmitQuad(group, text_.get() + textLength_);
    textLength_ += 4;
  }
  if (at < size) {
    ByteGroup group;
    group.count = static_cast<std::uint8_t>(size - at);
    std::memcpy(group.value, data_.get() + at, group.count);
    EmitQuad(group, text_.get() + textLength_);
    textLength_ += 4;
  }
}

void Base64Coder::DecodeString(const char* text) {
  if (text == nullptr) return;
  const std::size_t length = std::strlen(text);
  if (length > kMaxInput) {
    ReserveText(0);
    ReserveData(0);
    return;
  }
  DecodeBytes(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::uint32_t>(length));
}

void Base64Coder::DecodeBytes(const std::uint8_t* text, std::uint32_t size) {
  if (text == nullptr || size > kMaxInput) size = 0;
  LoadText(text, size);
  // Every group of up to four characters gives at most three bytes; the
  // buffer also keeps a terminating zero after them.
  ReserveData(std::max(size, (textLength_ + 3) / 4 * 3));
  const auto* chars = reinterpret_cast<const std::uint8_t*>(text_.get());
  for (std::uint32_t at = 0; at < textLength_; at += 4) {
    ByteGroup group;
    group.count = static_cast<std::uint8_t>(std::min<std::uint32_t>(4, textLength_ - at));
    // Values before the first padding character carry data.
    int real = group.count;
    for (int i = 0; i < group.count; ++i) {
      group.value[i] = kDecodeTable[chars[at + i]];
      if (group.value[i] == kPadding && real == group.count) real = i;
    }
    for (int i = 2; i < 4; ++i) {
      if (group.value[i] == kPadding) group.value[i] = 0;
    }
    std::uint8_t triple[3];
    EmitTriple(group, triple);
    // Padding and a lone trailing character carry no byte of their own.
    const int bytes = real > 0 ? real - 1 : 0;
    std::memcpy(data_.get() + dataLength_, triple, static_cast<std::size_t>(bytes));
    dataLength_ += static_cast<std::uint32_t>(bytes);
  }
}

const std::uint8_t* Base64Coder::DataBuffer() const {
  static const std::uint8_t empty[1] = {0};
  return data_ ? data_.get() : empty;
}

const char* Base64Coder::TextBuffer() const { return text_ ? text_.get() : ""; }

void Base64Coder::ReserveText(std::uint32_t size) {
  // The capacity must exceed the size, so that the text always has room for
  // its terminating zero (also for an empty text).
  if (size >= textCapacity_ || !text_) {
    text_.reset();
    textCapacity_ = RoundedCapacity(size);
    text_ = std::make_unique<char[]>(textCapacity_);
  }
  std::memset(text_.get(), 0, textCapacity_);
  textLength_ = 0;
}

void Base64Coder::ReserveData(std::uint32_t size) {
  if (size >= dataCapacity_ || !data_) {
    data_.reset();
    dataCapacity_ = RoundedCapacity(size);
    data_ = std::make_unique<std::uint8_t[]>(dataCapacity_);
  }
  std::memset(data_.get(), 0, dataCapacity_);
  dataLength_ = 0;
}

void Base64Coder::LoadText(const std::uint8_t* text, std::uint32_t size) {
  if (text == nullptr || size > kMaxInput) size = 0;
  ReserveText(size);
  for (std::uint32_t i = 0; i < size; ++i) {
    if (!IsSkippedChar(text[i])) text_[textLength_++] = static_cast<char>(text[i]);
  }
}

void Base64Coder::LoadData(const std::uint8_t* bytes, std::uint32_t size) {
  if (bytes == nullptr || size > kMaxInput) size = 0;
  ReserveData(size);
  if (size > 0) std::memcpy(data_.get(), bytes, size);
  dataLength_ = size;
}

void Base64Coder::EmitQuad(const ByteGroup& group, char* out) const {
  std::uint8_t sextets[4];
  SplitSextets(sextets, group);
  for (int i = 0; i < 4; ++i) out[i] = kAlphabet[sextets[i] & 63];
  if (group.count == 1) {
    out[2] = '=';
    out[3] = '=';
  } else if (group.count == 2) {
    out[3] = '=';
  }
}

int Base64Coder::EmitTriple(const ByteGroup& group, std::uint8_t* out) const {
  JoinSextets(out, group);
  int differing = 0;
  for (int i = 0; i < 3; ++i) {
    if (out[i] != 0xFF) ++differing;
  }
  return differing;
}

void Base64Coder::SplitSextets(std::uint8_t* out, const ByteGroup& group) const {
  const std::uint8_t b0 = group.value[0], b1 = group.value[1], b2 = group.value[2];
  out[0] = static_cast<std::uint8_t>(b0 >> 2);
  out[1] = static_cast<std::uint8_t>(((b0 & 3) << 4) | (b1 >> 4));
  out[2] = static_cast<std::uint8_t>(((b1 & 15) << 2) | (b2 >> 6));
  out[3] = static_cast<std::uint8_t>(b2 & 63);
}

void Base64Coder::JoinSextets(std::uint8_t* out, const ByteGroup& group) const {
  const unsigned s0 = group.value[0], s1 = group.value[1], s2 = group.value[2], s3 = group.value[3];
  out[0] = static_cast<std::uint8_t>((s0 << 2) | ((s1 >> 4) & 3));
  out[1] = static_cast<std::uint8_t>((s1 << 4) | ((s2 >> 2) & 15));
  out[2] = static_cast<std::uint8_t>((s2 << 6) | (s3 & 63));
}

bool Base64Coder::IsSkippedChar(std::uint8_t c) const { return (c >= 7 && c <= 13) || c == 32; }

}  // namespace velmora
