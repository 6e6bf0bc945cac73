// CameraConnection: the camera link state behind the connection dialog. It
// holds the connected camera's drive, the three stored record copies, the
// settings model with its snapshot and two diagnostic texts, and runs the
// record-level operations of the camera protocol. Each operation opens the
// drive through a fresh transport, runs one exchange, notes a diagnostic text
// and closes the drive again; all of them block and belong on one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "camera/camera_transport.h"
#include "camera/pass_through.h"
#include "camera/read_back.h"
#include "camera/transfer_log.h"
#include "core/camera_settings.h"
#include "core/records.h"
#include "core/result_code.h"

namespace velmora {

// ---- Payloads that are not settings records ------------------------------

// Entries that fit in a command-list payload: (8176 - 4) / 2.
inline constexpr std::size_t kMaxCommandIds = (kMaxPayload - 4) / 2;

// A command list as the camera sent it: the count it declares and the codes
// actually present in the payload (never more than fit in it).
struct CommandIdList {
  std::uint32_t declaredCount = 0;
  std::vector<std::uint16_t> ids;
};

// Reads a command-list payload of `length` bytes; never reads beyond it.
CommandIdList ReadCommandIdList(const std::uint8_t* payload, std::size_t length);
// "Number of commands = N\r\n" followed by "    xxxx\r\n" per entry.
std::string FormatCommandIdList(const CommandIdList& list);
// True when the counts of the codes 1..8 in the list add up to exactly 8.
bool CommandListAccepted(const CommandIdList& list);

// The low byte of the first word of a last-error payload; non-zero means the
// camera's last streaming attempt ended with an error.
bool ReadLastErrorFlag(const std::uint8_t* payload, std::size_t length);

// ---- The connection object ------------------------------------------------

enum class RecordKind { None, WifiApInfo, SnsInfo, UstreamData };
// "Wi-Fi", "social-media", "streaming" (empty for None).
std::string_view RecordName(RecordKind kind);

// Result of the three reads: each code, 0 for a record read successfully.
struct ReadAllResult {
  ResultCode wifi = rc::kSuccess;
  ResultCode sns = rc::kSuccess;
  ResultCode ustream = rc::kSuccess;
  // The system and sense detail behind each code.
  ResultDetail wifiDetail;
  ResultDetail snsDetail;
  ResultDetail ustreamDetail;
  bool AllRead() const { return wifi == 0 && sns == 0 && ustream == 0; }
};

// Why a transfer wrote nothing at all, before its first write.
enum class TransferRefusal {
  None,
  NotRead,        // a record was not read from this camera since it was connected
  DoesNotFit,     // a text is longer than its record field (see `text`)
  CameraChanged,  // the drive no longer holds the camera that was read
};

// Result of a transfer: which record failed (None when all three were
// written and came back as written), its code, and how many records were
// written and verified before it. A record whose write succeeded but which
// could not be read back (`readBackFailed`) or came back different
// (`differing` names the settings) failed too.
struct TransferResult {
  RecordKind failed = RecordKind::None;
  ResultCode code = rc::kSuccess;
  ResultDetail detail;
  int written = 0;
  TransferRefusal refusal = TransferRefusal::None;
  RecordText text = RecordText::None;  // the text that does not fit
  bool readBackFailed = false;
  std::vector<RecordField> differing;
  bool Completed() const { return failed == RecordKind::None && refusal == TransferRefusal::None; }
};

class CameraConnection {
 public:
  // Receives the camera's fixed error code text when the camera reports that
  // its last streaming attempt failed (the application turns it into the
  // text of its camera-error message).
  using LastErrorTextHook = std::function<void(const std::u16string& codeText)>;

  explicit CameraConnection(PassThrough& port, CameraTransport::Sleeper sleeper = {});
  CameraConnection(const CameraConnection&) = delete;
  CameraConnection& operator=(const CameraConnection&) = delete;

  // The connected camera's drive ("/dev/sdb", "virtual:/path/state"); set by
  // discovery. Every operation except CheckCommandIds uses it. Setting it
  // (again) forgets which records were read: they belong to the camera that
  // was there then.
  void SetDrive(std::string drive) {
    drive_ = std::move(drive);
    read_ = {};
  }

