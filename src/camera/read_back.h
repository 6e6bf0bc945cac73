// The check behind every transfer: a written record is read back from the
// camera and compared with what was sent, byte by byte, and a difference is
// named by the setting whose bytes differ. Both front ends report the named
// settings: the window by their labels, velmora-cli by the settings file's
// keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora {

enum class RecordKind;

// The parts of the three records a difference can lie in. Every byte of a
// record belongs to exactly one of them.
enum class RecordField {
  // Wi-Fi record.
  WifiMarker,
  WifiSecurity,
  WifiSsid,
  WifiKeyIsHex,
  WifiPassword,
  // Social-media record.
  TwitterOn,
  TwitterConsumer,  // the application's key and secret
  TwitterToken,
  TwitterTokenSecret,
  PostMessage,  // either of its two copies
  FacebookOn,
  FacebookToken,
  // Streaming record.
  StreamingFixedValues,  // the constant words and flag around the account
  AccessToken,
  MacKey,
  TokenCreatedAt,
  ChannelId,
  ChannelUrl,
  VideoSize,
  VideoSizeCodes,  // the count and the codes
  RecordOn,
  Title,
  Description,
  ExtraText,
};

// The settings file's key of a field ("wifi.ssid", "streaming.title"); the
// parts no setting edits are named after their record ("streaming.fixed").
std::string_view RecordFieldKey(RecordField field);

// The fields of a `kind` record whose bytes differ between `written` and
// the record read back (`readBack`, `length` bytes, zero beyond), in record
// order and each once. Empty when every written byte came back.
std::vector<RecordField> DifferingFields(RecordKind kind, const std::vector<std::uint8_t>& written,
                                         const std::uint8_t* readBack, std::size_t length);

}  // namespace velmora
