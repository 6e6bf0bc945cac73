/*
 * Compares a written record with the bytes read back and names the fields that differ. Each record
 * kind has a table of spans, which tie a field to an offset and a width; DifferingFields picks the
 * table, compares the bytes of each span and collects the fields of those that fail.
 * RecordFieldKey turns such a field into a dotted text key. Nothing here talks to the camera or
 * keeps state between calls.
 */
#include "camera/read_back.h"

#include <algorithm>

#include "camera/camera_connection.h"
#include "core/records.h"

namespace velmora {
namespace {

struct Span {
  RecordField field;
  std::size_t offset;
  std::size_t width;
};

std::vector<Span> WifiSpans() {
  using namespace wifi_record;
  return {{RecordField::WifiMarker, kMarker, 4},
          {RecordField::WifiSecurity, kSecurity, 1},
          {RecordField::WifiSsid, kSsid, kSsidWidth},
          {RecordField::WifiKeyIsHex, kKeyIsHex, 1},
          {RecordField::WifiPassword, kPassword, kPasswordWidth}};
}

// Two message areas map to PostMessage, so a difference in either is reported as the same field.
// The consumer span covers two token widths as one field.
std::vector<Span> SnsSpans() {
  using namespace sns_record;
  return {{RecordField::TwitterOn, kTwitterOn, 1},
          {RecordField::TwitterConsumer, kConsumerKey, 2 * kTokenWidth},
          {RecordField::TwitterToken, kTwitterToken, kTokenWidth},
          {RecordField::TwitterTokenSecret, kTwitterTokenSecret, kTokenWidth},
          {RecordField::PostMessage, kMessage1, kMessageWidth},
          {RecordField::FacebookOn, kFacebookOn, 1},
          {RecordField::FacebookToken, kFacebookToken, kTokenWidth},
          {RecordField::PostMessage, kMessage2, kMessageWidth}};
}

// The streaming record's layout depends on its number of video-size codes,
// which the written record itself gives.
std::vector<Span> UstreamSpans(const std::vector<std::uint8_t>& written) {
  using namespace ustream_record;
  // Bytes beyond the fixed size are taken as four-byte codes, so 12 extra bytes mean three codes.
  // The size test keeps the unsigned subtraction from wrapping on a short record.
  const std::size_t codes = written.size() > kFixedSize ? (written.size() - kFixedSize) / 4 : 0;
  // What follows the codes shifts with their number: with three codes the flag is at kCodes + 12
  // and the title at kCodes + 13.
  const std::size_t flag = kCodes + 4 * codes;
  return {{RecordField::StreamingFixedValues, kValueA, kAccessToken},
          {RecordField::AccessToken, kAccessToken, kAccessTokenWidth},
          {RecordField::MacKey, kMacKey, kMacKeyWidth},
          {RecordField::TokenCreatedAt, kCreatedAt, 8},
          {RecordField::StreamingFixedValues, kValueE, 8},
          {RecordField::ChannelId, kChannelId, 4},
          {RecordField::ChannelUrl, kChannelUrl, kChannelUrlWidth},
          {RecordField::VideoSize, kVideoSize, 4},
          {RecordField::VideoSizeCodes, kCount, 4 + 4 * codes},
          {RecordField::RecordOn, flag, 1},
          {RecordField::Title, flag + 1, kTextWidth},
          {RecordField::Description, flag + 1 + kTextWidth, kTextWidth},
          {RecordField::ExtraText, flag + 1 + 2 * kTextWidth, kTextWidth}};
}

}  // namespace

std::string_view RecordFieldKey(RecordField field) {
  switch (field) {
    case RecordField::WifiMarker:
      return "wifi.marker";
    case RecordField::WifiSecurity:
      return "wifi.security";
    case RecordField::WifiSsid:
      return "wifi.ssid";
    case RecordField::WifiKeyIsHex:
      return "wifi.keyIsHex";
    case RecordField::WifiPassword:
      return "wifi.password";
    case RecordField::TwitterOn:
      return "socialMedia.twitterOn";
    case RecordField::TwitterConsumer:
      return "socialMedia.twitterApplication";
    case RecordField::TwitterToken:
      return "socialMedia.twitterToken";
    case RecordField::TwitterTokenSecret:
      return "socialMedia.twitterTokenSecret";
    case RecordField::PostMessage:
      return "socialMedia.message";
    case RecordField::FacebookOn:
      return "socialMedia.facebookOn";
    case RecordField::FacebookToken:
      return "socialMedia.facebookToken";
    case RecordField::StreamingFixedValues:
      return "streaming.fixed";
    case RecordField::AccessToken:
      return "streaming.accessToken";
    case RecordField::MacKey:
      return "streaming.macKey";
    case RecordField::TokenCreatedAt:
      return "streaming.tokenCreatedAt";
    case RecordField::ChannelId:
      return "streaming.channelId";
    case RecordField::ChannelUrl:
      return "streaming.channelUrl";
    case RecordField::VideoSize:
      return "streaming.videoSize";
    case RecordField::VideoSizeCodes:
      return "streaming.videoSizeCodes";
    case RecordField::RecordOn:
      return "streaming.recordOn";
    case RecordField::Title:
      return "streaming.title";
    case RecordField::Description:
      return "streaming.description";
    case RecordField::ExtraText:
      return "streaming.extraText";
  }
  // Reached by a value that no case names; the key is then empty.
  return {};
}

// Fields come back in table order, each at most once. Bytes outside the spans are not compared,
// nor are bytes read back beyond the end of the written record.
std::vector<RecordField> DifferingFields(RecordKind kind, const std::vector<std::uint8_t>& written,
                                         const std::uint8_t* readBack, std::size_t length) {
  std::vector<Span> spans;
  switch (kind) {
    case RecordKind::WifiApInfo:
      spans = WifiSpans();
      break;
    case RecordKind::SnsInfo:
      spans = SnsSpans();
      break;
    case RecordKind::UstreamData:
      spans = UstreamSpans(written);
      break;
    // There is no layout to compare by, so this empty result does not mean that the bytes matched.
    case RecordKind::None:
      return {};
  }
  // Missing bytes read as zero: with a short or null read-back, a written zero still matches and a
  // written non-zero byte counts as a difference.
  auto byteAt = [&](std::size_t i) -> std::uint8_t {
    return readBack != nullptr && i < length ? readBack[i] : 0;
  };
  std::vector<RecordField> fields;
  for (const Span& span : spans) {
    // Cuts the span at the end of the written record; a span that starts beyond it compares
    // nothing.
    const std::size_t end = std::min(span.offset + span.width, written.size());
    for (std::size_t i = span.offset; i < end; ++i) {
      if (written[i] != byteAt(i)) {
        // One differing byte settles the span. The search keeps a field with two spans from being
        // listed twice.
        if (std::find(fields.begin(), fields.end(), span.field) == fields.end())
          fields.push_back(span.field);
        break;
      }
    }
  }
  return fields;
}

}  // namespace velmora
