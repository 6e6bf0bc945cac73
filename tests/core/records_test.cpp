/*
 * Pins the byte layout of the Wi-Fi, social-media and streaming records and the way they travel to
 * and from CameraSettings. Encoders turn settings into a byte vector; the store and decode
 * functions put a payload into StoredRecords, and ApplyRecords then copies those stored records
 * into settings. Numbers are little-endian and texts are zero-terminated UTF-8 in fixed-width
 * fields. The small helpers read and write at literal offsets, so that a moved field shows up as a
 * failure. The streaming record is the one whose length varies, because its list of codes sits
 * before the texts.
 */
#include "core/records.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "core/text.h"

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes are widened before shifting because a byte of 0x80 or more shifted by 24 would not fit
// a signed int. The index is not checked: at + 3 must lie inside b.
std::uint32_t U32At(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Low byte first, the inverse of U32At: 4242 is 0x1092 and is stored as 92 10 00 00. The vector
// must already be long enough, since nothing here grows it.
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Writes no terminator, so the buffer must already hold a zero after the text.
void PutText(Bytes& b, std::size_t at, const std::string& utf8) {
  std::memcpy(b.data() + at, utf8.data(), utf8.size());
}

// Takes the full width first and then cuts at the first zero byte. Without a zero, find returns
// npos and the whole width comes back. The full width must lie inside b even when the text is
// short.
std::string TextAt(const Bytes& b, std::size_t at, std::size_t width) {
  std::string s(reinterpret_cast<const char*>(b.data() + at), width);
  return s.substr(0, s.find('\0'));
}

// The range is half-open: b[to] itself is not looked at.
bool AllZero(const Bytes& b, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    if (b[i] != 0) return false;
  }
  return true;
}

// ---- Wi-Fi record ---------------------------------------------------------

TEST(WifiApInfoRecord, WpaWithShortSsidAndPlainKey) {
  CameraSettings s;
  s.wifiSecurity = 2;
  s.wifiSsid = u"abc";
  s.wifiPassword = u"password";
  s.wifiKeyIsHex = false;
  Bytes r;
  ASSERT_EQ(EncodeWifiApInfo(s, r), 104u);
  ASSERT_EQ(r.size(), 104u);
  // Byte 4 is the security method and the SSID starts at byte 5, here 61 62 63 for "abc".
  const Bytes head{0x01, 0x00, 0x00, 0x00, 0x02, 0x61, 0x62, 0x63};
  EXPECT_EQ(Bytes(r.begin(), r.begin() + 8), head);
  // The SSID field is 33 bytes, 5 to 37, followed by the hexadecimal flag at 38 and a 65-byte key
  // field from 39 to 103, which gives 104 in total. Unused bytes must be zero.
  EXPECT_TRUE(AllZero(r, 8, 38));
  EXPECT_EQ(r[38], 0);
  EXPECT_EQ(TextAt(r, 39, 8), "password");
  EXPECT_EQ(std::memcmp(r.data() + 39, "password", 8), 0);
  EXPECT_TRUE(AllZero(r, 47, 104));
}

TEST(WifiApInfoRecord, HexFlagAndSecurityLowByte) {
  CameraSettings s;
  s.wifiSecurity = 0x101;  // only the low byte reaches the record
  s.wifiKeyIsHex = true;
  Bytes r;
  EncodeWifiApInfo(s, r);
  EXPECT_EQ(r[4], 1);
  EXPECT_EQ(r[38], 1);
}

TEST(WifiApInfoRecord, ThirtyTwoByteSsidKeepsTerminator) {
  CameraSettings s;
  // Both texts are the longest that fit. The SSID fills 5 to 36 and leaves 37 as its terminator;
  // the 64-character key fills 39 to 102 and leaves 103.
  s.wifiSsid = std::u16string(32, u'S');
  s.wifiPassword = std::u16string(64, u'k');
  Bytes r;
  EncodeWifiApInfo(s, r);
  for (std::size_t i = 5; i <= 36; ++i) EXPECT_EQ(r[i], 'S') << i;
  EXPECT_EQ(r[37], 0);
  for (std::size_t i = 39; i <= 102; ++i) EXPECT_EQ(r[i], 'k') << i;
  EXPECT_EQ(r[103], 0);
}

