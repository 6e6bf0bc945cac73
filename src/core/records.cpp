/*
 * Moves the camera settings between the model and flat byte records in both directions. Going out,
 * the encoders size and zero a caller's buffer, then put each model field at its fixed offset.
 * Coming in, payloads of any length are first normalised into the stored copies, and ApplyRecords
 * later turns those copies into model fields. The streaming copy also feeds the outgoing side:
 * EncodeUstreamData takes its count and codes from there, so what was decoded last shapes the next
 * record sent.
 */
#include "core/records.h"

#include <algorithm>
#include <cstring>

#include "core/text.h"
#include "velmora/build_settings.h"

namespace velmora {
namespace {

// Shifting instead of copying memory fixes the byte order on any host and allows odd offsets such
// as 103. The value 0x01020304 is stored as 04 03 02 01.
void PutU32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    at[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// Inverse of PutU32. Each byte is widened before the shift; otherwise a top byte of 0x80 or more
// would be shifted into the sign bit of an int.
std::uint32_t GetU32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// Zero-filled copy of the first `size` bytes of a payload that may be shorter.
template <std::size_t N>
void CopyPadded(const std::uint8_t* payload, std::size_t length, std::size_t from,
                std::array<std::uint8_t, N>& to) {
  // Clearing first means a short payload leaves no bytes of an earlier read behind.
  to.fill(0);
  // The length test also keeps length - from below from wrapping around to a huge count.
  if (payload == nullptr || length <= from) {
    return;
  }
  // A 240-byte payload read from 232 into the 1204-byte tail copies 8 bytes and leaves 1196 zeros.
  const std::size_t n = std::min(N, length - from);
  std::memcpy(to.data(), payload + from, n);
}

// The field's text when it is not empty (first byte not zero).
bool FieldSet(const std::uint8_t* field) { return field[0] != 0; }

std::u16string FieldText(const std::uint8_t* record, std::size_t offset, std::size_t width) {
  return GetTextField(record + offset, width);
}

}  // namespace

const VideoSizeLabels& DefaultVideoSizeLabels() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers that hold it.
  static const VideoSizeLabels labels{u"320 x 176", u"640 x 360", u"864 x 480", u"1280 x 720"};
  return labels;
}

std::string Utf8Fitting(const std::u16string& text, std::size_t maxBytes) {
  std::string utf8 = WideToUtf8(text);
  if (utf8.size() <= maxBytes) {
    return utf8;
  }
  // Back off to the start of the character that would straddle the limit, so
  // no multi-byte sequence is ever split.
  std::size_t cut = maxBytes;
  // utf8[cut] is the first byte to be dropped, and it exists because the text is longer than
  // maxBytes. While it is a continuation byte (10xxxxxx), the cut lies inside a character. With 61
  // C3 A9 and a limit of 2, the cut moves from A9 back to C3 and only 61 remains.
  while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) {
    --cut;
  }
  utf8.resize(cut);
  return utf8;
}

std::size_t PutTextField(std::uint8_t* field, std::size_t width, const std::u16string& text) {
  std::memset(field, 0, width);
  // With a width of 0, width - 1 would wrap to the largest size and nothing would be cut.
  if (width == 0) {
    return 0;
  }
  const std::string utf8 = Utf8Fitting(text, width - 1);
  std::memcpy(field, utf8.data(), utf8.size());
  return utf8.size();
}

std::u16string GetTextField(const std::uint8_t* field, std::size_t width) {
  // The search is bounded by the width, so a field filled to its last byte by the sender is still
  // read without running into the next field.
  const auto* end = static_cast<const std::uint8_t*>(std::memchr(field, 0, width));
  const std::size_t n = end == nullptr ? width : static_cast<std::size_t>(end - field);
  return Utf8ToWide(std::string(reinterpret_cast<const char*>(field), n));
}

