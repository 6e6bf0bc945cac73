// Recordings of a camera session: what the drive catalog, the
// identification library and the pass-through answered, kept in a file so
// that the same session can be replayed later into the unchanged discovery,
// transport and connection code (a bug report from a real camera, or a test).
//
// The file is JSON Lines (docs/recording.md): a header line naming the format
// and its version, then one line per event in the order it happened. Catalog
// and identification answers are state (written when they change); opens and
// transfers are exchanges, numbered from 1, replayed strictly in order.
//
// This file holds the format alone: the events, their text form, the reader
// and the writer. The ports that record and replay are in src/ports.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "camera/drive_catalog.h"
#include "camera/identification_library.h"
#include "camera/pass_through.h"
#include "core/result_code.h"

namespace velmora {

inline constexpr std::string_view kRecordingFormat = "velmora-camera-recording";
inline constexpr int kRecordingVersion = 1;
// Larger files are refused by the reader; the writer stops before it.
inline constexpr std::size_t kLargestRecording = 64u * 1024 * 1024;
// No line of a valid recording comes near this (a transfer line is about
// 17 KiB); longer ones are refused before they are parsed.
inline constexpr std::size_t kLongestRecordingLine = 64u * 1024;

struct RecordingHeader {
  int version = kRecordingVersion;
  std::string program;       // "Velmora 1.0.05300"
  bool secretsKept = false;  // false: secret record fields hold placeholders
  std::string chosenDrive;   // the drive the user named (--device), "" when it was found
};

// One line after the header.
struct RecordingEvent {
  enum class Kind {
    Catalog,   // state: the removable drives (`drives`)
    Presence,  // state: whether `drive` is still there (`present`)
    Bind,      // state: whether the identification library is bound (`present`, `text`)
    Identity,  // state: the vendor/product answer for `drive` (`code`, `identity`)
    Serial,    // state: the serial answer for `drive` (`code`, `serial`, `bcdDevice`)
    Open,      // exchange: `drive` opened (`result`, `systemError`)
    Transfer,  // exchange: one SCSI transfer on `drive`
  };
  Kind kind = Kind::Open;
  std::size_t exchange = 0;  // Open and Transfer: 1, 2, ... in file order
  std::size_t line = 0;      // where the reader found it (1 is the header)

  std::vector<DriveInfo> drives;
  std::string drive;
  bool present = false;
  std::string text;
  std::optional<ResultCode> code;  // Identity, Serial: nullopt when the library had no answer
  UsbIdentity identity;
  std::u16string serial;
  std::uint16_t bcdDevice = 0;

  ResultCode result = rc::kSuccess;  // Open
  int systemError = 0;               // Open

  // Transfer: the command, its direction, the camera operation the block
  // belongs to (the command phase's, also for the response phase after
  // it), the bytes sent (to the device) or received (from it), what became
  // of it and how long it took.
  std::array<std::uint8_t, kCdbSize> cdb{};
  DataDirection direction = DataDirection::ToDevice;
  std::uint16_t operation = 0;
  std::vector<std::uint8_t> data;
  TransferStatus status;
  std::uint64_t microseconds = 0;
};

struct Recording {
  RecordingHeader header;
  std::vector<RecordingEvent> events;
  std::size_t exchanges = 0;
};

// The operation code of a command-phase block (offset 4), 0 when the block
// is too short to hold one.
std::uint16_t BlockOperation(const std::uint8_t* block, std::size_t length);

// "operation 7 (read the Wi-Fi record)".
std::string DescribeOperation(std::uint16_t operation);
// "the command phase of operation 7 (read the Wi-Fi record) on /dev/sdb",
// or "opening /dev/sdb".
std::string DescribeExchange(const RecordingEvent& event);

// Replaces the secret fields of a record in a command or response block of
// `operation` (payload at offset 16) with placeholder bytes of the same
// length: the Wi-Fi password, the streaming token and MAC key, the Twitter
// token and token secret, and the Facebook token. Each field keeps its
// length and its zero terminator, and the block header (payload length,
// operation, status word) is left alone, so the block still reads as the
// same valid record; the records carry no checksum of their own.
void HideRecordSecrets(std::uint16_t operation, std::uint8_t* block, std::size_t length);
inline constexpr std::uint8_t kSecretPlaceholder = 'A';

// The text of one line, without its line end.
std::string FormatRecordingHeader(const RecordingHeader& header);
std::string FormatRecordingEvent(const RecordingEvent& event);

// Reads a whole recording. On a problem returns false with one line naming
// it: "line 7: ...", or "exchange 3 (line 9): ..." where it concerns an
// exchange. Never reads outside `text`.
bool ParseRecording(std::string_view text, Recording& recording, std::string& error);
// Reads the file (at most kLargestRecording bytes) and parses it; the error
// names the file.
bool LoadRecording(const std::string& path, Recording& recording, std::string& error);

// Writes a recording as it happens: one line per event, each handed to the
// system as it is written, so that a crash keeps everything before it. State
// events that repeat the last answer are left out. Thread-safe.
class RecordingWriter {
 public:
  // Creates (or empties) the file with permission 0600 for the owner only.
  // Null with the reason in `error` when it cannot.
  static std::unique_ptr<RecordingWriter> Create(const std::string& path, std::string& error);
  ~RecordingWriter();
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  // Writes the header line, once; events before it are held back.
  void WriteHeader(const RecordingHeader& header);
  bool SecretsKept() const;
  // Writes an event; exchanges get their number here. Transfers of records
  // have their secrets hidden unless the header keeps them.
  void Write(RecordingEvent event);
  // Why the recording stopped early ("" while it is complete): a write
  // error, or the size bound.
  std::string Problem() const;

 private:
  RecordingWriter(int fd, std::string path);
  bool WriteLine(const std::string& line);
  bool IsRepeatedState(const RecordingEvent& event);

  mutable std::mutex mutex_;
  int fd_ = -1;
  std::string path_;
  bool headerWritten_ = false;
  bool secretsKept_ = false;
  std::size_t written_ = 0;
  std::size_t exchanges_ = 0;
  std::string problem_;
  std::vector<RecordingEvent> pending_;  // state events before the header
  std::vector<RecordingEvent> lastState_;
};

}  // namespace velmora
