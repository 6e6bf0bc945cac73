/*
 * Runs the camera's record exchanges and keeps what they leave behind. Incoming blocks are decoded
 * into records_ and from there, by ReadAll, into settings_; outgoing records are encoded from
 * settings_, sent by Write and compared by ReadBack. Each exchange overwrites lastResult_ and
 * lastDetail_, so a caller that needs them must copy them before the next one. TransferAll works
 * only after all three loads have succeeded since SetDrive.
 */
#include "camera/camera_connection.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace velmora {
namespace {

// A block starts with its header; the decoders below are given only the bytes after it.
constexpr std::size_t kPayloadOffset = kBlockHeaderSize;

}  // namespace

// Count and codes are little-endian, the codes starting at byte 4: 02 00 00 00 01 00 02 00 gives a
// count of 2 and the codes 1 and 2. A null payload or one under 4 bytes gives an empty list with
// count 0.
CommandIdList ReadCommandIdList(const std::uint8_t* payload, std::size_t length) {
  CommandIdList list;
  if (payload == nullptr || length < 4) {
    return list;
  }
  list.declaredCount =
      static_cast<std::uint32_t>(payload[0]) | static_cast<std::uint32_t>(payload[1]) << 8 |
      static_cast<std::uint32_t>(payload[2]) << 16 | static_cast<std::uint32_t>(payload[3]) << 24;
  // Only the entries actually inside the payload are read, whatever the
  // declared count says.
  const std::size_t room = std::min<std::size_t>((length - 4) / 2, kMaxCommandIds);
  // With a length of 8 and a declared count of 5, room is 2 and two codes are read, while
  // declaredCount stays 5. The limit also keeps a huge declared count from reaching reserve.
  const std::size_t n = std::min<std::size_t>(list.declaredCount, room);
  list.ids.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* at = payload + 4 + 2 * i;
    list.ids.push_back(static_cast<std::uint16_t>(at[0] | at[1] << 8));
  }
  return list;
}

std::string FormatCommandIdList(const CommandIdList& list) {
  // The longest line, with the count 4294967295, takes 33 characters and the terminator, so 48
  // bytes are enough.
  char line[48];
  std::snprintf(line, sizeof line, "Number of commands = %u\r\n",
                static_cast<unsigned>(list.declaredCount));
  std::string text = line;
  for (std::uint16_t id : list.ids) {
    std::snprintf(line, sizeof line, "    %4.4x\r\n", static_cast<unsigned>(id));
    text += line;
  }
  return text;
}

// Codes outside 1 to 8 do not affect the sum: the codes 1 to 8 plus 0x20 still give 8, while 1 to
// 7 alone give 7 and are rejected.
bool CommandListAccepted(const CommandIdList& list) {
  std::size_t sum = 0;
  for (std::uint16_t code = 1; code <= 8; ++code) {
    sum += static_cast<std::size_t>(std::count(list.ids.begin(), list.ids.end(), code));
  }
  return sum == 8;
}

bool ReadLastErrorFlag(const std::uint8_t* payload, std::size_t length) {
  return payload != nullptr && length >= 1 && payload[0] != 0;
}

std::string_view RecordName(RecordKind kind) {
  switch (kind) {
    case RecordKind::WifiApInfo:
      return "Wi-Fi";
    case RecordKind::SnsInfo:
      return "social-media";
    case RecordKind::UstreamData:
      return "streaming";
    case RecordKind::None:
      break;
  }
  return {};
}

CameraConnection::CameraConnection(PassThrough& port, CameraTransport::Sleeper sleeper)
    : port_(port), sleeper_(std::move(sleeper)), consumer_(DefaultTwitterConsumer()) {}

// The block is sized and zeroed before the exchange, so callers can rely on kBlockSize bytes.
// Neither diagnostic text is touched here; the caller sets the one that fits its operation.
ResultCode CameraConnection::Read(const std::string& drive, std::uint16_t operation,
                                  std::vector<std::uint8_t>& block) {
  block.assign(kBlockSize, 0);
  CameraTransport transport(port_, drive, sleeper_, log_);
  lastResult_ = transport.ReadRecord(operation, block.data());
  lastDetail_ = transport.LastDetail();
  return lastResult_;
}