// Texts too long for their field are cut at the last whole character that
// fits in width - 1 bytes.
TEST(TextFields, CutAtCharacterBoundary) {
  const std::u16string euro = u"\u20AC";       // 3 bytes
  const std::u16string eAcute = u"\u00E9";     // 2 bytes
  const std::u16string emoji = u"\U0001F600";  // 4 bytes, a surrogate pair
  auto repeat = [](const std::u16string& t, int n) {
    std::u16string out;
    for (int i = 0; i < n; ++i) out += t;
    return out;
  };
  // Worked examples for the 32 usable bytes: 11 euro signs need 33, so 10 are kept, which is 30
  // bytes. One letter plus 11 euro signs keeps 1 + 30 = 31. One letter plus 8 emoji needs 33 and
  // keeps 1 + 28 = 29, because a four-byte character is dropped whole.
  struct Case {
    const char* name;
    std::u16string text;
    std::size_t expectedBytes;  // in a 33-byte field (32 usable)
  } cases[] = {
      {"ascii fits exactly", std::u16string(32, u'a'), 32},
      {"ascii one too long", std::u16string(33, u'a'), 32},
      {"two-byte chars fit exactly", repeat(eAcute, 16), 32},
      {"two-byte chars one too many", repeat(eAcute, 17), 32},
      {"three-byte chars", repeat(euro, 11), 30},
      {"ascii then three-byte straddling", u"a" + repeat(euro, 11), 31},
      {"four-byte chars", repeat(emoji, 9), 32},
      {"ascii then four-byte straddling", u"a" + repeat(emoji, 8), 29},
      {"empty", u"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<std::uint8_t, 33> field;
    // Non-zero filler proves that PutTextField itself clears the rest of the field; with a zeroed
    // array, leftover bytes would go unnoticed.
    field.fill(0xEE);
    // The return value counts the text bytes only, without the terminator.
    EXPECT_EQ(PutTextField(field.data(), field.size(), c.text), c.expectedBytes);
    for (std::size_t i = c.expectedBytes; i < field.size(); ++i) EXPECT_EQ(field[i], 0) << i;
    const std::string written(reinterpret_cast<const char*>(field.data()), c.expectedBytes);
    const std::string full = WideToUtf8(c.text);
    EXPECT_EQ(full.substr(0, c.expectedBytes), written);
    // What was written is whole characters: it decodes without replacement.
    EXPECT_EQ(Utf8ToWide(written).find(u'\uFFFD'), std::u16string::npos);
    EXPECT_EQ(GetTextField(field.data(), field.size()), Utf8ToWide(written));
  }
}

TEST(TextFields, ReadingStopsAtFieldWidth) {
  // A field without any zero byte is read up to its width and no further.
  std::array<std::uint8_t, 8> buffer;
  buffer.fill('x');
  // This byte lies just past the four-byte field, so reading one byte too far would give "xxxxy".
  buffer[4] = 'y';
  EXPECT_EQ(GetTextField(buffer.data(), 4), u"xxxx");
  // The zero at index 2 ends the text even though index 3 still holds an 'x'.
  buffer[2] = 0;
  EXPECT_EQ(GetTextField(buffer.data(), 4), u"xx");
}

// ---- Social-media record ---------------------------------------------------

TEST(SnsInfoRecord, FieldsAtTheirOffsets) {
  CameraSettings s;
  s.twitterOn = true;
  s.twitterToken = u"tok-1";
  s.twitterTokenSecret = u"sec-2";
  s.postMessage = u"Live now \u00E9";
  s.facebookOn = false;
  s.facebookToken = u"fb-3";
  Bytes r;
  // The offsets add up from one flag byte, four 1025-byte fields and a 401-byte message (1 + 4100
  // + 401 = 4502), then a second flag, a 1025-byte token and another 401-byte message, ending at
  // 5929. The consumer pair is passed in so that the expected bytes do not depend on the built-in
  // one.
  ASSERT_EQ(EncodeSnsInfo(s, r, {"CK", "CS"}), 5929u);
  ASSERT_EQ(r.size(), 5929u);
  EXPECT_EQ(r[0], 1);
  EXPECT_EQ(TextAt(r, 1, 1025), "CK");
  EXPECT_EQ(TextAt(r, 1026, 1025), "CS");
  EXPECT_EQ(TextAt(r, 2051, 1025), "tok-1");
  EXPECT_EQ(TextAt(r, 3076, 1025), "sec-2");
  // The one postMessage is written to both message fields, with U+00E9 as the two bytes C3 A9.
  EXPECT_EQ(TextAt(r, 4101, 401), "Live now \xC3\xA9");
  EXPECT_EQ(r[4502], 0);
  EXPECT_EQ(TextAt(r, 4503, 1025), "fb-3");
  EXPECT_EQ(TextAt(r, 5528, 401), "Live now \xC3\xA9");
}

// Only length and alphabet are checked, so the values themselves do not appear here. The cast to
// unsigned char matters because isalnum is undefined for negative values other than EOF.
TEST(SnsInfoRecord, BuildConsumerCredentialsHaveTheirShape) {
  const TwitterConsumer c = DefaultTwitterConsumer();
  EXPECT_EQ(c.key.size(), 21u);
  EXPECT_EQ(c.secret.size(), 39u);
  for (char ch : c.key + c.secret) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << ch;
}

// A non-empty second message wins, then a non-empty first one. When both are empty the setting
// keeps its old text instead of being cleared.
TEST(SnsInfoRecord, MessageFieldPrecedence) {
  struct Case {
    const char* first;
    const char* second;
    const char16_t* before;
    const char16_t* after;
  } cases[] = {
      {"", "second", u"old", u"second"},
      {"first", "", u"old", u"first"},
      {"first", "second", u"old", u"second"},
      {"", "", u"old", u"old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "|" + c.second);
    StoredRecords rec;
    std::memcpy(rec.sns.data() + sns_record::kMessage1, c.first, std::strlen(c.first));
    std::memcpy(rec.sns.data() + sns_record::kMessage2, c.second, std::strlen(c.second));
    CameraSettings s;
    s.postMessage = c.before;
    ApplyRecords(s, rec);
    EXPECT_EQ(s.postMessage, c.after);
  }
}

// ---- Streaming record ------------------------------------------------------

Bytes StreamingPayload(std::uint32_t count, std::uint32_t videoSize) {
  // A record as a camera with `count` codes would send it; the decoder always
  // reads it as if the count were 2.
  Bytes p(8176, 0);  // the payload part of a response block
  // The texts are placed for two codes: codes at 224 and 228, flag at 232, then 401-byte fields at
  // 233, 634 and 1035. They stay there whatever count is passed, and the two 9s stand in for codes
  // that the decoder is expected to ignore.
  PutU32(p, 0, 7);
  PutU32(p, 4, 8);
  PutU32(p, 8, 9);
  p[12] = 1;
  PutText(p, 13, "access-token");
  PutText(p, 54, "mac-key");
  PutU32(p, 95, 0x89ABCDEF);
  PutU32(p, 99, 0x1);
  PutU32(p, 111, 4242);
  PutText(p, 115, "http://ustre.am/x");
  PutU32(p, 216, videoSize);
  PutU32(p, 220, count);
  PutU32(p, 224, 9);
  PutU32(p, 228, 9);
  p[232] = 1;
  PutText(p, 233, "My title");
  PutText(p, 634, "My description");
  PutText(p, 1035, "extra");
  return p;
}

TEST(UstreamDataRecord, DecodeNormalisesCountAndCodes) {
  // Count 5 and the 9s in the payload must not survive: the stored copy gets count 2 and codes 0
  // to 3 regardless.
  const Bytes p = StreamingPayload(5, 3);
  StoredStreamingRecord st;
  DecodeUstreamData(p.data(), p.size(), st);
  EXPECT_EQ(st.valueA, 7u);
  EXPECT_EQ(st.valueC, 9u);
  EXPECT_EQ(st.flagD, 1);
  EXPECT_EQ(st.createdAtLow, 0x89ABCDEFu);
  EXPECT_EQ(st.createdAtHigh, 1u);
  EXPECT_EQ(st.channelId, 4242u);
  EXPECT_EQ(st.videoSize, 3u);
  EXPECT_EQ(st.count, 2u);
  EXPECT_EQ(st.codes, (std::array<std::uint32_t, 4>{0, 1, 2, 3}));
  // The tail starts at offset 232, so its first byte is the record flag and the title follows at
  // index 1.
  EXPECT_EQ(st.tail[0], 1);
  EXPECT_EQ(std::memcmp(st.tail.data() + 1, "My title", 8), 0);
}

TEST(UstreamDataRecord, ReadCountFiveIsWrittenBackAsTwo) {
  const Bytes p = StreamingPayload(5, 1);
  StoredRecords rec;
  DecodeUstreamData(p.data(), p.size(), rec.ustream);
  // The encoder takes its texts from the settings, so the decoded record has to be applied before
  // it is written back.
  CameraSettings s;
  ApplyRecords(s, rec);
  Bytes r;
  // The length is 1428 + 4 * count, here 1428 + 8. The fixed part is 224 bytes up to the codes,
  // one flag byte and three 401-byte texts.
  ASSERT_EQ(EncodeUstreamData(s, rec.ustream, r), 1436u);
  ASSERT_EQ(r.size(), 1436u);
  EXPECT_EQ(U32At(r, 220), 2u);
  EXPECT_EQ(U32At(r, 224), 0u);
  EXPECT_EQ(U32At(r, 228), 1u);
  EXPECT_EQ(r[232], 1);
  EXPECT_EQ(TextAt(r, 233, 401), "My title");
  EXPECT_EQ(TextAt(r, 634, 401), "My description");
  EXPECT_EQ(TextAt(r, 1035, 401), "extra");
}

TEST(UstreamDataRecord, EncodeLayout) {
  CameraSettings s;
  s.ustreamAccessToken = u"T0K";
  s.ustreamMacKey = u"MAC";
  // The halves go out as separate words, low one first: 7 at offset 95 and 5 at offset 99.
  s.ustreamTokenCreatedAt = 0x0000000500000007ull;
  s.channelId = u"123456";
  s.channelUrl = u"http://ustre.am/abc";
  s.videoSize = u"3";
  s.recordOn = false;
  s.title = u"t";
  s.description = u"d";
  s.ustreamExtraText = u"x";
  StoredStreamingRecord st;  // never read: count 0, no codes
  Bytes r;
  ASSERT_EQ(EncodeUstreamData(s, st, r), 1428u);
  EXPECT_EQ(st.valueA, 1u);
  EXPECT_EQ(st.valueB, 1u);
  EXPECT_EQ(U32At(r, 0), 1u);
  EXPECT_EQ(U32At(r, 4), 1u);
  EXPECT_EQ(U32At(r, 8), 0u);
  EXPECT_EQ(r[12], 1);
  EXPECT_EQ(TextAt(r, 13, 41), "T0K");
  EXPECT_EQ(TextAt(r, 54, 41), "MAC");
  EXPECT_EQ(U32At(r, 95), 7u);
  EXPECT_EQ(U32At(r, 99), 5u);
  EXPECT_EQ(U32At(r, 103), 1u);
  EXPECT_EQ(U32At(r, 107), 1u);
  EXPECT_EQ(U32At(r, 111), 123456u);
  EXPECT_EQ(TextAt(r, 115, 101), "http://ustre.am/abc");
  EXPECT_EQ(U32At(r, 216), 3u);
  EXPECT_EQ(U32At(r, 220), 0u);
  // With no codes, the flag follows the count directly and each text sits 8 bytes earlier than in
  // a two-code record: 225 instead of 233, and so on.
  EXPECT_EQ(r[224], 0);
  EXPECT_EQ(TextAt(r, 225, 401), "t");
  EXPECT_EQ(TextAt(r, 626, 401), "d");
  EXPECT_EQ(TextAt(r, 1027, 401), "x");
}

TEST(UstreamDataRecord, CountBeyondStoredCodesIsClamped) {
  CameraSettings s;
  StoredStreamingRecord st;
  st.count = 1000;
  st.codes = {4, 5, 6, 7};
  Bytes r;
  // Only four codes are stored, so a count of 1000 is cut to 4 both in the length and in the
  // written count. The last code then lies at 224 + 3 * 4 = 236.
  ASSERT_EQ(EncodeUstreamData(s, st, r), 1428u + 16u);
  EXPECT_EQ(U32At(r, 220), 4u);
  EXPECT_EQ(U32At(r, 236), 7u);
}

// Only code 3 yields "3"; 0, 2 and the largest value fall back to "1" just as code 1 does.
TEST(UstreamDataRecord, VideoSizeFromRecord) {
  struct Case {
    std::uint32_t count;
    std::uint32_t code;
    const char16_t* expected;
  } cases[] = {
      {2, 1, u"1"}, {2, 3, u"3"}, {2, 2, u"1"}, {2, 0, u"1"}, {2, 0xFFFFFFFF, u"1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const Bytes p = StreamingPayload(c.count, c.code);
    StoredRecords rec;
    DecodeUstreamData(p.data(), p.size(), rec.ustream);
    CameraSettings s;
    ApplyRecords(s, rec);
    EXPECT_EQ(s.videoSize, c.expected);
  }
  // The count in the stored copy decides too: outside 1..4 the size is "1".
  for (std::uint32_t count : {0u, 5u}) {
    // Fills the stored copy directly because the decoder would replace the count with 2. The size
    // is 3 so that a result of "1" can only come from the count.
    StoredRecords rec;
    rec.ustream.count = count;
    rec.ustream.videoSize = 3;
    CameraSettings s;
    ApplyRecords(s, rec);
    EXPECT_EQ(s.videoSize, u"1") << count;
  }
}

// The text is read as a leading number: "2p" gives 2 and an empty text gives 0. Writing does not
// narrow the value to 1 or 3 as applying does, so "0" and "2p" go out as 0 and 2.
TEST(UstreamDataRecord, VideoSizeWrittenAsCode) {
  for (const auto& [text, code] : std::vector<std::pair<std::u16string, std::uint32_t>>{
           {u"3", 3}, {u"1", 1}, {u"0", 0}, {u"2p", 2}, {u"", 0}}) {
    CameraSettings s;
    s.videoSize = text;
    StoredStreamingRecord st;
    Bytes r;
    EncodeUstreamData(s, st, r);
    EXPECT_EQ(U32At(r, 216), code);
  }
}

// The empty token decides for the whole group: the MAC key is cleared although the record holds
// one, and the stored time 99 is ignored in favour of the 12345 already set.
TEST(UstreamDataRecord, EmptyAccessTokenClearsTokenAndKeepsIssueTime) {
  StoredRecords rec;
  const char mac[] = "stale-mac";
  std::memcpy(rec.ustream.macKey.data(), mac, sizeof mac - 1);
  rec.ustream.createdAtLow = 99;
  CameraSettings s;
  s.ustreamAccessToken = u"old-token";
  s.ustreamMacKey = u"old-mac";
  s.ustreamTokenCreatedAt = 12345;
  ApplyRecords(s, rec);
  EXPECT_EQ(s.ustreamAccessToken, u"");
  EXPECT_EQ(s.ustreamMacKey, u"");
  EXPECT_EQ(s.ustreamTokenCreatedAt, 12345u);
}

// Here a token is present, so the time is considered. 0x100000002 splits into low 2 and high 1 and
// must be joined again; zero leaves the old 77 in place.
TEST(UstreamDataRecord, IssueTimeTakenOnlyWhenNonZero) {
  for (const std::uint64_t stored : {0ull, 0x100000002ull}) {
    StoredRecords rec;
    rec.ustream.accessToken[0] = 'T';
    rec.ustream.createdAtLow = static_cast<std::uint32_t>(stored);
    rec.ustream.createdAtHigh = static_cast<std::uint32_t>(stored >> 32);
    CameraSettings s;
    s.ustreamTokenCreatedAt = 77;
    ApplyRecords(s, rec);
    EXPECT_EQ(s.ustreamAccessToken, u"T");
    EXPECT_EQ(s.ustreamTokenCreatedAt, stored == 0 ? 77u : stored);
  }
}

// ---- Short and odd payloads ------------------------------------------------

TEST(Decoders, ShortPayloadsReadAsZeroPadded) {
  // The lengths sit around field edges. The size occupies 216 to 219 and so needs 220 bytes; the
  // flag at 232 needs 233, which is why length 232 still gives 0. The last two are one byte short
  // of a full two-code record and exactly full.
  const Bytes full = StreamingPayload(2, 3);
  for (std::size_t length :
       {std::size_t{0}, std::size_t{3}, std::size_t{100}, std::size_t{231}, std::size_t{232},
        std::size_t{240}, std::size_t{1435}, std::size_t{1436}}) {
    SCOPED_TRACE(length);
    // Copy into an exact-size heap block so that any read beyond it is caught
    // by the address sanitizer.
    std::vector<std::uint8_t> exact(full.begin(),
                                    full.begin() + static_cast<std::ptrdiff_t>(length));
    StoredRecords rec;
    DecodeUstreamData(exact.data(), exact.size(), rec.ustream);
    // The same bytes mean nothing as a Wi-Fi or social-media record; these calls only check that
    // odd lengths are handled without reading past the end.
    StoreWifiApInfo(exact.data(), exact.size(), rec);
    StoreSnsInfo(exact.data(), exact.size(), rec);
    EXPECT_EQ(rec.ustream.count, 2u);
    EXPECT_EQ(rec.ustream.videoSize, length >= 220 ? 3u : 0u);
    EXPECT_EQ(rec.ustream.tail[0], length > 232 ? 1 : 0);
    CameraSettings s;
    ApplyRecords(s, rec);
  }
  StoredRecords rec;
  // A null pointer is accepted together with length 0, and the count still becomes 2.
  DecodeUstreamData(nullptr, 0, rec.ustream);
  EXPECT_EQ(rec.ustream.count, 2u);
}

// ---- Apply step ------------------------------------------------------------

TEST(ApplyRecords, AllZeroCopies) {
  // Zero codes give two entries with code 0, not an empty list, and channel number 0 becomes the
  // text "0". The channel list and user name are cleared, while the channel index and title keep
  // their values.
  StoredRecords rec;
  CameraSettings s;
  s.channels.push_back(ChannelInfo{1, u"c", u"", u"", u"", false});
  s.ustreamUserName = u"someone";
  s.channelIndex = 3;
  s.channelTitle = u"kept";
  ApplyRecords(s, rec);
  EXPECT_EQ(s.videoSize, u"1");
  ASSERT_EQ(s.videoSizeChoices.size(), 2u);
  EXPECT_EQ(s.videoSizeChoices[0], (VideoSizeChoice{0, u"320 x 176"}));
  EXPECT_EQ(s.videoSizeChoices[1], (VideoSizeChoice{0, u"320 x 176"}));
  EXPECT_TRUE(s.channels.empty());
  EXPECT_EQ(s.ustreamUserName, u"");
  EXPECT_EQ(s.channelId, u"0");
  EXPECT_EQ(s.channelIndex, 3);
  EXPECT_EQ(s.channelTitle, u"kept");
  EXPECT_EQ(s.wifiSsid, u"");
  EXPECT_FALSE(s.twitterOn);
}

TEST(ApplyRecords, ChoicesAfterARead) {
  const Bytes p = StreamingPayload(2, 1);
  StoredRecords rec;
  DecodeUstreamData(p.data(), p.size(), rec.ustream);
  CameraSettings s;
  ApplyRecords(s, rec);
  EXPECT_EQ(s.videoSizeChoices,
            (std::vector<VideoSizeChoice>{{1, u"640 x 360"}, {3, u"1280 x 720"}}));
  // Labels are looked up by code, so codes 1 and 3 pick the second and fourth. The second apply
  // must replace the earlier choices, not add to them.
  const VideoSizeLabels translated{u"a", u"b", u"c", u"d"};
  ApplyRecords(s, rec, translated);
  EXPECT_EQ(s.videoSizeChoices, (std::vector<VideoSizeChoice>{{1, u"b"}, {3, u"d"}}));
}

TEST(ApplyRecords, WifiFields) {
  StoredRecords rec;
  rec.wifi[4] = 1;
  std::memcpy(rec.wifi.data() + 5, "net\xC3\xA9", 5);
  rec.wifi[38] = 7;  // any non-zero byte means hexadecimal
  std::memcpy(rec.wifi.data() + 39, "0123456789", 10);
  CameraSettings s;
  ApplyRecords(s, rec);
  EXPECT_EQ(s.wifiSecurity, 1);
  EXPECT_EQ(s.wifiSsid, u"net\u00E9");
  EXPECT_TRUE(s.wifiKeyIsHex);
  EXPECT_EQ(s.wifiPassword, u"0123456789");
  // A sign-extended byte would give -1 here instead of 255.
  rec.wifi[4] = 0xFF;  // zero-extended
  ApplyRecords(s, rec);
  EXPECT_EQ(s.wifiSecurity, 255);
}

TEST(ApplyRecords, EncodeThenApplyGivesTheSameSettings) {
  CameraSettings in;
  in.twitterOn = true;
  in.twitterToken = u"tt";
  in.twitterTokenSecret = u"ts";
  in.postMessage = u"On air \u65E5\u672C";
  in.facebookOn = true;
  in.facebookToken = u"fb";
  in.ustreamAccessToken = u"at";
  in.ustreamMacKey = u"mk";
  in.ustreamTokenCreatedAt = 1700000000;
  in.channelId = u"99";
  in.channelUrl = u"http://u/99";
  in.videoSize = u"3";
  in.recordOn = true;
  in.title = u"T";
  in.description = u"D";
  in.ustreamExtraText = u"X";
  in.wifiSsid = u"home";
  in.wifiPassword = u"secret99";
  in.wifiSecurity = 2;

  StoredRecords rec;
  Bytes w, sn, u;
  EncodeWifiApInfo(in, w);
  EncodeSnsInfo(in, sn);
  // The count must be 2 before encoding because the decoder always assumes two codes. With the
  // default 0 the texts would be written 8 bytes earlier than the decoder looks for them.
  rec.ustream.count = 2;
  rec.ustream.codes = {0, 1, 2, 3};
  EncodeUstreamData(in, rec.ustream, u);
  StoreWifiApInfo(w.data(), w.size(), rec);
  StoreSnsInfo(sn.data(), sn.size(), rec);
  DecodeUstreamData(u.data(), u.size(), rec.ustream);

  CameraSettings out;
  ApplyRecords(out, rec);
  EXPECT_TRUE(SettingsUnchanged(out, in));
  EXPECT_EQ(out.ustreamExtraText, u"X");
}

// Counts notifications so the test can see that applying records reaches the owner.
struct CountingOwner : SettingsOwner {
  int calls = 0;
  void RefreshStatus() override { ++calls; }
};

TEST(ApplyRecords, TellsTheOwner) {
  // Declared before the settings, so it outlives the pointer they hold to it.
  CountingOwner owner;
  CameraSettings s;
  s.owner = &owner;
  ApplyRecords(s, StoredRecords{});
  // Asks for at least one call, leaving the exact number open.
  EXPECT_GT(owner.calls, 0);
}

}  // namespace
}  // namespace velmora
