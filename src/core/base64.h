// Base64 (RFC 4648 standard alphabet, "=" padding) over two owned buffers:
// the raw data and the encoded text. One object serves one conversion at a
// time; it is normally a local variable of the caller.
#pragma once

#include <cstdint>
#include <memory>

namespace velmora {

// Up to four values (bytes when encoding, six-bit values when decoding)
// followed by how many of them are real. Zero-filled before partial data is
// copied in, so missing values are zero.
struct ByteGroup {
  std::uint8_t value[4] = {0, 0, 0, 0};
  std::uint8_t count = 0;
};

class Base64Coder {
 public:
  // Largest input that EncodeBytes and DecodeBytes accept; bigger inputs
  // leave both buffers empty (the buffer sizes would not fit in 32 bits).
  static constexpr std::uint32_t kMaxInput = 0x3FFFF000u;

  Base64Coder() = default;
  Base64Coder(const Base64Coder&) = delete;
  Base64Coder& operator=(const Base64Coder&) = delete;
  virtual ~Base64Coder();

  // Encodes a zero-terminated byte string; does nothing for a null pointer.
  virtual void EncodeString(const char* text);
  // Encodes `size` bytes into the text buffer.
  virtual void EncodeBytes(const std::uint8_t* bytes, std::uint32_t size);
  // Decodes a zero-terminated Base64 text; does nothing for a null pointer.
  virtual void DecodeString(const char* text);
  // Decodes `size` characters into the data buffer. Whitespace (byte values
  // 7 to 13 and 32) is skipped; a final group of one to three characters is
  // completed with zeros. Characters outside the alphabet are not rejected.
  virtual void DecodeBytes(const std::uint8_t* text, std::uint32_t size);

  // The decoded bytes, zero-terminated; never null.
  virtual const std::uint8_t* DataBuffer() const;
  // The encoded text, zero-terminated; never null.
  virtual const char* TextBuffer() const;

  // Makes the capacity exceed `size` (a new buffer of the next multiple of
  // 4096 strictly above `size` when it does not; old contents are not kept),
  // zero-fills the whole buffer and sets the length to 0.
  virtual void ReserveText(std::uint32_t size);
  virtual void ReserveData(std::uint32_t size);
  // ReserveText(size), then appends every byte that IsSkippedChar passes.
  virtual void LoadText(const std::uint8_t* text, std::uint32_t size);
  // ReserveData(size), then copies the bytes; the data length becomes size.
  virtual void LoadData(const std::uint8_t* bytes, std::uint32_t size);

  // Writes four Base64 characters for a group of 1 to 3 bytes ("=" for the
  // missing ones).
  virtual void EmitQuad(const ByteGroup& group, char* out) const;
  // Writes the three bytes of a group of four six-bit values; returns how
  // many of them differ from 0xFF.
  virtual int EmitTriple(const ByteGroup& group, std::uint8_t* out) const;
  // Three bytes -> four six-bit values.
  virtual void SplitSextets(std::uint8_t* out, const ByteGroup& group) const;
  // Four six-bit values -> three bytes.
  virtual void JoinSextets(std::uint8_t* out, const ByteGroup& group) const;
  // True for the byte values 7 to 13 and 32.
  virtual bool IsSkippedChar(std::uint8_t c) const;

  // Bytes of the data buffer in use (after decoding: the decoded bytes, not
  // counting padding) and characters of the text buffer in use.
  std::uint32_t DataLength() const { return dataLength_; }
  std::uint32_t TextLength() const { return textLength_; }

 private:
  std::unique_ptr<std::uint8_t[]> data_;
  std::unique_ptr<char[]> text_;
  std::uint32_t dataCapacity_ = 0;
  std::uint32_t textCapacity_ = 0;
  std::uint32_t dataLength_ = 0;
  std::uint32_t textLength_ = 0;
};

}  // namespace velmora
