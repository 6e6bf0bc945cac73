// The camera's three settings records: byte layouts, encoders from the
// settings model, the decoder of the streaming record and the step that fills
// the model from the stored record copies.
//
// All integers are little-endian. Texts are UTF-8 in fixed-width, zero-filled
// fields without terminator; a text may use at most width - 1 bytes so that
// one zero byte always remains. A text whose UTF-8 form is longer is cut at
// the last whole character that fits, never inside a multi-byte sequence.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/camera_settings.h"

namespace velmora {

// WifiApInfoRecord: operations 6 (write) and 7 (read).
namespace wifi_record {
inline constexpr std::size_t kMarker = 0;    // 4, always 1
inline constexpr std::size_t kSecurity = 4;  // 1, 0 None / 1 WEP / 2 WPA
inline constexpr std::size_t kSsid = 5;      // 33
inline constexpr std::size_t kSsidWidth = 33;
inline constexpr std::size_t kKeyIsHex = 38;  // 1
inline constexpr std::size_t kPassword = 39;  // 65
inline constexpr std::size_t kPasswordWidth = 65;
inline constexpr std::size_t kSize = 104;
}  // namespace wifi_record

// SnsInfoRecord: operations 4 (write) and 5 (read).
namespace sns_record {
inline constexpr std::size_t kTokenWidth = 1025;  // every key, secret and token field
inline constexpr std::size_t kMessageWidth = 401;
inline constexpr std::size_t kTwitterOn = 0;
inline constexpr std::size_t kConsumerKey = 1;
inline constexpr std::size_t kConsumerSecret = 1026;
inline constexpr std::size_t kTwitterToken = 2051;
inline constexpr std::size_t kTwitterTokenSecret = 3076;
inline constexpr std::size_t kMessage1 = 4101;
inline constexpr std::size_t kFacebookOn = 4502;
inline constexpr std::size_t kFacebookToken = 4503;
inline constexpr std::size_t kMessage2 = 5528;
inline constexpr std::size_t kSize = 5929;
}  // namespace sns_record

// UstreamDataRecord: operations 2 (write) and 3 (read). Its size depends on
// the number n of video-size codes: 1428 + 4 n bytes. Offsets from kFlag on
// are given for n = 2, which is what the decoder always assumes.
namespace ustream_record {
inline constexpr std::size_t kValueA = 0;        // 4
inline constexpr std::size_t kValueB = 4;        // 4
inline constexpr std::size_t kValueC = 8;        // 4
inline constexpr std::size_t kFlagD = 12;        // 1
inline constexpr std::size_t kAccessToken = 13;  // 41
inline constexpr std::size_t kAccessTokenWidth = 41;
inline constexpr std::size_t kMacKey = 54;  // 41
inline constexpr std::size_t kMacKeyWidth = 41;
inline constexpr std::size_t kCreatedAt = 95;    // 8, low word first
inline constexpr std::size_t kValueE = 103;      // 4
inline constexpr std::size_t kValueF = 107;      // 4
inline constexpr std::size_t kChannelId = 111;   // 4
inline constexpr std::size_t kChannelUrl = 115;  // 101
inline constexpr std::size_t kChannelUrlWidth = 101;
inline constexpr std::size_t kVideoSize = 216;  // 4
inline constexpr std::size_t kCount = 220;      // 4
inline constexpr std::size_t kCodes = 224;      // 4 n
inline constexpr std::size_t kTextWidth = 401;  // title, description, third text
// For n = 2:
inline constexpr std::size_t kHeadSize = 232;  // everything before the flag
inline constexpr std::size_t kFlag = 232;      // 1
inline constexpr std::size_t kTitle = 233;
inline constexpr std::size_t kDescription = 634;
inline constexpr std::size_t kExtraText = 1035;
inline constexpr std::size_t kTailSize = 1204;  // flag and three texts
inline constexpr std::size_t kSize = 1436;
inline constexpr std::size_t kFixedSize = 1428;  // size without the codes
inline constexpr std::size_t kMaxCodes = 4;      // codes the stored copy holds
// Size of a record with n codes.
constexpr std::size_t SizeFor(std::size_t n) { return kFixedSize + 4 * n; }
}  // namespace ustream_record

// The stored copy of the streaming record: the fields before the flag one by
// one, the count and four codes, and the flag and three texts as read.
struct StoredStreamingRecord {
  std::uint32_t valueA = 0;
  std::uint32_t valueB = 0;
  std::uint32_t valueC = 0;
  std::uint8_t flagD = 0;
  std::array<std::uint8_t, ustream_record::kAccessTokenWidth> accessToken{};
  std::array<std::uint8_t, ustream_record::kMacKeyWidth> macKey{};
  std::uint32_t createdAtLow = 0;
  std::uint32_t createdAtHigh = 0;
  std::uint32_t valueE = 0;
  std::uint32_t valueF = 0;
  std::uint32_t channelId = 0;
  std::array<std::uint8_t, ustream_record::kChannelUrlWidth> channelUrl{};
  std::uint32_t videoSize = 0;
  std::uint32_t count = 0;
  std::array<std::uint32_t, ustream_record::kMaxCodes> codes{};
  // Bytes 232..1435 of the record: flag, title, description, third text.
  std::array<std::uint8_t, ustream_record::kTailSize> tail{};