bool CameraConnection::Write(std::uint16_t operation, const std::vector<std::uint8_t>& record,
                             const char* failText, const char* successText) {
  // ReadBack compares against these bytes, so a later change to settings_ cannot shift what the
  // camera's copy is measured by.
  lastWritten_ = record;
  CameraTransport transport(port_, drive_, sleeper_, log_);
  lastResult_ =
      transport.WriteRecord(operation, record.data(), static_cast<std::uint32_t>(record.size()));
  lastDetail_ = transport.LastDetail();
  if (lastResult_ != rc::kSuccess) {
    Fail(lastResult_, failText);
    return false;
  }
  Succeed(successText);
  return true;
}

bool CameraConnection::ReadBack(RecordKind kind, std::uint16_t operation, TransferResult& result) {
  // The read-back goes to the stored copies only through a later read: it
  // checks the camera, it does not load it.
  std::vector<std::uint8_t> block;
  if (const ResultCode code = Read(drive_, operation, block); code != rc::kSuccess) {
    Fail(code, "Cannot Read Back Written Data");
    result.readBackFailed = true;
    result.code = code;
    result.detail = lastDetail_;
    return false;
  }
  // The block read back goes only into this comparison, leaving records_ and the read flags alone.
  result.differing =
      DifferingFields(kind, lastWritten_, block.data() + kPayloadOffset, kMaxPayload);
  if (!result.differing.empty()) {
    Fail(rc::kGeneralFailure, "Written Data Differs");
    result.code = rc::kGeneralFailure;
    // The exchange itself succeeded, so there is no system or sense detail to report for a
    // difference.
    result.detail = {};
    return false;
  }
  return true;
}

// Setting the code here matters for a failed comparison, where the read before it had left
// lastResult_ at success.
void CameraConnection::Fail(ResultCode code, const char* text) {
  lastResult_ = code;
  lastErrorText_ = text;
}

void CameraConnection::Succeed(std::string text) { lastStatusText_ = std::move(text); }

// Uses the given drive and leaves drive_ alone, so a drive can be queried without being set. When
// this returns false, LastResult tells a failed query (non-zero) from a list that was read but not
// accepted (success).
bool CameraConnection::CheckCommandIds(const std::string& drive) {
  std::vector<std::uint8_t> block;
  if (const ResultCode code = Read(drive, kOpGetCommandIds, block); code != rc::kSuccess) {
    Fail(code, "Cannot Get Command IDs");
    return false;
  }
  const CommandIdList list = ReadCommandIdList(block.data() + kPayloadOffset, kMaxPayload);
  Succeed(FormatCommandIdList(list));
  return CommandListAccepted(list);
}

// A failure returns before the store, so both the copy and its read flag keep their earlier
// values. The flag is set only once the copy holds this camera's data.
ResultCode CameraConnection::LoadWifiApInfo() {
  std::vector<std::uint8_t> block;
  const ResultCode code = Read(drive_, kOpReadWifiApInfo, block);
  if (code != rc::kSuccess) {
    Fail(code, "Cannot Read WiFi AP Info Data");
    return code;
  }
  StoreWifiApInfo(block.data() + kPayloadOffset, kMaxPayload, records_);
  read_.wifi = true;
  Succeed("Read WiFi AP Info Data");
  return code;
}

ResultCode CameraConnection::LoadSnsInfo() {
  std::vector<std::uint8_t> block;
  const ResultCode code = Read(drive_, kOpReadSnsInfo, block);
  if (code != rc::kSuccess) {
    Fail(code, "Cannot Read SNS Info Data");
    return code;
  }
  StoreSnsInfo(block.data() + kPayloadOffset, kMaxPayload, records_);
  read_.sns = true;
  Succeed("Read SNS Info Data");
  return code;
}

ResultCode CameraConnection::LoadUstreamData() {
  std::vector<std::uint8_t> block;
  const ResultCode code = Read(drive_, kOpReadUstreamData, block);
  if (code != rc::kSuccess) {
    Fail(code, "Cannot Read Ustream Data");
    return code;
  }
  DecodeUstreamData(block.data() + kPayloadOffset, kMaxPayload, records_.ustream);
  read_.ustream = true;
  Succeed("Read Ustream Data");
  return code;
}

// Calling a save directly bypasses the read, length and identity checks, which TransferAll makes
// before its first write.
bool CameraConnection::SaveWifiApInfo() {
  std::vector<std::uint8_t> record;
  EncodeWifiApInfo(settings_, record);
  return Write(kOpWriteWifiApInfo, record, "Cannot Write WiFi AP Info Data",
               "Wrote WiFi AP Info Data");
}

