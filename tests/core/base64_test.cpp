/*
 * Checks Base64Coder in both directions. Encode and Decode each run one conversion on a fresh
 * coder and check the terminating zero as they copy the result out, so the table tests can compare
 * plain strings. Later tests keep one coder across several calls, to check buffer reuse and null
 * input, or call its low-level steps directly.
 */
#include "core/base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace velmora {
namespace {

std::string Encode(const std::string& bytes) {
  Base64Coder coder;
  coder.EncodeBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                    static_cast<std::uint32_t>(bytes.size()));
  // Equal lengths show that the text is zero-terminated and holds no earlier zero.
  EXPECT_EQ(std::strlen(coder.TextBuffer()), coder.TextLength());
  return coder.TextBuffer();
}

std::string Decode(const std::string& text) {
  Base64Coder coder;
  coder.DecodeBytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                    static_cast<std::uint32_t>(text.size()));
  EXPECT_EQ(coder.DataBuffer()[coder.DataLength()], 0) << "data is zero-terminated";
  // The explicit length keeps zero bytes inside the data, which a plain C string would cut off.
  return std::string(reinterpret_cast<const char*>(coder.DataBuffer()), coder.DataLength());
}

struct Vector {
  std::string bytes;
  std::string text;
};

// RFC 4648 section 10.
const Vector kRfc4648[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64Coder, EncodesRfc4648Vectors) {
  for (const auto& v : kRfc4648) EXPECT_EQ(Encode(v.bytes), v.text) << v.bytes;
}

TEST(Base64Coder, DecodesRfc4648VectorsToTheirExactBytes) {
  for (const auto& v : kRfc4648) EXPECT_EQ(Decode(v.text), v.bytes) << v.text;
}

TEST(Base64Coder, EncodedLengthAndPadding) {
  struct Case {
    std::size_t bytes;
    std::size_t chars;
    std::size_t padding;
  };
  // The length is (bytes + 2) / 3 * 4 in whole numbers: 20 bytes give 22 / 3 = 7 groups, so 28
  // characters, and the last group holds two bytes and needs one '='.
  const Case cases[] = {{0, 0, 0}, {1, 4, 2}, {2, 4, 1}, {3, 4, 0}, {20, 28, 1}, {4096, 5464, 2}};
  for (const auto& c : cases) {
    const std::string text = Encode(std::string(c.bytes, '\x5a'));
    EXPECT_EQ(text.size(), c.chars) << c.bytes;
    // For empty text find_last_not_of gives npos, and 0 - npos wraps to 1, so the + 1 also fits
    // zero bytes.
    EXPECT_EQ(text.size() - text.find_last_not_of('='), c.padding + 1) << c.bytes;
  }
}

TEST(Base64Coder, DecodingSkipsWhitespaceAndCompletesShortGroups) {
  // One literal is split before Fy because \x0c would otherwise take the F as another hex digit.
  // In the last row 0xDA without its top bit is 0x5A, 'Z', and the four characters read as Zm9v.
  const Vector cases[] = {
      {"foobar", "Zm9v\r\nYmFy"},
      {"foobar",
       " Zm9v\tYm\x0b\x0c"
       "Fy\a "},
      {"f", "Zg = ="},
      {"foob", "Zm9vYg"},  // no padding
      {"fo", "Zm8"},
      {"", "Z"},  // a lone character carries no byte
      {"", " \r\n\t"},
      {"foo", "\xDA\xED\xB9\xF6"},  // characters with the top bit set read like plain ones
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.text), c.bytes) << c.text;
}

TEST(Base64Coder, MalformedTextStaysInsideTheBuffers) {
  const std::string cases[] = {"====",     "=A==",    "A=B=", "!!!!", std::string("\0\0\0\0\0", 5),
                               "Zg==Zm8=", "\x0e\x1f"};
  for (const auto& text : cases) {
    const std::string bytes = Decode(text);
    EXPECT_LE(bytes.size(), text.size());
  }
  EXPECT_EQ(Decode("Zg==Zm8="), "ffo");  // each padded group gives its own bytes
}

TEST(Base64Coder, EveryByteValueRoundTrips) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  for (std::size_t length = 0; length <= all.size(); ++length) {
    const std::string bytes = all.substr(0, length);
    ASSERT_EQ(Decode(Encode(bytes)), bytes) << length;
  }
}

TEST(Base64Coder, ReusedObjectGrowsAndShrinksItsConversions) {
  Base64Coder coder;
  // Sizes around the 4096-byte steps of the buffers, largest in the middle.
  for (const std::uint32_t size : {3000u, 4095u, 4096u, 8192u, 12000u, 5u, 0u, 4097u}) {
    // The letter depends on the size, so bytes left from the previous round would show: 12000
    // gives 'o', the 5 after it gives 'f'.
    const std::string bytes(size, static_cast<char>('a' + size % 26));
    coder.EncodeBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), size);
    const std::string text = coder.TextBuffer();
    ASSERT_EQ(text.size(), (size + 2) / 3 * 4) << size;
    coder.DecodeString(text.c_str());
    ASSERT_EQ(coder.DataLength(), size);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(coder.DataBuffer()), size), bytes);
    EXPECT_EQ(coder.DataBuffer()[size], 0);
  }
}

TEST(Base64Coder, NullInputChangesNothing) {
  Base64Coder coder;
  EXPECT_STREQ(coder.TextBuffer(), "");
  EXPECT_EQ(coder.DataBuffer()[0], 0);
  coder.EncodeString("foo");
  coder.EncodeString(nullptr);
  coder.DecodeString(nullptr);
  EXPECT_STREQ(coder.TextBuffer(), "Zm9v");
  // A null pointer with a length clears the text, whereas the null string above left it alone.
  coder.EncodeBytes(nullptr, 10);
  EXPECT_STREQ(coder.TextBuffer(), "");
}

TEST(Base64Coder, SextetsSplitAndJoin) {
  Base64Coder coder;
  const ByteGroup bytes{{0xFF, 0x00, 0xA5, 0}, 3};
  std::uint8_t sextets[4];
  // The 24 bits 11111111 00000000 10100101 are cut every six: 111111, 110000, 000010, 100101,
  // which are 63, 48, 2 and 37.
  coder.SplitSextets(sextets, bytes);
  EXPECT_EQ(sextets[0], 63);
  EXPECT_EQ(sextets[1], 48);
  EXPECT_EQ(sextets[2], 2);
  EXPECT_EQ(sextets[3], 37);
  ByteGroup group{{sextets[0], sextets[1], sextets[2], sextets[3]}, 4};
  std::uint8_t joined[3];
  EXPECT_EQ(coder.EmitTriple(group, joined), 2);  // 0xFF is not counted
  EXPECT_EQ(joined[0], 0xFF);
  EXPECT_EQ(joined[1], 0x00);
  EXPECT_EQ(joined[2], 0xA5);
}

TEST(Base64Coder, SkipsExactlyBellToCarriageReturnAndSpace) {
  Base64Coder coder;
  // An int counter can reach 256 and end the loop; a byte would wrap to 0.
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(coder.IsSkippedChar(static_cast<std::uint8_t>(c)), (c >= 7 && c <= 13) || c == 32)
        << c;
  }
}

}  // namespace
}  // namespace velmora
