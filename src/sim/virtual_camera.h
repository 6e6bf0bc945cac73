// The virtual camera: a software camera that answers the vendor SCSI
// protocol exactly as the hardware does, behind the PassThrough port.
//
// Device side of the protocol:
//  - every transfer must carry the command 0x7A 0x07 + seven zero bytes and
//    move 8192 bytes; anything else is answered with CHECK CONDITION, sense
//    key 5 (ILLEGAL REQUEST), fixed-format sense;
//  - a command phase (to the device) carries the payload length at offset 0,
//    the operation code at 4 and the payload at 16; the next response phase
//    (from the device) returns the status word at offset 6 and the payload at
//    16. A response phase without a command before it is a sequence error
//    (key 5, ASC 0x2C);
//  - operation 1 returns the command list 1..8, operation 8 the last-error
//    flag, 3/5/7 the stored records; 2/4/6 store the payload when its length
//    is the record's size (streaming: 1428 + 4n, n at offset 220; social
//    media: 5929; Wi-Fi: 104) and otherwise answer status 0x0101 without
//    changing anything; other codes answer status 0x0100.
//
// The three records and the last-error flag live in a state file, re-read
// each time the camera is opened and replaced atomically (temporary file in
// the same directory, fsync, rename) after each stored write. Its default
// place is $XDG_STATE_HOME/velmora/virtual-camera.state, with
// ~/.local/state when XDG_STATE_HOME is unset or not absolute (on Windows
// %LOCALAPPDATA%\Velmora\virtual-camera.state). A missing
// file is created holding a sample camera; a corrupt or short file is used
// as if missing (the problem is reported by LoadProblem()) and is only
// replaced by the next stored write.
//
// State file layout (little-endian):
//   0   8  "VLMRVCAM"
//   8   4  format version (1)
//   12  4  last-error flag (low byte)
//   16  4  Wi-Fi record length (104), then the record
//       4  social-media record length (5929), then the record
//       4  streaming record length (1428 + 4n), then the record
//       4  (format version 2 only) serial number length (1..64), then the
//          serial number, ASCII
//       4  CRC-32 of all the bytes before it
// Version 1 files name no serial number: the camera's number is then
// worked out from the file's path (see SerialFor).
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <velmora/build_settings.h>
#include "camera/pass_through.h"
#include "core/result_code.h"
#include "sim/fault_spec.h"

namespace velmora {

inline constexpr std::size_t kWifiRecordSize = 104;
inline constexpr std::size_t kSnsRecordSize = 5929;
inline constexpr std::size_t kUstreamRecordBaseSize = 1428;  // + 4 per video-size code
inline constexpr std::size_t kUstreamCountOffset = 220;

class VirtualCamera {
 public:
  // What the virtual camera's USB device says about itself.
  struct Identity {
    std::uint16_t vendorId = build::kCameraVendorId;
    std::uint16_t productId = 0x0a21;
    std::string serial = "VC0000012345";
    std::string product = "Zerlin Live Camera";
    std::string manufacturer = "Quorvan Corporation";
    std::uint16_t bcdDevice = 0x0100;
    std::string label = std::string(build::kCameraLabel);
  };

  struct State {
    std::vector<std::uint8_t> wifi;     // 104 bytes
    std::vector<std::uint8_t> sns;      // 5929 bytes
    std::vector<std::uint8_t> ustream;  // 1428 + 4n bytes
    std::uint8_t lastError = 0;
    // The USB serial number of this camera; empty: the built-in one.
    std::string serial;
    bool operator==(const State&) const = default;
  };

  // What reached the camera, for tests and diagnostics.
  struct Counters {
    unsigned opens = 0;
    unsigned transfers = 0;
    unsigned commandPhases = 0;   // well-formed command phases received
    unsigned responsePhases = 0;  // well-formed response phases received
    unsigned storedWrites = 0;
  };

  explicit VirtualCamera(std::string statePath, FaultSpec faults = {});

