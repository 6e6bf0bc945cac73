// The transfer log: what went over the wire, one entry per event of an
// exchange with the camera. Off unless a sink is given: velmora-cli
// --verbose writes it to stderr, the program to the "velmora.camera" Qt
// logging category.
//
// Entries carry numbers and short texts only (operation, lengths, status
// word, sense codes, waits, result code, errno text); the bytes of a record
// never reach the log, because records hold the Wi-Fi key and the tokens.
#pragma once

#include <cstdint>
#include <string>

#include "core/result_code.h"

namespace velmora {

// The system and SCSI detail behind a ResultCode, kept next to it so that
// an error line can name the reason ("sense 3/11/00", "Permission denied").
struct ResultDetail {
  int systemError = 0;    // errno, 0 when none
  bool hasSense = false;  // the camera answered with sense data
  std::uint8_t senseKey = 0;
  std::uint8_t asc = 0;
  std::uint8_t ascq = 0;
  bool atOpen = false;  // the drive could not be opened; no command was sent
  bool inUse = false;   // another program held the camera too long

  friend bool operator==(const ResultDetail&, const ResultDetail&) = default;
};

// " (sense 3/11/00)", " (Permission denied)", " (the camera is in use by
// another program)", or "" when the detail says nothing.
std::string DescribeDetail(const ResultDetail& detail);
// DescribeResult(code) followed by DescribeDetail(detail).
std::string DescribeResult(ResultCode code, const ResultDetail& detail);

struct TransferLogEntry {
  enum class Event {
    Open,       // the drive was opened, or could not be (see result/detail)
    Phase,      // one transfer of a phase
    Wait,       // a pause before the next try
    Completed,  // the operation's outcome
  };
  Event event = Event::Completed;
  std::string drive;
  std::uint16_t operation = 0;
  bool toDevice = true;             // Phase: command phase (true) or response phase
  std::uint32_t payloadLength = 0;  // Completed/Phase of a write: bytes sent; 0 for reads
  int attempt = 0;                  // Phase: 1-based send of this phase; Completed: exchanges run
  std::string transfer;             // Phase: "good", "check condition", "timed out", "failed"
  std::uint16_t statusWord = 0;     // Completed: the camera's status word (offset 6)
  unsigned waitMilliseconds = 0;    // Wait
  std::string reason;               // Wait: "busy" or "repeat"
  ResultCode result = rc::kSuccess;
  ResultDetail detail;
};

// One line of text for an entry, without a line end.
std::string FormatTransferLogEntry(const TransferLogEntry& entry);

class TransferLog {
 public:
  virtual ~TransferLog() = default;
  virtual void Write(const TransferLogEntry& entry) = 0;
};

}  // namespace velmora