// Walks the fields in table order, so when several texts are too long the earliest row is
// reported. The message has one row although the record holds it twice, because both fields have
// the same width.
RecordText FirstTextThatDoesNotFit(const CameraSettings& s) {
  const struct {
    RecordText which;
    const std::u16string* text;
    std::size_t width;
  } fields[] = {
      {RecordText::WifiSsid, &s.wifiSsid, wifi_record::kSsidWidth},
      {RecordText::WifiPassword, &s.wifiPassword, wifi_record::kPasswordWidth},
      {RecordText::TwitterToken, &s.twitterToken, sns_record::kTokenWidth},
      {RecordText::TwitterTokenSecret, &s.twitterTokenSecret, sns_record::kTokenWidth},
      {RecordText::FacebookToken, &s.facebookToken, sns_record::kTokenWidth},
      {RecordText::PostMessage, &s.postMessage, sns_record::kMessageWidth},
      {RecordText::UstreamAccessToken, &s.ustreamAccessToken, ustream_record::kAccessTokenWidth},
      {RecordText::UstreamMacKey, &s.ustreamMacKey, ustream_record::kMacKeyWidth},
      {RecordText::ChannelUrl, &s.channelUrl, ustream_record::kChannelUrlWidth},
      {RecordText::Title, &s.title, ustream_record::kTextWidth},
      {RecordText::Description, &s.description, ustream_record::kTextWidth},
      {RecordText::UstreamExtraText, &s.ustreamExtraText, ustream_record::kTextWidth},
  };
  for (const auto& field : fields) {
    // The limit counts bytes, not characters: eleven three-byte characters make 33 bytes and are
    // reported for the SSID, whose field takes 32.
    if (WideToUtf8(*field.text).size() > field.width - 1) return field.which;
  }
  return RecordText::None;
}

TwitterConsumer DefaultTwitterConsumer() {
  return {std::string(build::kTwitterConsumerKey), std::string(build::kTwitterConsumerSecret)};
}

std::size_t EncodeWifiApInfo(const CameraSettings& s, std::vector<std::uint8_t>& out) {
  using namespace wifi_record;
  out.assign(kSize, 0);
  // Taken after assign, which may move the buffer.
  std::uint8_t* r = out.data();
  PutU32(r + kMarker, 1);
  // The record has one byte for the method, so only the low eight bits are kept.
  r[kSecurity] = static_cast<std::uint8_t>(s.wifiSecurity & 0xFF);
  PutTextField(r + kSsid, kSsidWidth, s.wifiSsid);
  r[kKeyIsHex] = s.wifiKeyIsHex ? 1 : 0;
  PutTextField(r + kPassword, kPasswordWidth, s.wifiPassword);
  return kSize;
}

std::size_t EncodeSnsInfo(const CameraSettings& s, std::vector<std::uint8_t>& out,
                          const TwitterConsumer& consumer) {
  using namespace sns_record;
  out.assign(kSize, 0);
  std::uint8_t* r = out.data();
  r[kTwitterOn] = s.twitterOn ? 1 : 0;
  // The consumer texts are widened so that they pass through the same cutting and zero-filling as
  // the others. ApplyRecords does not read these two fields back.
  PutTextField(r + kConsumerKey, kTokenWidth, Utf8ToWide(consumer.key));
  PutTextField(r + kConsumerSecret, kTokenWidth, Utf8ToWide(consumer.secret));
  PutTextField(r + kTwitterToken, kTokenWidth, s.twitterToken);
  PutTextField(r + kTwitterTokenSecret, kTokenWidth, s.twitterTokenSecret);
  PutTextField(r + kMessage1, kMessageWidth, s.postMessage);
  r[kFacebookOn] = s.facebookOn ? 1 : 0;
  PutTextField(r + kFacebookToken, kTokenWidth, s.facebookToken);
  // The model has a single message, so both message fields get the same text. On reading,
  // ApplyRecords lets a non-empty second one win.
  PutTextField(r + kMessage2, kMessageWidth, s.postMessage);
  return kSize;
}

