/*
 * Carries one record read or write to a drive as two fixed-size SCSI transfers, a command block
 * out and a response block in. ReadRecord and WriteRecord take lock_, reset the per-operation
 * state, open the drive, frame the command, and pass the outcome of Exchange through Finish.
 * Exchange repeats the pair of phases and RunPhase repeats a single phase, each with its own
 * limit. Both update exchanges_ or detail_ without locking, because the record methods already
 * hold the non-recursive mutex. Log entries are written along the way when a log was supplied.
 */
#include "camera/camera_transport.h"

#include <cstring>
#include <thread>
#include <utility>

namespace velmora {
namespace {

// Twenty sends have 19 pauses between them, so one phase waits at most 19 * 50 = 950 ms in pauses.
constexpr int kMaxBusySends = 20;      // sends of one phase while the camera is busy
constexpr int kMaxExchangeTries = 20;  // whole exchanges while the camera asks for a repeat
constexpr std::chrono::milliseconds kRetryPause{50};

constexpr std::uint8_t kScsiGood = 0x00;
constexpr std::uint8_t kSenseKeyIllegalRequest = 0x05;
constexpr std::uint8_t kSenseKeyVendor = 0x09;
constexpr std::uint8_t kAscCameraBusy = 0x81;
constexpr std::uint8_t kAscqBusy = 0x81;
constexpr std::uint8_t kAscqRepeat = 0x83;

// The vendor command: the same nine bytes for both phases.
constexpr std::array<std::uint8_t, kCdbSize> kVendorCdb = {0x7A, 0x07, 0, 0, 0, 0, 0, 0, 0};

struct SenseInfo {
  std::uint8_t key = 0;
  std::uint8_t asc = 0;
  std::uint8_t ascq = 0;
};

// Reads the sense key and additional sense code. Descriptor-format sense
// data (response codes 0x72/0x73) has them at bytes 1, 2 and 3; everything
// else is read as fixed format (bytes 2, 12 and 13), which is what the
// camera sends, also when it leaves the response code at byte 0 unset.
SenseInfo DecodeSense(const std::array<std::uint8_t, kSenseSize>& sense) {
  SenseInfo info;
  // The mask drops bit 7, which is a validity flag in fixed format: 0xF0 becomes 0x70 and is read
  // as fixed.
  const std::uint8_t responseCode = sense[0] & 0x7F;
  if (responseCode == 0x72 || responseCode == 0x73) {
    info.key = sense[1] & 0x0F;
    info.asc = sense[2];
    info.ascq = sense[3];
  } else {
    // The upper bits of byte 2 carry other flags, so only the low four form the key.
    info.key = sense[2] & 0x0F;
    info.asc = sense[12];
    info.ascq = sense[13];
  }
  return info;
}

// Least significant byte first, whatever the host order: 8176 (0x1FF0) is stored as F0 1F 00 00.
void PutU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
std::uint16_t GetU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t GetU32(const std::uint8_t* p) {
  // The casts come before the shifts because a byte promotes to signed int, where shifting a large
  // p[3] by 24 would reach the sign bit.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Needs at least 8 readable bytes. Bytes 00 01 at offset 6 give 0x0100, hence kNotSupported; a
// word that matches neither case, zero included, counts as success.
ResultCode StatusWordResult(const std::uint8_t* response) {
  switch (GetU16(response + 6)) {
    case kStatusNotSupported:
      return rc::kNotSupported;
    case kStatusInvalidParameter:
      return rc::kInvalidParameter;
    default:
      return rc::kSuccess;
  }
}

const char* TransferText(const TransferStatus& status) {
  switch (status.kind) {
    case TransferStatus::Kind::TimedOut:
      return "no completion within the wait";
    case TransferStatus::Kind::Failed:
      return "failed";
    case TransferStatus::Kind::Completed:
      break;
  }
  return status.scsiStatus == kScsiGood ? "good" : "check condition";
}

}  // namespace

CameraTransport::CameraTransport(PassThrough& port, std::string drive, Sleeper sleeper,
                                 TransferLog* log)
    : port_(port), drive_(std::move(drive)), sleeper_(std::move(sleeper)), log_(log) {
  // Calling an empty std::function throws, so a real sleep is installed and Pause can call
  // sleeper_ unchecked.
  if (!sleeper_) {
    sleeper_ = [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
  }
}

CameraTransport::~CameraTransport() = default;

void CameraTransport::Log(TransferLogEntry entry) {
  if (!log_) return;
  // Drive and operation are stamped here, so callers fill in only what is specific to their event.
  entry.drive = drive_;
  entry.operation = operation_;
  log_->Write(entry);
}

void CameraTransport::Pause(const char* reason) {
  TransferLogEntry entry;
  entry.event = TransferLogEntry::Event::Wait;
  entry.waitMilliseconds = static_cast<unsigned>(kRetryPause.count());
  entry.reason = reason;
  Log(std::move(entry));
  sleeper_(kRetryPause);
}

std::unique_ptr<PassThroughDevice> CameraTransport::OpenDrive(ResultCode& result) {
  std::unique_ptr<PassThroughDevice> device;
  int systemError = 0;
  if (!IsAcceptableDriveName(drive_)) {
    result = kRefusedDriveName;
  } else {
    // Preset, so that a port that returns no device and leaves the result alone still yields a
    // failure.
    result = rc::kGeneralFailure;
    device = port_.OpenWithDetail(drive_, result, systemError);
    if (device) {
      result = rc::kSuccess;
    } else if (result == rc::kSuccess) {
      // A null device must not be paired with success: the record methods return this code
      // directly when there is no device.
      result = rc::kGeneralFailure;
    }
  }
  // atOpen is set only here, and RunPhase replaces detail_ on each transfer, so the flag marks
  // operations that ended before any transfer.
  if (!device) {
    detail_.atOpen = true;
    detail_.systemError = systemError;
    detail_.inUse = result == kDriveInUse;
  }
  TransferLogEntry entry;
  entry.event = TransferLogEntry::Event::Open;
  entry.result = result;
  entry.detail = detail_;
  Log(std::move(entry));
  return device;
}

ResultCode CameraTransport::Finish(ResultCode result, const std::uint8_t* response,
                                   std::uint32_t length) {
  TransferLogEntry entry;
  entry.event = TransferLogEntry::Event::Completed;
  entry.payloadLength = length;
  entry.attempt = exchanges_;
  // The status word counts only after both phases succeeded. After a failed exchange an untouched,
  // zeroed block would map to kSuccess and hide the error.
  if (result == rc::kSuccess && response != nullptr) {
    entry.statusWord = GetU16(response + 6);
    result = StatusWordResult(response);
  }
  entry.result = result;
  entry.detail = detail_;
  Log(std::move(entry));
  return result;
}

ResultCode CameraTransport::ReadRecord(std::uint16_t operation, std::uint8_t* response) {
  std::lock_guard<std::mutex> guard(lock_);
  operation_ = operation;
  exchanges_ = 0;
  // Reset before the argument check, so that a rejected call does not leave the previous
  // operation's detail behind.
  detail_ = ResultDetail{};
  if (response == nullptr) return rc::kInvalidParameter;

  ResultCode result = rc::kGeneralFailure;
  std::unique_ptr<PassThroughDevice> device = OpenDrive(result);
  if (!device) return result;

  std::array<std::uint8_t, kBlockSize> command{};
  // Header layout: payload length in bytes 0 to 3, operation code in bytes 4 and 5, the rest zero.
  // A read sends no payload, hence length 0.
  PutU32(command.data(), 0);
  PutU16(command.data() + 4, operation);
  // Cleared only once the drive is open, so a failed open leaves the caller's block untouched.
  std::memset(response, 0, kBlockSize);
  result = Exchange(device.get(), command.data(), response);
  return Finish(result, response, 0);  // the device closes when it goes out of scope
}

ResultCode CameraTransport::WriteRecord(std::uint16_t operation, const std::uint8_t* payload,
                                        std::uint32_t length) {
  std::lock_guard<std::mutex> guard(lock_);
  operation_ = operation;
  exchanges_ = 0;
  detail_ = ResultDetail{};
  // The limit protects the memcpy below: 16 header bytes plus 8176 payload bytes fill the
  // 8192-byte block exactly. A null payload is refused even with length 0.
  if (payload == nullptr || length > kMaxPayload) return rc::kInvalidParameter;

  ResultCode result = rc::kGeneralFailure;
  std::unique_ptr<PassThroughDevice> device = OpenDrive(result);
  if (!device) return result;

  std::array<std::uint8_t, kBlockSize> command{};
  PutU32(command.data(), length);
  PutU16(command.data() + 4, operation);
  std::memcpy(command.data() + kBlockHeaderSize, payload, length);
  // A write also reads a response block, because the camera's status word arrives there.
  std::array<std::uint8_t, kBlockSize> response{};
  result = Exchange(device.get(), command.data(), response.data());
  return Finish(result, response.data(), length);
}

ResultCode CameraTransport::Exchange(PassThroughDevice* device, std::uint8_t* command,
                                     std::uint8_t* response) {
  if (command == nullptr || response == nullptr) return rc::kInvalidParameter;
  ResultCode result = rc::kSuccess;
  // The result of one pass is judged at the top of the next. Passes 0 to 19 run exchanges; at
  // tries == 20 the loop returns kBusyRepeat to the caller without a further pause.
  for (int tries = 0;; ++tries) {
    if (tries > 0) {
      if (result != rc::kBusyRepeat || tries >= kMaxExchangeTries) return result;
      Pause("asks to repeat the exchange");
    }
    ++exchanges_;
    result = RunPhase(DataDirection::ToDevice, device, command);
    // The response is fetched only after the command was accepted. A repeat request from either
    // phase starts again with the command phase.
    if (result == rc::kSuccess) result = RunPhase(DataDirection::FromDevice, device, response);
  }
}

ResultCode CameraTransport::RunPhase(DataDirection direction, PassThroughDevice* device,
                                     std::uint8_t* data) {
  if (data == nullptr) return rc::kInvalidParameter;
  if (device == nullptr) return rc::kInvalidParameter;
  const bool toDevice = direction == DataDirection::ToDevice;
  // Counts busy answers, not sends; it advances only in the busy branch below.
  for (int busy = 0;;) {
    if (busy > 0) Pause("busy");
    const TransferStatus status = device->Transfer(kVendorCdb, direction, data, kBlockSize);
    // Replaced on every transfer, so after retries the detail describes the last one and no
    // earlier sense data lingers.
    detail_ = ResultDetail{};
    detail_.systemError = status.systemError;
    SenseInfo sense;
    if (status.kind == TransferStatus::Kind::Completed && status.scsiStatus != kScsiGood) {
      sense = DecodeSense(status.sense);
      detail_.hasSense = true;
      detail_.senseKey = sense.key;
      detail_.asc = sense.asc;
      detail_.ascq = sense.ascq;
    }
    TransferLogEntry entry;
    entry.event = TransferLogEntry::Event::Phase;
    entry.toDevice = toDevice;
    // Only the length of the payload, never its bytes: records hold secrets.
    if (toDevice) entry.payloadLength = GetU32(data) <= kMaxPayload ? GetU32(data) : 0;
    entry.attempt = busy + 1;
    entry.transfer = TransferText(status);
    entry.detail = detail_;
    Log(std::move(entry));

    // Timeouts and failed transfers end the phase at once; only a completed transfer can lead to a
    // retry.
    switch (status.kind) {
      case TransferStatus::Kind::TimedOut:
        return rc::kTimeout;
      case TransferStatus::Kind::Failed:
        return rc::kGeneralFailure;
      case TransferStatus::Kind::Completed:
        break;
    }
    if (status.scsiStatus == kScsiGood) return rc::kSuccess;

    if (sense.key == kSenseKeyVendor && sense.asc == kAscCameraBusy && sense.ascq == kAscqBusy) {
      // The same block is sent again while this phase is busy. The 20th busy answer raises the
      // count to 20 and ends the phase with a general failure.
      if (++busy < kMaxBusySends) continue;
      return rc::kGeneralFailure;
    }
    if (sense.key == kSenseKeyVendor && sense.asc == kAscCameraBusy && sense.ascq == kAscqRepeat) {
      // Not retried here: the whole exchange has to be repeated, which only Exchange can do.
      return rc::kBusyRepeat;
    }
    if (sense.key == kSenseKeyIllegalRequest) return rc::kNotSupported;
    return rc::kGeneralFailure;
  }
}

}  // namespace velmora