  bool operator==(const StoredStreamingRecord&) const = default;
};

// The three record copies as last read; all zero until a read succeeds.
struct StoredRecords {
  std::array<std::uint8_t, wifi_record::kSize> wifi{};
  std::array<std::uint8_t, sns_record::kSize> sns{};
  StoredStreamingRecord ustream;
};

// Labels of the video-size codes 0..3 ("320 x 176", "640 x 360",
// "864 x 480", "1280 x 720" unless the caller gives translated ones).
using VideoSizeLabels = std::array<std::u16string, 4>;
const VideoSizeLabels& DefaultVideoSizeLabels();

// Writes the UTF-8 form of `text` into a zero-filled field of `width` bytes
// at `field`, cut at a character boundary to at most width - 1 bytes.
// Returns the number of bytes written.
std::size_t PutTextField(std::uint8_t* field, std::size_t width, const std::u16string& text);
// The text of a field: its bytes up to the first zero, never beyond `width`.
std::u16string GetTextField(const std::uint8_t* field, std::size_t width);
// The UTF-8 form of `text` cut at a character boundary to at most maxBytes.
std::string Utf8Fitting(const std::u16string& text, std::size_t maxBytes);

// The texts of the settings that go into a record field, for saying which one
// does not fit.
enum class RecordText {
  None,
  WifiSsid,
  WifiPassword,
  TwitterToken,
  TwitterTokenSecret,
  FacebookToken,
  PostMessage,
  UstreamAccessToken,
  UstreamMacKey,
  ChannelUrl,
  Title,
  Description,
  UstreamExtraText,
};
// The first text of `settings` whose UTF-8 form is longer than its record
// field holds (width - 1 bytes), or None when all of them fit. The encoders
// would cut such a text; a transfer refuses it instead.
RecordText FirstTextThatDoesNotFit(const CameraSettings& settings);

// The build's Twitter application credentials that every social-media
// record carries.
struct TwitterConsumer {
  std::string key;
  std::string secret;
};
TwitterConsumer DefaultTwitterConsumer();

// Encoders: each fills `out` (resized to the record's length, zero-filled
// first) and returns the length.
std::size_t EncodeWifiApInfo(const CameraSettings& settings, std::vector<std::uint8_t>& out);
std::size_t EncodeSnsInfo(const CameraSettings& settings, std::vector<std::uint8_t>& out,
                          const TwitterConsumer& consumer = DefaultTwitterConsumer());
// Sets the stored values A and B to 1 and writes the stored count and the
// first `count` stored codes (never more than the four the copy holds).
std::size_t EncodeUstreamData(const CameraSettings& settings, StoredStreamingRecord& stored,
                              std::vector<std::uint8_t>& out);

// Decodes a streaming-record payload of any length into the stored copy;
// bytes beyond `length` count as zero. The count becomes 2 and the codes
// 0, 1, 2, 3 whatever the payload says.
void DecodeUstreamData(const std::uint8_t* payload, std::size_t length,
                       StoredStreamingRecord& stored);

// Copies a Wi-Fi or social-media payload of any length into its stored copy;
// bytes beyond `length` count as zero.
void StoreWifiApInfo(const std::uint8_t* payload, std::size_t length, StoredRecords& records);
void StoreSnsInfo(const std::uint8_t* payload, std::size_t length, StoredRecords& records);

// Fills the model from the three stored copies, calling the owner's
// RefreshStatus after each group of status-relevant fields. channelIndex and
// channelTitle are left alone; channels and ustreamUserName are emptied.
void ApplyRecords(CameraSettings& settings, const StoredRecords& records,
                  const VideoSizeLabels& labels = DefaultVideoSizeLabels());

}  // namespace velmora