std::size_t EncodeUstreamData(const CameraSettings& s, StoredStreamingRecord& stored,
                              std::vector<std::uint8_t>& out) {
  using namespace ustream_record;
  // Changes the caller's stored copy as well as the record being built.
  stored.valueA = 1;
  stored.valueB = 1;
  // The stored copy holds four codes; a larger count would send bytes it
  // does not have.
  const std::size_t n = std::min<std::size_t>(stored.count, kMaxCodes);
  // Two codes give 1428 + 8 = 1436 bytes; a copy that was never decoded has a count of 0 and gives
  // 1428.
  const std::size_t size = SizeFor(n);
  out.assign(size, 0);
  std::uint8_t* r = out.data();
  PutU32(r + kValueA, 1);
  PutU32(r + kValueB, 1);
  PutU32(r + kValueC, 0);
  r[kFlagD] = 1;
  PutTextField(r + kAccessToken, kAccessTokenWidth, s.ustreamAccessToken);
  PutTextField(r + kMacKey, kMacKeyWidth, s.ustreamMacKey);
  PutU32(r + kCreatedAt, static_cast<std::uint32_t>(s.ustreamTokenCreatedAt));
  PutU32(r + kCreatedAt + 4, static_cast<std::uint32_t>(s.ustreamTokenCreatedAt >> 32));
  PutU32(r + kValueE, 1);
  PutU32(r + kValueF, 1);
  PutU32(r + kChannelId, LeadingUnsigned(s.channelId));
  PutTextField(r + kChannelUrl, kChannelUrlWidth, s.channelUrl);
  PutU32(r + kVideoSize, LeadingUnsigned(s.videoSize));
  PutU32(r + kCount, static_cast<std::uint32_t>(n));
  // From here on the offsets depend on n, so a running position replaces kFlag and the constants
  // after it, which hold for two codes. With four codes the flag lands at 224 + 16 = 240 instead
  // of 232.
  std::size_t at = kCodes;
  for (std::size_t i = 0; i < n; ++i, at += 4) {
    PutU32(r + at, stored.codes[i]);
  }
  r[at] = s.recordOn ? 1 : 0;
  at += 1;
  PutTextField(r + at, kTextWidth, s.title);
  at += kTextWidth;
  PutTextField(r + at, kTextWidth, s.description);
  at += kTextWidth;
  PutTextField(r + at, kTextWidth, s.ustreamExtraText);
  return size;
}

void DecodeUstreamData(const std::uint8_t* payload, std::size_t length, StoredStreamingRecord& st) {
  using namespace ustream_record;
  std::array<std::uint8_t, kHeadSize> head{};
  // Working on a zero-padded head lets every fixed offset below be read without checking the
  // payload length.
  CopyPadded(payload, length, 0, head);
  const std::uint8_t* h = head.data();
  st.valueA = GetU32(h + kValueA);
  st.valueB = GetU32(h + kValueB);
  st.valueC = GetU32(h + kValueC);
  st.flagD = h[kFlagD];
  // Text fields are kept as raw bytes here; ApplyRecords converts them to text.
  std::memcpy(st.accessToken.data(), h + kAccessToken, kAccessTokenWidth);
  std::memcpy(st.macKey.data(), h + kMacKey, kMacKeyWidth);
  st.createdAtLow = GetU32(h + kCreatedAt);
  st.createdAtHigh = GetU32(h + kCreatedAt + 4);
  st.valueE = GetU32(h + kValueE);
  st.valueF = GetU32(h + kValueF);
  st.channelId = GetU32(h + kChannelId);
  std::memcpy(st.channelUrl.data(), h + kChannelUrl, kChannelUrlWidth);
  st.videoSize = GetU32(h + kVideoSize);
  // A count of 2 agrees with the fixed tail start: 224 + 2 * 4 = 232. The codes 0 to 3 make
  // ApplyRecords offer sizes 1 and 3, taken from positions 1 and 3.
  st.count = 2;
  st.codes = {0, 1, 2, 3};
  CopyPadded(payload, length, kHeadSize, st.tail);
}

void StoreWifiApInfo(const std::uint8_t* payload, std::size_t length, StoredRecords& records) {
  CopyPadded(payload, length, 0, records.wifi);
}

void StoreSnsInfo(const std::uint8_t* payload, std::size_t length, StoredRecords& records) {
  CopyPadded(payload, length, 0, records.sns);
}