  // Asked before the first write of a transfer: true while the drive still
  // holds the camera whose records were read. None set: not asked.
  using IdentityCheck = std::function<bool()>;
  void SetIdentityCheck(IdentityCheck check) { identityCheck_ = std::move(check); }
  // True when each of the three records was read from the drive since it
  // was set.
  bool AllRecordsRead() const { return read_.wifi && read_.sns && read_.ustream; }
  const std::string& Drive() const { return drive_; }

  void SetLastErrorTextHook(LastErrorTextHook hook) { lastErrorHook_ = std::move(hook); }

  // Diagnostic texts: of the last failed and of the last successful operation.
  const std::string& LastErrorText() const { return lastErrorText_; }
  const std::string& LastStatusText() const { return lastStatusText_; }
  // Code of the most recent operation (0 on success), and the system and
  // sense detail behind it.
  ResultCode LastResult() const { return lastResult_; }
  const ResultDetail& LastDetail() const { return lastDetail_; }

  // Where every exchange is logged; null (the default) logs nothing. The
  // log must outlive this object or be replaced before it goes.
  void SetTransferLog(TransferLog* log) { log_ = log; }

  // Asks `drive` for its command list; true when it covers the protocol.
  // On success the status text holds the list.
  bool CheckCommandIds(const std::string& drive);

  // Reads one record into its stored copy; a failed read leaves the copy as
  // it was. The code is returned for callers that report it.
  ResultCode LoadWifiApInfo();
  ResultCode LoadSnsInfo();
  ResultCode LoadUstreamData();

  // Encodes the current settings and writes one record.
  bool SaveWifiApInfo();
  bool SaveSnsInfo();
  bool SaveUstreamData();

  // True when the camera says its last streaming attempt failed (the hook has
  // then been called with "a"). A failed query counts as no error.
  bool CheckLastError();

  // The three reads (each runs even when an earlier one failed), then the
  // model is filled from the stored copies and the snapshot is taken.
  ReadAllResult ReadAll(const VideoSizeLabels& labels = DefaultVideoSizeLabels());

  // Writes Wi-Fi, then social media, then streaming, reading each record
  // back after its write and comparing it with what was sent; stops at the
  // first failed write, failed read-back or difference. After three
  // records came back as written the snapshot is taken again. Writes
  // nothing (see TransferRefusal) when a record was not read from this
  // camera, a text does not fit its field, or the identity check says the
  // drive holds another camera now.
  TransferResult TransferAll();

  // Whether TransferAll reads each record back (on unless turned off). Only
  // benchmarks turn it off, to measure what the check costs.
  void SetReadBack(bool on) { readBack_ = on; }

  CameraSettings& Settings() { return settings_; }
  const CameraSettings& Settings() const { return settings_; }
  // The model as last read or transferred.
  const CameraSettings& SettingsAtRead() const { return settingsAtRead_; }
  void TakeSnapshot() { SnapshotSettings(settings_, settingsAtRead_); }
  bool Unchanged() const { return SettingsUnchanged(settings_, settingsAtRead_); }

  const StoredRecords& Records() const { return records_; }

  // The Twitter application credentials written into the social-media
  // record; the build's values unless replaced (tests).
  void SetTwitterConsumer(TwitterConsumer consumer) { consumer_ = std::move(consumer); }

 private:
  ResultCode Read(const std::string& drive, std::uint16_t operation,
                  std::vector<std::uint8_t>& block);
  bool Write(std::uint16_t operation, const std::vector<std::uint8_t>& record, const char* failText,
             const char* successText);
  // Reads the record just written back with `operation` and compares it.
  bool ReadBack(RecordKind kind, std::uint16_t operation, TransferResult& result);
  void Fail(ResultCode code, const char* text);
  void Succeed(std::string text);

  PassThrough& port_;
  CameraTransport::Sleeper sleeper_;
  std::string drive_;
  std::string lastErrorText_;
  std::string lastStatusText_;
  ResultCode lastResult_ = rc::kSuccess;
  ResultDetail lastDetail_;
  TransferLog* log_ = nullptr;
  StoredRecords records_;
  std::vector<std::uint8_t> lastWritten_;  // the record of the last write, for its read-back
  CameraSettings settings_;
  CameraSettings settingsAtRead_;
  TwitterConsumer consumer_;
  LastErrorTextHook lastErrorHook_;
  IdentityCheck identityCheck_;
  bool readBack_ = true;
  struct {
    bool wifi = false;
    bool sns = false;
    bool ustream = false;
  } read_;
};

}  // namespace velmora