  // $XDG_STATE_HOME (or ~/.local/state) + "/velmora/virtual-camera.state";
  // empty when neither XDG_STATE_HOME nor HOME gives an absolute folder. On
  // Windows %LOCALAPPDATA%\Velmora\virtual-camera.state, empty without it.
  static std::string DefaultStatePath();
  // The sample camera a fresh state file holds.
  static State SampleState();

  // Called when the drive is opened: re-reads the state file (creating it
  // with the sample camera when missing). Returns 0, 0x8105 when the camera
  // is unplugged, 0x8119 when something other than a regular file stands at
  // the state path, or the mapped error of reading or creating the state
  // file, whose errno goes to `systemError` when given.
  ResultCode Attach(int* systemError = nullptr);
  TransferStatus Transfer(const std::array<std::uint8_t, kCdbSize>& cdb, DataDirection direction,
                          std::uint8_t* data, std::size_t length);

  // From now on a missing state file is an unplugged camera (Attach reports
  // 0x8105) instead of a fresh sample. With `makeIfMissing` the state file
  // is first created with the sample camera when it is missing. Returns 0
  // or the mapped error of creating it.
  ResultCode PlugIn(bool makeIfMissing = true);
  // The USB serial number the camera reports: the state file's own, else
  // SerialFor(its path); empty while the file is missing or unreadable (no
  // camera is there to answer).
  std::string SerialNumber() const;
  // The serial number of a state file that names none: the built-in one for
  // the default state file, else "VC" and ten digits worked out from the
  // file's absolute path, so that each state file is a camera of its own
  // and keeps its number from run to run.
  static std::string SerialFor(const std::string& statePath);

  // True while the camera is plugged in: no unplug fault has taken it away
  // and its state file exists (a stat; the file is not read).
  bool Present() const;

  void SetFaults(FaultSpec faults);
  void SetUnplugged(bool unplugged);
  // True once the camera has gone away (SetUnplugged or the unplug fault).
  bool IsUnplugged() const;
  State state() const;
  Counters counters() const;
  const std::string& statePath() const { return path_; }
  // Why the state file could not be used ("" when it was fine or missing).
  std::string LoadProblem() const;

 private:
  struct Pending {
    bool valid = false;
    std::uint16_t op = 0;
    std::array<std::uint8_t, kBlockSize> response{};
  };

  TransferStatus TransferLocked(const std::array<std::uint8_t, kCdbSize>& cdb,
                                DataDirection direction, std::uint8_t* data, std::size_t length);
  TransferStatus CommandPhase(const std::uint8_t* data);
  TransferStatus ResponsePhase(std::uint8_t* data);
  // Prepares the answer to a command; false when a write could not be kept.
  bool BuildResponse(std::uint16_t op, std::uint32_t length, const std::uint8_t* payload);
  const Fault* Find(Fault::Kind kind, std::uint16_t op);
  Fault* FindCounted(Fault::Kind kind, std::uint16_t op);

  mutable std::mutex mutex_;
  std::string path_;
  FaultSpec faults_;
  State state_;
  Pending pending_;
  Counters counters_;
  std::string loadProblem_;
  bool unplugged_ = false;
  bool createWhenMissing_ = true;
};

// Loading and saving of state files, used by the camera and its tests.
enum class StateLoad { Loaded, Missing, Corrupt, Unreadable };
StateLoad LoadCameraState(const std::string& path, VirtualCamera::State& state,
                          std::string& problem, int& systemError);
// Reads the bytes of a state file; false (with the reason) when they are not
// a complete, intact state. Never reads outside [bytes, bytes + size).
bool ParseCameraState(const std::uint8_t* bytes, std::size_t size, VirtualCamera::State& state,
                      std::string& problem);
// Replaces the file atomically; creates missing parent folders. Returns 0 or
// the mapped errno.
ResultCode SaveCameraState(const std::string& path, const VirtualCamera::State& state);

}  // namespace velmora