// Overwrites most fields even when a copy is still all zero, so applying a record that was never
// read clears its texts and switches. Notifications run in between, so the owner can see a model
// that is only partly updated.
void ApplyRecords(CameraSettings& s, const StoredRecords& records, const VideoSizeLabels& labels) {
  // Social media.
  {
    using namespace sns_record;
    const std::uint8_t* r = records.sns.data();
    s.twitterOn = r[kTwitterOn] != 0;
    s.NotifyOwner();
    s.twitterToken = FieldText(r, kTwitterToken, kTokenWidth);
    s.NotifyOwner();
    s.twitterTokenSecret = FieldText(r, kTwitterTokenSecret, kTokenWidth);
    // An empty message field keeps the message the model already has.
    if (FieldSet(r + kMessage1)) {
      s.postMessage = FieldText(r, kMessage1, kMessageWidth);
    }
    s.NotifyOwner();
    s.facebookOn = r[kFacebookOn] != 0;
    s.NotifyOwner();
    s.facebookToken = FieldText(r, kFacebookToken, kTokenWidth);
    s.NotifyOwner();
    if (FieldSet(r + kMessage2)) {
      s.postMessage = FieldText(r, kMessage2, kMessageWidth);
    }
    s.NotifyOwner();
  }

  // Streaming account and stream options.
  {
    using namespace ustream_record;
    const StoredStreamingRecord& u = records.ustream;
    // Token and key are handled as a pair: without a token the key is dropped too, whatever its
    // field holds.
    if (FieldSet(u.accessToken.data())) {
      s.ustreamAccessToken = GetTextField(u.accessToken.data(), kAccessTokenWidth);
      s.ustreamMacKey = GetTextField(u.macKey.data(), kMacKeyWidth);
      s.NotifyOwner();
      // The high word is widened before the shift, since shifting a 32-bit value by 32 is
      // undefined.
      const std::uint64_t createdAt =
          static_cast<std::uint64_t>(u.createdAtHigh) << 32 | u.createdAtLow;
      // Zero counts as no time given and leaves the model's earlier value in place.
      if (createdAt != 0) {
        s.ustreamTokenCreatedAt = createdAt;
      }
    } else {
      s.ustreamAccessToken.clear();
      s.ustreamMacKey.clear();
      s.NotifyOwner();
    }

    s.channels.clear();
    s.ustreamUserName.clear();
    s.channelId = DecimalText(u.channelId);
    s.NotifyOwner();
    s.channelUrl = GetTextField(u.channelUrl.data(), kChannelUrlWidth);

    // The tail starts at record byte 232, so that much is taken off each record offset: flag 0,
    // title 1, description 402, third text 803.
    const std::uint8_t* t = u.tail.data();
    s.recordOn = t[kFlag - kHeadSize] != 0;
    s.NotifyOwner();
    s.title = GetTextField(t + (kTitle - kHeadSize), kTextWidth);
    s.NotifyOwner();
    s.ustreamExtraText = GetTextField(t + (kExtraText - kHeadSize), kTextWidth);
    s.description = GetTextField(t + (kDescription - kHeadSize), kTextWidth);
    s.NotifyOwner();
  }

  // Wi-Fi.
  {
    using namespace wifi_record;
    const std::uint8_t* r = records.wifi.data();
    s.wifiSsid = FieldText(r, kSsid, kSsidWidth);
    s.NotifyOwner();
    s.wifiPassword = FieldText(r, kPassword, kPasswordWidth);
    s.NotifyOwner();
    s.wifiSecurity = r[kSecurity];
    s.NotifyOwner();
    s.wifiKeyIsHex = r[kKeyIsHex] != 0;
  }

  // Video sizes: the choices come from the stored codes at positions 1 and 3.
  {
    const StoredStreamingRecord& u = records.ustream;
    auto choice = [&labels](std::uint32_t code) {
      // Keeps the index inside the four labels. An unlisted code such as 7 borrows label 1 but
      // stays 7 in the choice.
      const std::size_t index = code == 0 || code == 2 || code == 3 ? code : 1;
      return VideoSizeChoice{code, labels[index]};
    };
    std::vector<VideoSizeChoice> choices{choice(u.codes[1]), choice(u.codes[3])};
    // Just the two offered sizes are accepted. A copy that was never decoded has a count of 0 and
    // falls back to "1".
    const bool known = u.count >= 1 && u.count <= 4 && (u.videoSize == 1 || u.videoSize == 3);
    s.videoSize = known ? DecimalText(u.videoSize) : std::u16string(u"1");
    s.NotifyOwner();
    s.videoSizeChoices = std::move(choices);
  }
}

}  // namespace velmora