bool CameraConnection::SaveSnsInfo() {
  std::vector<std::uint8_t> record;
  EncodeSnsInfo(settings_, record, consumer_);
  return Write(kOpWriteSnsInfo, record, "Cannot Write SNS Info Data", "Wrote SNS Info Data");
}

bool CameraConnection::SaveUstreamData() {
  std::vector<std::uint8_t> record;
  // Unlike the other two records, this one is encoded from the stored copy as well as the
  // settings, so LoadUstreamData has to come first for the copy to be this camera's.
  EncodeUstreamData(settings_, records_.ustream, record);
  return Write(kOpWriteUstreamData, record, "Cannot Write Ustream Data", "Wrote Ustream Data");
}

// False covers both a failed query and a camera without an error; LastResult is non-zero only for
// the first.
bool CameraConnection::CheckLastError() {
  std::vector<std::uint8_t> block;
  if (const ResultCode code = Read(drive_, kOpGetLastErrorInfo, block); code != rc::kSuccess) {
    Fail(code, "Cannot Get Last Error");
    return false;
  }
  lastStatusText_.clear();
  if (!ReadLastErrorFlag(block.data() + kPayloadOffset, kMaxPayload)) {
    return false;
  }
  if (lastErrorHook_) {
    lastErrorHook_(u"a");
  }
  return true;
}

ReadAllResult CameraConnection::ReadAll(const VideoSizeLabels& labels) {
  ReadAllResult result;
  result.wifi = LoadWifiApInfo();
  // Saved at once, because the next load replaces lastDetail_.
  result.wifiDetail = lastDetail_;
  result.sns = LoadSnsInfo();
  result.snsDetail = lastDetail_;
  result.ustream = LoadUstreamData();
  result.ustreamDetail = lastDetail_;
  // Runs even after a failed read, using whatever that record's copy already held; callers must
  // look at AllRead before taking the model as this camera's.
  ApplyRecords(settings_, records_, labels);
  TakeSnapshot();
  return result;
}

// The first check that fails decides the refusal. In that case failed stays None, so a caller must
// test Completed or refusal and not failed alone.
TransferResult CameraConnection::TransferAll() {
  TransferResult result;
  // Nothing is written unless all of it can be: a record that was not read
  // from this camera would replace what it holds with defaults, and a cut
  // text would differ from what the user was shown.
  if (!AllRecordsRead()) {
    result.refusal = TransferRefusal::NotRead;
    result.code = rc::kInvalidParameter;
    return result;
  }
  result.text = FirstTextThatDoesNotFit(settings_);
  if (result.text != RecordText::None) {
    result.refusal = TransferRefusal::DoesNotFit;
    result.code = rc::kInvalidParameter;
    return result;
  }
  // Asked last, right before the writes, so that the answer is as fresh as possible.
  if (identityCheck_ && !identityCheck_()) {
    result.refusal = TransferRefusal::CameraChanged;
    result.code = rc::kFileNotFound;
    return result;
  }
  // The table's order is the write order, and each save is paired with the read operation that
  // fetches the same record.
  const struct {
    RecordKind kind;
    bool (CameraConnection::*save)();
    std::uint16_t readOperation;
  } steps[] = {
      {RecordKind::WifiApInfo, &CameraConnection::SaveWifiApInfo, kOpReadWifiApInfo},
      {RecordKind::SnsInfo, &CameraConnection::SaveSnsInfo, kOpReadSnsInfo},
      {RecordKind::UstreamData, &CameraConnection::SaveUstreamData, kOpReadUstreamData},
  };
  // If the streaming record comes back different, written is 2 and failed is UstreamData; the two
  // earlier records stay on the camera, as nothing is rolled back.
  for (const auto& step : steps) {
    if (!(this->*step.save)()) {
      result.failed = step.kind;
      result.code = lastResult_;
      result.detail = lastDetail_;
      return result;
    }
    // A camera may accept a write and keep something else: only what comes
    // back as it was sent counts as written.
    const std::string status = lastStatusText_;
    if (readBack_ && !ReadBack(step.kind, step.readOperation, result)) {
      result.failed = step.kind;
      return result;
    }
    lastStatusText_ = status;
    ++result.written;
  }
  // Reached only after all three steps, so after a partial transfer Unchanged still compares with
  // the previous snapshot.
  TakeSnapshot();
  return result;
}

}  // namespace velmora
