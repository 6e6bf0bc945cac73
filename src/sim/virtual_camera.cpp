/*
 * Plays the device side of the camera's two-phase exchange, with its records kept in a checksummed
 * file. Transfer takes the lock and passes the block to TransferLocked, which applies the unplug
 * fault, the validity checks and the other faults before choosing a phase. A command phase builds
 * the complete answer in pending_, and the next response phase copies it out and clears it. Attach
 * loads the file into state_; until then the camera holds the sample records. A write goes to disk
 * first and reaches state_ only if that succeeded. The private helpers expect mutex_ to be held by
 * their caller.
 */
#include "sim/virtual_camera.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "sim/crc32.h"

namespace velmora {
namespace {

// TransferLocked compares the whole array, so a non-zero byte in the tail is refused just like a
// wrong opcode.
constexpr std::array<std::uint8_t, kCdbSize> kVendorCdb = {0x7A, 0x07, 0, 0, 0, 0, 0, 0, 0};
constexpr std::size_t kHeader = 16;
constexpr std::size_t kMaxPayloadBytes = kBlockSize - kHeader;

constexpr std::uint8_t kCheckCondition = 0x02;
constexpr std::uint8_t kKeyMediumError = 0x03;
constexpr std::uint8_t kKeyIllegalRequest = 0x05;
constexpr std::uint8_t kKeyVendor = 0x09;

constexpr std::string_view kMagic = "VLMRVCAM";
constexpr std::uint32_t kFormatVersion = 1;
// Version 2 adds the camera's own serial number after the records.
constexpr std::uint32_t kFormatWithSerial = 2;
constexpr std::size_t kLongestSerial = 64;
// The largest file ParseCameraState can accept has 16 + 108 + 5933 + 8180 + 68 + 4 = 14309 bytes:
// header, three records and serial number with their lengths, and checksum. The limit leaves ample
// room while bounding what is read into memory.
constexpr std::size_t kLargestStateFile = 64 * 1024;
// The errno given for a FIFO, socket or device at the state path.
constexpr int kNotAFile = EINVAL;

// Building the number byte by byte gives little-endian order on any host and needs no alignment:
// the bytes 94 05 00 00 give 0x594, or 1428.
std::uint32_t GetU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void PutU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
// Copies the text alone and clears nothing, so the record must already be zero-filled. Longer text
// is cut: a 33-byte field takes at most 32 bytes.
void PutText(std::vector<std::uint8_t>& record, std::size_t offset, std::size_t width,
             std::string_view text) {
  // Fixed-width, zero-filled text field that keeps at least one zero byte.
  const std::size_t n = std::min(text.size(), width - 1);
  std::memcpy(record.data() + offset, text.data(), n);
}

TransferStatus Good() {
  TransferStatus s;
  s.kind = TransferStatus::Kind::Completed;
  s.scsiStatus = 0;
  return s;
}

// CHECK CONDITION with fixed-format sense data.
TransferStatus Check(std::uint8_t key, std::uint8_t asc, std::uint8_t ascq) {
  TransferStatus s;
  s.kind = TransferStatus::Kind::Completed;
  s.scsiStatus = kCheckCondition;
  s.sense[0] = 0x70;
  s.sense[2] = key;
  s.sense[7] = 10;  // additional sense length
  s.sense[12] = asc;
  s.sense[13] = ascq;
  return s;
}

TransferStatus Failed(int error) {
  TransferStatus s;
  s.kind = TransferStatus::Kind::Failed;
  s.systemError = error;
  return s;
}

// The first test makes sure that the four count bytes at 220 exist before they are read. The count
// is widened to 64 bits because 4 * 0x40000000 would wrap to 0 in 32 bits and make a length of
// 1428 look right. With two size codes the length must be 1428 + 8 = 1436.
bool IsUstreamLengthValid(const std::uint8_t* payload, std::size_t length) {
  if (length < kUstreamCountOffset + 4) return false;
  const std::uint64_t n = GetU32(payload + kUstreamCountOffset);
  return kUstreamRecordBaseSize + 4 * n == length;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped. On false,
// errno still holds the reason, and SaveCameraState reads it at once.
bool WriteAll(int fd, const std::uint8_t* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

// The disk is not touched here; the state file is first read, or created, by Attach or PlugIn.
VirtualCamera::VirtualCamera(std::string statePath, FaultSpec faults)
    : path_(std::move(statePath)), faults_(std::move(faults)), state_(SampleState()) {}

std::string VirtualCamera::DefaultStatePath() {
#ifdef _WIN32
  // %LOCALAPPDATA%\Velmora\virtual-camera.state
  const char* local = std::getenv("LOCALAPPDATA");
  if (local == nullptr || !std::filesystem::path(local).is_absolute()) return {};
  return (std::filesystem::path(local) / "Velmora" / "virtual-camera.state").string();
#else
  std::string base;
  const char* xdg = std::getenv("XDG_STATE_HOME");
  // A relative XDG_STATE_HOME is ignored in favour of HOME, so the default file does not depend on
  // the working directory.
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    base = std::string(home) + "/.local/state";
  }
  return base + "/velmora/virtual-camera.state";
#endif
}

// The records must pass the size checks of ParseCameraState, because Attach and PlugIn save this
// state and later read it back. The text fields are packed closely: 39 + 65 = 104 ends the Wi-Fi
// record and 5528 + 401 = 5929 the social-media record.
VirtualCamera::State VirtualCamera::SampleState() {
  State s;
  // Wi-Fi access point: WPA network "Harbour-Studio" with a text password.
  s.wifi.assign(kWifiRecordSize, 0);
  PutU32(s.wifi.data(), 1);  // record marker
  s.wifi[4] = 2;             // WPA
  PutText(s.wifi, 5, 33, "Harbour-Studio");
  s.wifi[38] = 0;  // key is not hexadecimal
  PutText(s.wifi, 39, 65, "tidewater-42");

  // Social media: both services off, nobody signed in, a message ready.
  s.sns.assign(kSnsRecordSize, 0);
  s.sns[0] = 0;  // Twitter posting off
  PutText(s.sns, 4101, 401, "We're live!");
  s.sns[4502] = 0;  // Facebook posting off
  PutText(s.sns, 5528, 401, "We're live!");

  // Streaming service: not signed in, channel 0, 640 x 360, two size codes.
  s.ustream.assign(kUstreamRecordBaseSize + 4 * 2, 0);
  PutU32(s.ustream.data() + 0, 1);
  PutU32(s.ustream.data() + 4, 1);
  PutU32(s.ustream.data() + 8, 0);
  s.ustream[12] = 1;
  // access token (13), MAC key (54) and issue time (95) stay empty
  PutU32(s.ustream.data() + 103, 1);
  PutU32(s.ustream.data() + 107, 1);
  PutU32(s.ustream.data() + 111, 0);  // channel id; short URL (115) empty
  PutU32(s.ustream.data() + 216, 1);  // video size 640 x 360
  // This count has to agree with the size assigned above. The two codes fill bytes 224 to 231,
  // which puts the next field at 232.
  PutU32(s.ustream.data() + 220, 2);  // two size codes follow
  PutU32(s.ustream.data() + 224, 0);
  PutU32(s.ustream.data() + 228, 1);
  s.ustream[232] = 1;  // record the stream
  PutText(s.ustream, 233, 401, "Evening session at Harbour Studio");
  PutText(s.ustream, 634, 401, "Live music and a chat from the harbour front.");
  s.lastError = 0;
  return s;
}

// Fills `state` only when it returns Loaded; on any other result the caller's state is as it was.
// Problem is set for Corrupt and Unreadable and stays empty for Missing. A corrupt file leaves
// systemError at 0, since no system call failed.
StateLoad LoadCameraState(const std::string& path, VirtualCamera::State& state,
                          std::string& problem, int& systemError) {
  systemError = 0;
  problem.clear();
  // O_NONBLOCK: a FIFO in the file's place would otherwise keep the open
  // waiting for a writer, with the camera's lock held all along.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Saved at once, because building the message below may itself change errno.
    systemError = errno;
    if (errno == ENOENT) return StateLoad::Missing;
    problem = path + ": " + std::strerror(systemError);
    return StateLoad::Unreadable;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    systemError = errno;
    ::close(fd);
    problem = path + ": " + std::strerror(systemError);
    return StateLoad::Unreadable;
  }
  if (!S_ISREG(info.st_mode)) {
    // Attach turns both of these codes into kInvalidFile rather than passing them through
    // MapErrno.
    systemError = S_ISDIR(info.st_mode) ? EISDIR : kNotAFile;
    ::close(fd);
    problem = path + ": not a regular file";
    return StateLoad::Unreadable;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[4096];
  bool tooLarge = false;
  while (true) {
    const ssize_t r = ::read(fd, chunk, sizeof chunk);
    if (r < 0) {
      if (errno == EINTR) continue;
      systemError = errno;
      ::close(fd);
      problem = path + ": " + std::strerror(systemError);
      return StateLoad::Unreadable;
    }
    if (r == 0) break;
    // Counted while reading instead of taken from fstat, so a file that grows meanwhile still
    // cannot pass the limit.
    if (bytes.size() + static_cast<std::size_t>(r) > kLargestStateFile) {
      tooLarge = true;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + r);
  }
  ::close(fd);
  if (tooLarge) {
    problem = path + ": not a usable virtual camera state file (too large)";
    return StateLoad::Corrupt;
  }
  std::string why;
  if (!ParseCameraState(bytes.data(), bytes.size(), state, why)) {
    problem = path + ": not a usable virtual camera state file (" + why + ")";
    return StateLoad::Corrupt;
  }
  return StateLoad::Loaded;
}

// The checks run from the outside in: size, magic, version, checksum, then the lengths inside.
// Everything is gathered in a local state that is moved out at the end, so a refused file leaves
// the caller's state alone.
bool ParseCameraState(const std::uint8_t* bytes, std::size_t size, VirtualCamera::State& state,
                      std::string& problem) {
  auto corrupt = [&](const char* why) {
    problem = why;
    return false;
  };
  if (size > kLargestStateFile) return corrupt("too large");
  // 16 header bytes and 4 checksum bytes are the least that the reads below need; with fewer, size
  // - 4 and the fixed offsets would leave the buffer.
  if (size < 16 + 4 || std::memcmp(bytes, kMagic.data(), kMagic.size()) != 0) {
    return corrupt("no header");
  }
  const std::uint32_t version = GetU32(bytes + 8);
  if (version != kFormatVersion && version != kFormatWithSerial) {
    return corrupt("unknown format version");
  }
  const std::size_t body = size - 4;
  if (Crc32(bytes, body) != GetU32(bytes + body)) return corrupt("checksum mismatch");

  VirtualCamera::State loaded;
  // The flag is stored as four bytes, but just the lowest one is used.
  loaded.lastError = bytes[12];
  std::size_t at = 16;
  // Reads one length-prefixed record. `at` never passes `body`, so body - at cannot wrap, and
  // comparing n with the bytes left avoids a sum that could overflow. With 10 bytes left, the
  // length takes 4 and n may be at most 6.
  auto take = [&](std::vector<std::uint8_t>& out) {
    if (body - at < 4) return false;
    const std::size_t n = GetU32(bytes + at);
    at += 4;
    if (n > body - at) return false;
    out.assign(bytes + at, bytes + at + n);
    at += n;
    return true;
  };
  if (!take(loaded.wifi) || !take(loaded.sns) || !take(loaded.ustream)) {
    return corrupt("truncated or malformed records");
  }
  if (version == kFormatWithSerial) {
    std::vector<std::uint8_t> serial;
    if (!take(serial) || serial.empty() || serial.size() > kLongestSerial) {
      return corrupt("malformed serial number");
    }
    for (std::uint8_t c : serial) {
      // Accepts printable ASCII without the space.
      if (c < 0x21 || c > 0x7E) return corrupt("malformed serial number");
    }
    loaded.serial.assign(serial.begin(), serial.end());
  }
  // The records must end exactly at the checksum. A version 1 file that carries a serial number,
  // for example, has bytes left over and is refused here.
  if (at != body) return corrupt("truncated or malformed records");
  // The sizes are checked even though the checksum matched, because a correct checksum says
  // nothing about the lengths. The upper limit on the streaming record lets it fit whole into one
  // response block.
  if (loaded.wifi.size() != kWifiRecordSize || loaded.sns.size() != kSnsRecordSize ||
      loaded.ustream.size() > kMaxPayloadBytes ||
      !IsUstreamLengthValid(loaded.ustream.data(), loaded.ustream.size())) {
    return corrupt("record of the wrong size");
  }
  state = std::move(loaded);
  problem.clear();
  return true;
}

// Builds the file in memory, writes it under a temporary name and renames it over the target. A
// failure before or during the rename leaves the old file in place. The order of the calls to
// record() must match the order of take() in ParseCameraState.
ResultCode SaveCameraState(const std::string& path, const VirtualCamera::State& state) {
  std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
  auto u32 = [&](std::uint32_t v) {
    std::uint8_t b[4];
    PutU32(b, v);
    bytes.insert(bytes.end(), b, b + 4);
  };
  auto record = [&](const std::vector<std::uint8_t>& r) {
    u32(static_cast<std::uint32_t>(r.size()));
    bytes.insert(bytes.end(), r.begin(), r.end());
  };
  // A camera with the built-in serial number keeps the first format, which
  // every earlier build reads.
  u32(state.serial.empty() ? kFormatVersion : kFormatWithSerial);
  u32(state.lastError);
  record(state.wifi);
  record(state.sns);
  record(state.ustream);
  if (!state.serial.empty()) {
    record(std::vector<std::uint8_t>(state.serial.begin(), state.serial.end()));
  }
  // The checksum is computed before u32 appends it, so it covers all the bytes except itself.
  u32(Crc32(bytes.data(), bytes.size()));

  const std::filesystem::path target(path);
  std::filesystem::path dir = target.parent_path();
  // A bare file name has no parent path; the temporary file then goes into the current directory.
  if (dir.empty()) dir = ".";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return MapErrno(ec.value());

  std::string temp = (dir / (target.filename().string() + ".XXXXXX")).string();
  // mkstemp writes the name it chose into temp, which the rename and unlink below rely on. It
  // creates the file readable and writable by its owner only, and the state file takes on that
  // mode with the rename.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return MapErrno(errno);
  int error = 0;
  if (!WriteAll(fd, bytes.data(), bytes.size())) error = errno;
  // The data must be on disk before the rename; otherwise a crash could leave the final name on an
  // incomplete file.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // The descriptor is closed even after an error, but the first error is the one reported.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) {
    // std::filesystem::rename replaces an existing file on every system.
    std::error_code renamed;
    std::filesystem::rename(temp, path, renamed);
    error = renamed.value();
  }
  if (error != 0) {
    ::unlink(temp.c_str());
    return MapErrno(error);
  }
  // Make the rename itself durable.
  const int dfd = ::open(dir.string().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place here, so failing to open or sync the folder does not turn the
  // save into an error.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return rc::kSuccess;
}

// Each call counts as an open, even one that is refused. The order matters: an unplugged camera is
// reported before the state file is looked at, so no sample file is created for it.
ResultCode VirtualCamera::Attach(int* systemErrorOut) {
  std::lock_guard<std::mutex> guard(mutex_);
  ++counters_.opens;
  if (unplugged_) return rc::kFileNotFound;
  for (const auto& f : faults_.faults) {
    // The transfers counted are those since this object was made, not since the last Attach. With
    // unplug=4 the camera is gone here once four have been made; with unplug=0 the first Attach
    // already fails.
    if (f.kind == Fault::Kind::Unplug && counters_.transfers >= f.value) {
      unplugged_ = true;
      return rc::kFileNotFound;
    }
  }
  // An answer left over from an earlier opening must not reach the new one.
  pending_ = Pending{};
  State loaded;
  int systemError = 0;
  switch (LoadCameraState(path_, loaded, loadProblem_, systemError)) {
    case StateLoad::Loaded:
      state_ = std::move(loaded);
      return rc::kSuccess;
    case StateLoad::Missing: {
      if (!createWhenMissing_) return rc::kFileNotFound;  // unplugged
      state_ = SampleState();
      return SaveCameraState(path_, state_);
    }
    case StateLoad::Corrupt:
      // The damaged file stays on disk and loadProblem_ keeps the reason. The open succeeds with
      // the sample records, and the next stored write replaces the file.
      state_ = SampleState();
      return rc::kSuccess;
    case StateLoad::Unreadable:
      if (systemErrorOut != nullptr) *systemErrorOut = systemError;
      return systemError == kNotAFile || systemError == EISDIR ? rc::kInvalidFile
                                                               : MapErrno(systemError);
  }
  return rc::kGeneralFailure;
}

// Changes only how a missing file is treated; it does not undo SetUnplugged or an unplug fault.
// When it fails, createWhenMissing_ keeps its old value.
ResultCode VirtualCamera::PlugIn(bool makeIfMissing) {
  std::lock_guard<std::mutex> guard(mutex_);
  struct stat st {};
  // Anything at the path counts as present, even a directory; Attach is what refuses it.
  if (makeIfMissing && ::stat(path_.c_str(), &st) != 0) {
    if (errno != ENOENT) return MapErrno(errno);
    const ResultCode made = SaveCameraState(path_, SampleState());
    if (made != rc::kSuccess) return made;
  }
  createWhenMissing_ = false;
  return rc::kSuccess;
}

std::string VirtualCamera::SerialFor(const std::string& statePath) {
  std::error_code ec;
  // Making the path absolute and normal gives "a/../b" and "b" the same number. Symbolic links are
  // not resolved, so two names for one file can still give two numbers.
  std::filesystem::path path = std::filesystem::absolute(statePath, ec);
  if (ec) path = statePath;
  path = path.lexically_normal();
  const std::string defaultPath = DefaultStatePath();
  if (!defaultPath.empty() && std::filesystem::path(defaultPath).lexically_normal() == path) {
    return Identity().serial;
  }
  const std::string text = path.string();
  // "VC", ten digits and the final zero take 13 bytes. The largest 32-bit value, 4294967295, has
  // exactly ten digits, so the number is never cut.
  char serial[16];
  std::snprintf(serial, sizeof serial, "VC%010u",
                static_cast<unsigned>(
                    Crc32(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
  return serial;
}

// Reads the file anew on each call into local variables and leaves state_ and loadProblem_ alone.
// It needs no lock: path_ is set only in the constructor, and a save swaps the file by rename, so
// a whole file is read, either old or new.
std::string VirtualCamera::SerialNumber() const {
  State loaded;
  std::string problem;
  int systemError = 0;
  switch (LoadCameraState(path_, loaded, problem, systemError)) {
    case StateLoad::Loaded:
      return loaded.serial.empty() ? SerialFor(path_) : loaded.serial;
    case StateLoad::Corrupt:
      return SerialFor(path_);  // used as the sample camera (see Attach)
    case StateLoad::Missing:
    case StateLoad::Unreadable:
      break;
  }
  return {};
}

bool VirtualCamera::Present() const {
  std::lock_guard<std::mutex> guard(mutex_);
  if (unplugged_) return false;
  for (const auto& f : faults_.faults) {
    // The same test as in Attach, but this method is const and does not record the result in
    // unplugged_.
    if (f.kind == Fault::Kind::Unplug && counters_.transfers >= f.value) return false;
  }
  struct stat st {};
  return ::stat(path_.c_str(), &st) == 0;
}

// Replaces the whole list, including counts partly used up. Neither the transfer counter nor
// unplugged_ is reset.
void VirtualCamera::SetFaults(FaultSpec faults) {
  std::lock_guard<std::mutex> guard(mutex_);
  faults_ = std::move(faults);
}

// Passing false does not remove an unplug fault: if its count is already reached, the next Attach
// sets the flag again.
void VirtualCamera::SetUnplugged(bool unplugged) {
  std::lock_guard<std::mutex> guard(mutex_);
  unplugged_ = unplugged;
}

bool VirtualCamera::IsUnplugged() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return unplugged_;
}

VirtualCamera::State VirtualCamera::state() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return state_;
}

VirtualCamera::Counters VirtualCamera::counters() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return counters_;
}

std::string VirtualCamera::LoadProblem() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return loadProblem_;
}

// Returns the first match in the order of the list. A fault without an operation matches any op;
// one with @op:5 matches only 5. Asking with op 0, as for a response phase without a command,
// finds only faults that name no operation.
const Fault* VirtualCamera::Find(Fault::Kind kind, std::uint16_t op) {
  for (const auto& f : faults_.faults) {
    if (f.kind == kind && (f.op == 0 || f.op == op)) return &f;
  }
  return nullptr;
}

// Skips faults whose count has run down, so "busy=2,busy=3" gives five busy answers in a row. The
// pointer leads into faults_, which lets the caller lower the count.
Fault* VirtualCamera::FindCounted(Fault::Kind kind, std::uint16_t op) {
  for (auto& f : faults_.faults) {
    if (f.kind == kind && f.value > 0 && (f.op == 0 || f.op == op)) return &f;
  }
  return nullptr;
}

TransferStatus VirtualCamera::Transfer(const std::array<std::uint8_t, kCdbSize>& cdb,
                                       DataDirection direction, std::uint8_t* data,
                                       std::size_t length) {
  std::lock_guard<std::mutex> guard(mutex_);
  TransferStatus status = TransferLocked(cdb, direction, data, length);
  // Converting here, after the answer is complete, covers every CHECK CONDITION from the code
  // below. Descriptor faults carry no operation, so 0 finds them.
  if (status.scsiStatus == kCheckCondition && Find(Fault::Kind::Descriptor, 0) != nullptr) {
    // Same key and codes, descriptor-format layout.
    const std::uint8_t key = status.sense[2] & 0x0F, asc = status.sense[12],
                       ascq = status.sense[13];
    // The key and codes were copied out above because this clears them. It also removes the
    // fixed-format length byte, which has no place in the new layout.
    status.sense.fill(0);
    status.sense[0] = 0x72;
    status.sense[1] = key;
    status.sense[2] = asc;
    status.sense[3] = ascq;
  }
  return status;
}

TransferStatus VirtualCamera::TransferLocked(const std::array<std::uint8_t, kCdbSize>& cdb,
                                             DataDirection direction, std::uint8_t* data,
                                             std::size_t length) {
  if (unplugged_) return Failed(ENODEV);
  // Counted before any check, so refused and failing transfers use up the unplug count too.
  // Transfers after the camera is gone are not counted.
  ++counters_.transfers;
  for (const auto& f : faults_.faults) {
    // The count already includes this transfer, hence > where Attach has >=. With unplug=4 the
    // fourth transfer is still served and the fifth fails.
    if (f.kind == Fault::Kind::Unplug && counters_.transfers > f.value) {
      unplugged_ = true;
      pending_ = Pending{};
      return Failed(ENODEV);
    }
  }
  if (cdb != kVendorCdb) return Check(kKeyIllegalRequest, 0x20, 0x00);  // invalid opcode
  if (data == nullptr || length != kBlockSize) {
    return Check(kKeyIllegalRequest, 0x24, 0x00);  // invalid field in CDB
  }

  const bool toDevice = direction == DataDirection::ToDevice;
  // A response block carries no operation code of its own, so the code comes from the waiting
  // command, or is 0 when there is none. For a command, the bytes 07 00 give 7.
  const std::uint16_t op = toDevice ? static_cast<std::uint16_t>(data[4] | (data[5] << 8))
                                    : (pending_.valid ? pending_.op : std::uint16_t{0});
  // The order of these tests decides which fault wins when several match: timeout, illegal, fail,
  // busy, then repeat. The first four leave pending_ alone, so after a busy answer to a response
  // phase the same phase can be tried again.
  if (Find(Fault::Kind::Timeout, op) != nullptr) {
    TransferStatus s;
    s.kind = TransferStatus::Kind::TimedOut;
    return s;
  }
  if (Find(Fault::Kind::Illegal, op) != nullptr) return Check(kKeyIllegalRequest, 0x24, 0x00);
  if (Find(Fault::Kind::Fail, op) != nullptr) return Check(kKeyMediumError, 0x00, 0x00);
  if (Fault* busy = FindCounted(Fault::Kind::Busy, op)) {
    --busy->value;
    return Check(kKeyVendor, 0x81, 0x81);
  }
  if (!toDevice) {
    if (Fault* repeat = FindCounted(Fault::Kind::Repeat, op)) {
      --repeat->value;
      // The host has to send the command again, since a response phase alone would now be a
      // sequence error. A write was already stored in its command phase, so repeating the exchange
      // stores it a second time.
      pending_ = Pending{};
      return Check(kKeyVendor, 0x81, 0x83);
    }
  }
  return toDevice ? CommandPhase(data) : ResponsePhase(data);
}

TransferStatus VirtualCamera::CommandPhase(const std::uint8_t* data) {
  ++counters_.commandPhases;
  const std::uint32_t length = GetU32(data);
  const std::uint16_t op = static_cast<std::uint16_t>(data[4] | (data[5] << 8));
  // The length is still unchecked at this point; BuildResponse tests it before reading the
  // payload. TransferLocked has made sure that a full block is there.
  if (!BuildResponse(op, length, data + kHeader)) {
    // The camera could not keep the record: a write error rather than an
    // accepted write that would be lost.
    pending_ = Pending{};
    return Check(kKeyMediumError, 0x0C, 0x00);
  }
  return Good();
}

TransferStatus VirtualCamera::ResponsePhase(std::uint8_t* data) {
  if (!pending_.valid) return Check(kKeyIllegalRequest, 0x2C, 0x00);  // command sequence error
  ++counters_.responsePhases;
  std::memcpy(data, pending_.response.data(), kBlockSize);
  // Each answer can be fetched once; a second response phase without a new command is a sequence
  // error.
  pending_ = Pending{};
  return Good();
}

bool VirtualCamera::BuildResponse(std::uint16_t op, std::uint32_t length,
                                  const std::uint8_t* payload) {
  // Drops an answer that was never fetched and zeroes the block, so the status word is 0 unless
  // set below.
  pending_ = Pending{};
  pending_.valid = true;
  pending_.op = op;
  std::uint8_t* out = pending_.response.data();
  std::uint8_t* body = out + kHeader;

  // Returning before the switch keeps a write from being stored and leaves the payload all zero.
  if (const Fault* status = Find(Fault::Kind::Status, op)) {
    PutU16(out + 6, static_cast<std::uint16_t>(status->value));
    return true;
  }
  auto put = [&](const std::vector<std::uint8_t>& record) {
    std::memcpy(body, record.data(), std::min(record.size(), kMaxPayloadBytes));
  };
  bool stored = true;
  // Stores the payload in the record that `field` points to. A wrong length is reported in the
  // status word of the answer, while a failed save sets stored to false and fails the command
  // phase itself.
  auto store = [&](std::vector<std::uint8_t> State::*field, bool lengthOk) {
    if (!lengthOk || length > kMaxPayloadBytes) {
      PutU16(out + 6, 0x0101);
      return;
    }
    // Works on a copy so that state_ keeps its old records, matching the file, if the save fails.
    State next = state_;
    (next.*field).assign(payload, payload + length);
    // A faulty camera: the write is acknowledged, but a byte is not kept
    // as it was sent.
    if (const Fault* alter = Find(Fault::Kind::Alter, op); alter && alter->value < length) {
      (next.*field)[alter->value] ^= 0xFF;
    }
    if (SaveCameraState(path_, next) != rc::kSuccess) {
      stored = false;
      return;
    }
    state_ = std::move(next);
    ++counters_.storedWrites;
  };

  switch (op) {
    case 1: {
      // A 32-bit count of 8, then the codes as 16-bit numbers: code 1 at body offset 4 and code 8
      // at 4 + 2 * 7 = 18.
      PutU32(body, 8);
      for (std::uint16_t code = 1; code <= 8; ++code) PutU16(body + 4 + 2 * (code - 1), code);
      break;
    }
    case 2:
      // The length is limited before the count is compared with it; 1436, for instance, passes
      // only when the payload's count is 2.
      store(&State::ustream, length <= kMaxPayloadBytes && IsUstreamLengthValid(payload, length));
      break;
    case 3:
      put(state_.ustream);
      break;
    case 4:
      store(&State::sns, length == kSnsRecordSize);
      break;
    case 5:
      put(state_.sns);
      break;
    case 6:
      store(&State::wifi, length == kWifiRecordSize);
      break;
    case 7:
      put(state_.wifi);
      break;
    case 8: {
      std::uint32_t flag = state_.lastError;
      // The fault replaces the flag in the answer only; the stored one is unchanged.
      if (const Fault* f = Find(Fault::Kind::LastError, op)) flag = f->value;
      PutU32(body, flag);
      break;
    }
    default:
      // The command phase still succeeds; the host learns of the unknown operation from the status
      // word of the response.
      PutU16(out + 6, 0x0100);
      break;
  }
  return stored;
}

}  // namespace velmora
