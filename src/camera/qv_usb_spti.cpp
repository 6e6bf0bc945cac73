/*
 * Runs one record read or write as a pair of 8192-byte SCSI transfers, a command block out and
 * then a response block in. ReadRecord and WriteRecord check their arguments, open the drive,
 * build the command and hand both buffers to Exchange, which runs the two phases through RunPhase.
 * Retries have two levels: RunPhase repeats a single transfer while the camera is busy, and
 * Exchange starts again from the command when the camera asks for a repeat. A mutex in the object
 * is held for the whole operation, pauses included.
 */
#include "camera/qv_usb_spti.h"

#include <cstring>
#include <thread>
#include <utility>

namespace velmora {
namespace {

// Counts sends, not repeats: 20 sends have 19 pauses of 50 ms between them, so a phase adds at
// most 950 ms of pauses to its transfers.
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

// Reads the sense key and additional sense code from fixed-format
// (response codes 0x70/0x71) or descriptor-format (0x72/0x73) sense data.
// Any other response code yields key 0, which no rule below accepts.
SenseInfo DecodeSense(const std::array<std::uint8_t, kSenseSize>& sense) {
  SenseInfo info;
  // The top bit is not part of the response code, so 0xF0 is read as 0x70.
  const std::uint8_t responseCode = sense[0] & 0x7F;
  if (responseCode == 0x70 || responseCode == 0x71) {
    info.key = sense[2] & 0x0F;
    info.asc = sense[12];
    info.ascq = sense[13];
  } else if (responseCode == 0x72 || responseCode == 0x73) {
    info.key = sense[1] & 0x0F;
    info.asc = sense[2];
    info.ascq = sense[3];
  }
  return info;
}

// Writes the low byte first whatever the host's byte order: 0x1234 becomes 34 12 00 00.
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

// A drive is a device node path under /dev/ or the virtual camera; anything
// else (relative paths, other directories, ".." pieces) is refused before the
// port is asked to open it.
bool IsAcceptableDriveName(const std::string& drive) {
  if (IsVirtualDrive(drive)) return true;
  constexpr std::string_view kDev = "/dev/";
  if (drive.size() <= kDev.size() || drive.compare(0, kDev.size(), kDev) != 0) return false;
  if (drive.find('\0') != std::string::npos) return false;
  std::size_t start = kDev.size();
  while (start <= drive.size()) {
    std::size_t end = drive.find('/', start);
    if (end == std::string::npos) end = drive.size();
    const std::string_view piece(drive.data() + start, end - start);
    if (piece.empty() || piece == "." || piece == "..") return false;
    start = end + 1;
  }
  return true;
}

// Reads the status word at bytes 6 and 7 of the response, which means something only after both
// transfers succeeded. Two values become errors; any other counts as success.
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

}  // namespace

QvUSBSPTI::QvUSBSPTI(PassThrough& port, std::string drive, Sleeper sleeper)
    : port_(port), drive_(std::move(drive)), sleeper_(std::move(sleeper)) {
  // Calling an empty std::function would throw, so a real sleep takes its place.
  if (!sleeper_) {
    sleeper_ = [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
  }
}

QvUSBSPTI::~QvUSBSPTI() = default;

void QvUSBSPTI::Pause() { sleeper_(kRetryPause); }

// The response buffer must hold kBlockSize bytes. It is cleared only once the drive is open, so
// after an earlier refusal it still has its old contents.
ResultCode QvUSBSPTI::ReadRecord(std::uint16_t operation, std::uint8_t* response) {
  std::lock_guard<std::mutex> guard(lock_);
  if (response == nullptr) return rc::kInvalidParameter;
  if (!IsAcceptableDriveName(drive_)) return kRefusedDriveName;

  ResultCode result = rc::kGeneralFailure;
  std::unique_ptr<PassThroughDevice> device = port_.Open(drive_, result);
  // A null device with a success code must not pass for a successful read, so it becomes a general
  // failure.
  if (!device) return result == rc::kSuccess ? rc::kGeneralFailure : result;

  std::array<std::uint8_t, kBlockSize> command{};
  PutU32(command.data(), 0);
  PutU16(command.data() + 4, operation);
  std::memset(response, 0, kBlockSize);
  result = Exchange(device.get(), command.data(), response);
  if (result == rc::kSuccess) result = StatusWordResult(response);
  return result;  // the device closes when it goes out of scope
}

// The response serves only for its status word and is then dropped. The command block starts out
// as zeros, so a short payload is followed by zeros.
ResultCode QvUSBSPTI::WriteRecord(std::uint16_t operation, const std::uint8_t* payload,
                                  std::uint32_t length) {
  std::lock_guard<std::mutex> guard(lock_);
  if (payload == nullptr || length > kMaxPayload) return rc::kInvalidParameter;
  if (!IsAcceptableDriveName(drive_)) return kRefusedDriveName;

  ResultCode result = rc::kGeneralFailure;
  std::unique_ptr<PassThroughDevice> device = port_.Open(drive_, result);
  if (!device) return result == rc::kSuccess ? rc::kGeneralFailure : result;

  std::array<std::uint8_t, kBlockSize> command{};
  PutU32(command.data(), length);
  PutU16(command.data() + 4, operation);
  std::memcpy(command.data() + kBlockHeaderSize, payload, length);
  std::array<std::uint8_t, kBlockSize> response{};
  result = Exchange(device.get(), command.data(), response.data());
  if (result == rc::kSuccess) result = StatusWordResult(response.data());
  return result;
}

ResultCode QvUSBSPTI::Exchange(PassThroughDevice* device, std::uint8_t* command,
                               std::uint8_t* response) {
  if (command == nullptr || response == nullptr) return rc::kInvalidParameter;
  ResultCode result = rc::kSuccess;
  for (int tries = 0;; ++tries) {
    if (tries > 0) {
      // Tests the result of the round before: tries 0 to 19 each run an exchange, and at 20 the
      // last kBusyRepeat goes back to the caller. Any other result ends the loop after its own
      // round.
      if (result != rc::kBusyRepeat || tries >= kMaxExchangeTries) return result;
      Pause();
    }
    result = RunPhase(DataDirection::ToDevice, device, command);
    // The response is fetched only after the command was accepted. A repeat request in either
    // phase leads to the command being sent again.
    if (result == rc::kSuccess) result = RunPhase(DataDirection::FromDevice, device, response);
  }
}

ResultCode QvUSBSPTI::RunPhase(DataDirection direction, PassThroughDevice* device,
                               std::uint8_t* data) {
  if (data == nullptr) return rc::kInvalidParameter;
  if (device == nullptr) return rc::kInvalidParameter;
  for (int busy = 0;;) {
    if (busy > 0) Pause();
    const TransferStatus status = device->Transfer(kVendorCdb, direction, data, kBlockSize);
    switch (status.kind) {
      case TransferStatus::Kind::TimedOut:
        return rc::kTimeout;
      case TransferStatus::Kind::Failed:
        return rc::kGeneralFailure;
      case TransferStatus::Kind::Completed:
        break;
    }
    if (status.scsiStatus == kScsiGood) return rc::kSuccess;

    const SenseInfo sense = DecodeSense(status.sense);
    if (sense.key == kSenseKeyVendor && sense.asc == kAscCameraBusy && sense.ascq == kAscqBusy) {
      // The twentieth busy answer ends the phase. It gives a general failure rather than
      // kBusyRepeat, which would make Exchange start the whole round again.
      if (++busy < kMaxBusySends) continue;
      return rc::kGeneralFailure;
    }
    if (sense.key == kSenseKeyVendor && sense.asc == kAscCameraBusy && sense.ascq == kAscqRepeat) {
      // Passed up at once, because only Exchange can go back to the command phase.
      return rc::kBusyRepeat;
    }
    if (sense.key == kSenseKeyIllegalRequest) return rc::kNotSupported;
    return rc::kGeneralFailure;
  }
}

}  // namespace velmora
