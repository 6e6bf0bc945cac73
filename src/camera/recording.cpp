/*
 * Turns the events of a camera session into JSON lines and back, and keeps such a recording in a
 * private file. On the way out, RecordingWriter filters, numbers and masks an event under one
 * mutex, formats it and appends it as a single line. On the way in, LoadRecording bounds the file
 * size and ParseRecording checks it line by line, header first, stopping at the first problem. The
 * key names and word values are spelled out once in the formatting half and once in the parsing
 * half, so the two must change together. State events are compared with the last answer to the
 * same question, while opens and transfers carry a running number that the reader insists is
 * unbroken.
 */
#include "camera/recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/records.h"
#include "core/text.h"

namespace velmora {
namespace {

using Json = nlohmann::ordered_json;

// Nesting deeper than this is never written; it is refused before parsing.
constexpr int kDeepestNesting = 4;

// The record offsets used in HideRecordSecrets count from the end of this header, and the
// operation code that BlockOperation reads lies inside it.
constexpr std::size_t kBlockHeader = 16;

// Two lower-case digits per byte, high half first: 0xA7 gives "a7". No bytes give an empty text.
std::string Hex(const std::uint8_t* bytes, std::size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return text;
}

// Hex of the bytes up to the last non-zero one: the zero bytes after it are
// implied by the length beside it.
std::string TrimmedHex(const std::uint8_t* bytes, std::size_t n) {
  while (n > 0 && bytes[n - 1] == 0) --n;
  // Only the tail is dropped, zeros in between stay: the five bytes 12 00 34 00 00 become
  // "120034", and a block of zeros becomes "". FromHex restores the tail from the length.
  return Hex(bytes, n);
}

// The -1 for any other character lets FromHex reject a bad pair by testing the sign. Capital
// letters are accepted although Hex writes small ones.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes hex into `out` (resized to `length`, zero after the text).
bool FromHex(const std::string& text, std::size_t length, std::uint8_t* out) {
  // Fewer bytes than `length` are fine because trailing zeros are trimmed when writing; more would
  // run past `out`. With `length` 4, "0a07" yields 0a 07 00 00.
  if (text.size() % 2 != 0 || text.size() / 2 > length) return false;
  // With a length of 0 the caller's vector is empty and its data pointer may be null, which memset
  // must not be given.
  if (length > 0) std::memset(out, 0, length);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    // A bad digit is found only on reaching it, so after a false return `out` may be partly filled
    // and must not be used.
    if (high < 0 || low < 0) return false;
    out[i / 2] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return true;
}

std::string Decimal(std::size_t n) { return std::to_string(n); }

// ParseEvent compares against these same words, so a new or renamed kind has to be changed in both
// places or its lines cannot be read back.
const char* KindName(RecordingEvent::Kind kind) {
  switch (kind) {
    case RecordingEvent::Kind::Catalog:
      return "catalog";
    case RecordingEvent::Kind::Presence:
      return "presence";
    case RecordingEvent::Kind::Bind:
      return "bind";
    case RecordingEvent::Kind::Identity:
      return "identity";
    case RecordingEvent::Kind::Serial:
      return "serial";
    case RecordingEvent::Kind::Open:
      return "open";
    case RecordingEvent::Kind::Transfer:
      return "transfer";
  }
  return "";
}

// ParseTransfer accepts exactly these three words for "transfer".
const char* TransferKindName(TransferStatus::Kind kind) {
  switch (kind) {
    case TransferStatus::Kind::Completed:
      return "completed";
    case TransferStatus::Kind::TimedOut:
      return "timed-out";
    case TransferStatus::Kind::Failed:
      return "failed";
  }
  return "";
}

// This split decides how an event is treated: an exchange is numbered, is never dropped as a
// repeat and is not held back for the header, while the other kinds are state.
bool IsExchange(RecordingEvent::Kind kind) {
  return kind == RecordingEvent::Kind::Open || kind == RecordingEvent::Kind::Transfer;
}

// Null stands for "no answer" and stays distinct from every numeric code, including 0.
// Fields::Code turns it back into nullopt.
Json Code(const std::optional<ResultCode>& code) { return code ? Json(*code) : Json(nullptr); }

// An indent of -1 keeps the whole object on one line, and JSON escapes line breaks inside texts,
// so a device text cannot split an event over two lines.
std::string Dump(const Json& json) {
  // Texts from devices may hold bytes that are not UTF-8: they are written
  // with U+FFFD instead of failing the whole line.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Nesting depth of a JSON text (brackets outside strings), so that a
// hostile line cannot make the parser recurse deeply.
int NestingDepth(std::string_view text) {
  // Brackets count only outside strings, and a backslash shields the next character, so \" does
  // not end a string. For {"a":["]"]} the depth goes to 1, then 2, the quoted bracket is skipped,
  // and the result is 2. Unbalanced brackets are not reported here; the parser refuses them
  // afterwards.
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

// Field readers: each returns false with the problem in `why`.
class Fields {
 public:
  // Both arguments are kept as references, so the JSON object and the message text must outlive
  // the reader.
  Fields(const Json& object, std::string& why) : object_(object), why_(why) {}

  bool Text(const char* name, std::string& out) {
    const auto it = object_.find(name);
    if (it == object_.end() || !it->is_string()) return Fail(name, "a text");
    out = it->get<std::string>();
    return true;
  }
  bool Flag(const char* name, bool& out) {
    const auto it = object_.find(name);
    if (it == object_.end() || !it->is_boolean()) return Fail(name, "true or false");
    out = it->get<bool>();
    return true;
  }
  // Reads through a 64-bit signed value so that one routine can serve every integer type. A
  // fraction such as 1.5 is not an integer to the JSON library and is refused rather than rounded.
  bool Number(const char* name, std::int64_t low, std::int64_t high, std::int64_t& out) {
    const auto it = object_.find(name);
    if (it == object_.end() || !it->is_number_integer()) return Fail(name, "a whole number");
    if (it->is_number_unsigned()) {
      const auto value = it->get<std::uint64_t>();
      // Compared while still unsigned: a value above the signed 64-bit maximum would turn negative
      // in the cast below and slip past a test of the upper bound.
      if (value > static_cast<std::uint64_t>(high)) return Fail(name, "a smaller number");
      out = static_cast<std::int64_t>(value);
    } else {
      out = it->get<std::int64_t>();
    }
    if (out < low || out > high) return Fail(name, "a number in range");
    return true;
  }
  template <class T>
  bool Whole(const char* name, T& out) {
    std::int64_t value = 0;
    // The bounds come from the target type, so the final cast cannot lose anything: for a 16-bit
    // unsigned field 65535 passes, while 65536 and -1 fail. For a 64-bit unsigned type the upper
    // bound is cut to the signed maximum, because Number works in signed 64 bits.
    if (!Number(name, std::numeric_limits<T>::min(),
                static_cast<std::int64_t>(std::min<std::uint64_t>(
                    std::numeric_limits<T>::max(), std::numeric_limits<std::int64_t>::max())),
                value)) {
      return false;
    }
    out = static_cast<T>(value);
    return true;
  }
  bool Code(const char* name, std::optional<ResultCode>& out) {
    // Only an explicit null means "no answer". A missing key falls through to Whole and fails.
    const auto it = object_.find(name);
    if (it != object_.end() && it->is_null()) {
      out.reset();
      return true;
    }
    ResultCode code = 0;
    // The second Fail replaces the message Whole has just set, since that one would not mention
    // that null is allowed too.
    if (!Whole(name, code)) return Fail(name, "a result code or null");
    out = code;
    return true;
  }
  bool Wide(const char* name, std::u16string& out) {
    std::string text;
    if (!Text(name, text)) return false;
    out = Utf8ToWide(text);
    return true;
  }

 private:
  bool Fail(const char* name, const char* what) {
    why_ = std::string("\"") + name + "\" must be " + what;
    return false;
  }

  const Json& object_;
  std::string& why_;
};

// An empty list is valid and means that no removable drive was there. The list is rebuilt from
// nothing, and on a bad entry it holds just the drives before it.
bool ParseDrives(const Json& line, std::vector<DriveInfo>& drives, std::string& why) {
  const auto it = line.find("drives");
  if (it == line.end() || !it->is_array()) {
    why = "\"drives\" must be a list";
    return false;
  }
  drives.clear();
  for (const Json& entry : *it) {
    if (!entry.is_object()) {
      why = "each drive must be an object";
      return false;
    }
    Fields fields(entry, why);
    DriveInfo drive;
    if (!fields.Text("node", drive.node) || !fields.Text("label", drive.label) ||
        !fields.Whole("deviceNumber", drive.deviceNumber)) {
      return false;
    }
    drives.push_back(std::move(drive));
  }
  return true;
}

// Works in two steps: first every key is read with its type checked, then the texts are decoded
// into the event. The && and || chains stop at the first failure, so `why` names the first bad
// key.
bool ParseTransfer(const Json& line, RecordingEvent& event, std::string& why) {
  Fields fields(line, why);
  std::string cdb;
  std::string direction;
  std::string data;
  std::string transfer;
  std::string sense;
  std::size_t length = 0;
  if (!fields.Text("drive", event.drive) || !fields.Text("cdb", cdb) ||
      !fields.Text("direction", direction) || !fields.Whole("operation", event.operation) ||
      !fields.Whole("length", length) || !fields.Text("data", data) ||
      !fields.Text("transfer", transfer) || !fields.Whole("scsiStatus", event.status.scsiStatus) ||
      !fields.Text("sense", sense) || !fields.Whole("systemError", event.status.systemError) ||
      !fields.Whole("microseconds", event.microseconds)) {
    return false;
  }
  // The command is written untrimmed, so unlike "data" and "sense" it must have its full width.
  // FromHex alone would accept a shorter text and pad it with zeros.
  if (cdb.size() != 2 * kCdbSize || !FromHex(cdb, kCdbSize, event.cdb.data())) {
    why = "\"cdb\" must be " + Decimal(kCdbSize) + " bytes in hexadecimal";
    return false;
  }
  if (direction == "to-device") {
    event.direction = DataDirection::ToDevice;
  } else if (direction == "from-device") {
    event.direction = DataDirection::FromDevice;
  } else {
    why = "\"direction\" must be \"to-device\" or \"from-device\"";
    return false;
  }
  // Checked before the buffer is sized, so that a huge number in the file cannot cause a huge
  // allocation.
  if (length > kBlockSize) {
    why = "\"length\" must be at most " + Decimal(kBlockSize);
    return false;
  }
  // The buffer takes the stated length, not that of the hex text: "length" 512 with an empty
  // "data" gives 512 zero bytes.
  event.data.assign(length, 0);
  if (!FromHex(data, length, event.data.data())) {
    why = "\"data\" must be at most \"length\" bytes in hexadecimal";
    return false;
  }
  if (transfer == "completed") {
    event.status.kind = TransferStatus::Kind::Completed;
  } else if (transfer == "timed-out") {
    event.status.kind = TransferStatus::Kind::TimedOut;
  } else if (transfer == "failed") {
    event.status.kind = TransferStatus::Kind::Failed;
  } else {
    why = "\"transfer\" must be \"completed\", \"timed-out\" or \"failed\"";
    return false;
  }
  if (!FromHex(sense, kSenseSize, event.status.sense.data())) {
    why = "\"sense\" must be at most " + Decimal(kSenseSize) + " bytes in hexadecimal";
    return false;
  }
  return true;
}

// Sets the kind and only the members that belong to it; the rest keep their defaults. Keys it does
// not ask for are ignored, and "exchange" is left to ParseRecording, which knows the number to
// expect.
bool ParseEvent(const Json& line, RecordingEvent& event, std::string& why) {
  Fields fields(line, why);
  std::string kind;
  if (!fields.Text("event", kind)) return false;
  if (kind == "catalog") {
    event.kind = RecordingEvent::Kind::Catalog;
    return ParseDrives(line, event.drives, why);
  }
  if (kind == "presence") {
    event.kind = RecordingEvent::Kind::Presence;
    return fields.Text("drive", event.drive) && fields.Flag("present", event.present);
  }
  if (kind == "bind") {
    event.kind = RecordingEvent::Kind::Bind;
    // Bind has no members of its own: "bound" is kept in `present` and "problem" in `text`, as
    // FormatRecordingEvent writes them.
    return fields.Flag("bound", event.present) && fields.Text("problem", event.text);
  }
  if (kind == "identity") {
    event.kind = RecordingEvent::Kind::Identity;
    return fields.Text("drive", event.drive) && fields.Code("code", event.code) &&
           fields.Whole("deviceKind", event.identity.deviceKind) &&
           fields.Whole("vendorId", event.identity.vendorId) &&
           fields.Whole("productId", event.identity.productId) &&
           fields.Wide("manufacturer", event.identity.manufacturer) &&
           fields.Wide("product", event.identity.product);
  }
  if (kind == "serial") {
    event.kind = RecordingEvent::Kind::Serial;
    return fields.Text("drive", event.drive) && fields.Code("code", event.code) &&
           fields.Wide("serial", event.serial) && fields.Whole("bcdDevice", event.bcdDevice);
  }
  if (kind == "open") {
    event.kind = RecordingEvent::Kind::Open;
    return fields.Text("drive", event.drive) && fields.Whole("result", event.result) &&
           fields.Whole("systemError", event.systemError);
  }
  if (kind == "transfer") {
    event.kind = RecordingEvent::Kind::Transfer;
    return ParseTransfer(line, event, why);
  }
  why = "unknown event \"" + kind + "\"";
  return false;
}

// The order matters: format, then version, then the rest. A file of another kind or version is
// thus named as such instead of failing on some key that it lacks.
bool ParseHeader(const Json& line, RecordingHeader& header, std::string& why) {
  const auto format = line.find("format");
  if (format == line.end() || !format->is_string() ||
      format->get<std::string>() != kRecordingFormat) {
    why = "not a Velmora camera recording (the first line names no format \"" +
          std::string(kRecordingFormat) + "\")";
    return false;
  }
  Fields fields(line, why);
  if (!fields.Whole("version", header.version)) return false;
  if (header.version != kRecordingVersion) {
    why = "format version " + std::to_string(header.version) + " is not known here (this " +
          "program reads version " + std::to_string(kRecordingVersion) + ")";
    return false;
  }
  std::string secrets;
  if (!fields.Text("program", header.program) || !fields.Text("secrets", secrets) ||
      !fields.Text("chosenDrive", header.chosenDrive)) {
    return false;
  }
  // Any other word is refused, so a misspelt value cannot pass for "placeholders" and misstate
  // what the record fields hold.
  if (secrets != "kept" && secrets != "placeholders") {
    why = "\"secrets\" must be \"kept\" or \"placeholders\"";
    return false;
  }
  header.secretsKept = secrets == "kept";
  return true;
}

// Compares just the members that carry the answer for the kind, leaving out `line` and `exchange`.
// Opens and transfers are never equal, even with identical content, since each one has to be
// replayed. Drive lists are compared in order, so the same drives listed differently count as a
// change.
bool SameState(const RecordingEvent& a, const RecordingEvent& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case RecordingEvent::Kind::Catalog:
      return a.drives == b.drives;
    case RecordingEvent::Kind::Presence:
      return a.drive == b.drive && a.present == b.present;
    case RecordingEvent::Kind::Bind:
      return a.present == b.present && a.text == b.text;
    case RecordingEvent::Kind::Identity:
      return a.drive == b.drive && a.code == b.code &&
             a.identity.deviceKind == b.identity.deviceKind &&
             a.identity.vendorId == b.identity.vendorId &&
             a.identity.productId == b.identity.productId &&
             a.identity.manufacturer == b.identity.manufacturer &&
             a.identity.product == b.identity.product;
    case RecordingEvent::Kind::Serial:
      return a.drive == b.drive && a.code == b.code && a.serial == b.serial &&
             a.bcdDevice == b.bcdDevice;
    case RecordingEvent::Kind::Open:
    case RecordingEvent::Kind::Transfer:
      break;
  }
  return false;
}

// True when `b` answers the same question as `a` (same kind, same drive).
bool SameQuestion(const RecordingEvent& a, const RecordingEvent& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case RecordingEvent::Kind::Catalog:
    case RecordingEvent::Kind::Bind:
      // These two questions concern the whole system rather than one drive, so there is a single
      // last answer for each. For the kinds below, each drive has its own.
      return true;
    case RecordingEvent::Kind::Presence:
    case RecordingEvent::Kind::Identity:
    case RecordingEvent::Kind::Serial:
      return a.drive == b.drive;
    case RecordingEvent::Kind::Open:
    case RecordingEvent::Kind::Transfer:
      break;
  }
  return false;
}

// Overwrites up to the first zero byte, so a text of eight characters becomes eight placeholders
// with its terminator intact. The range is cut to the bytes present: with 60 available, a field at
// offset 40 of width 64 is handled from 40 to 59, and one starting at 60 or later is skipped.
void HideField(std::uint8_t* payload, std::size_t available, std::size_t offset,
               std::size_t width) {
  if (offset >= available) return;
  const std::size_t end = std::min(offset + width, available);
  for (std::size_t i = offset; i < end && payload[i] != 0; ++i) payload[i] = kSecretPlaceholder;
}

}  // namespace

// The code is stored low byte first in bytes 4 and 5, hence the minimum of 6: bytes 07 00 give 7,
// and 02 01 give 258.
std::uint16_t BlockOperation(const std::uint8_t* block, std::size_t length) {
  if (block == nullptr || length < 6) return 0;
  return static_cast<std::uint16_t>(block[4] | (block[5] << 8));
}

// The table is indexed by the code itself. Code 0 has a null entry and codes from 9 up lie beyond
// the end; both are described as unknown, with the number still shown.
std::string DescribeOperation(std::uint16_t operation) {
  static constexpr const char* kNames[] = {
      nullptr,
      "read the command list",
      "write the streaming record",
      "read the streaming record",
      "write the social-media record",
      "read the social-media record",
      "write the Wi-Fi record",
      "read the Wi-Fi record",
      "read the last error",
  };
  const char* name = operation < std::size(kNames) ? kNames[operation] : nullptr;
  return "operation " + std::to_string(operation) + " (" +
         (name != nullptr ? name : "unknown to this program") + ")";
}

// Expects an exchange: everything that is not an Open is worded as a transfer. The direction names
// the phase, sending being the command phase and receiving the response phase.
std::string DescribeExchange(const RecordingEvent& event) {
  if (event.kind == RecordingEvent::Kind::Open) return "opening " + event.drive;
  const bool toDevice = event.direction == DataDirection::ToDevice;
  return std::string(toDevice ? "the command phase of " : "the response phase of ") +
         DescribeOperation(event.operation) + " on " + event.drive;
}

void HideRecordSecrets(std::uint16_t operation, std::uint8_t* block, std::size_t length) {
  // A block no longer than its header has no payload to mask, and the subtraction below would wrap
  // around for a shorter one.
  if (block == nullptr || length <= kBlockHeader) return;
  std::uint8_t* payload = block + kBlockHeader;
  const std::size_t available = length - kBlockHeader;
  // The write and the read of a record share one case because the payload has the same layout in
  // both directions. Blocks of other operations are left unchanged.
  switch (operation) {
    case 6:
    case 7:
      HideField(payload, available, wifi_record::kPassword, wifi_record::kPasswordWidth);
      break;
    case 4:
    case 5:
      HideField(payload, available, sns_record::kTwitterToken, sns_record::kTokenWidth);
      HideField(payload, available, sns_record::kTwitterTokenSecret, sns_record::kTokenWidth);
      HideField(payload, available, sns_record::kFacebookToken, sns_record::kTokenWidth);
      break;
    case 2:
    case 3:
      HideField(payload, available, ustream_record::kAccessToken,
                ustream_record::kAccessTokenWidth);
      HideField(payload, available, ustream_record::kMacKey, ustream_record::kMacKeyWidth);
      break;
    default:
      break;
  }
}

std::string FormatRecordingHeader(const RecordingHeader& header) {
  Json line;
  line["format"] = kRecordingFormat;
  line["version"] = header.version;
  line["program"] = header.program;
  line["secrets"] = header.secretsKept ? "kept" : "placeholders";
  line["chosenDrive"] = header.chosenDrive;
  return Dump(line);
}

std::string FormatRecordingEvent(const RecordingEvent& event) {
  Json line;
  // The JSON type keeps insertion order, so the number comes first on an exchange's line. State
  // lines have no such key.
  if (IsExchange(event.kind)) line["exchange"] = event.exchange;
  line["event"] = KindName(event.kind);
  switch (event.kind) {
    case RecordingEvent::Kind::Catalog: {
      Json drives = Json::array();
      for (const DriveInfo& drive : event.drives) {
        drives.push_back(
            {{"node", drive.node}, {"label", drive.label}, {"deviceNumber", drive.deviceNumber}});
      }
      line["drives"] = std::move(drives);
      break;
    }
    case RecordingEvent::Kind::Presence:
      line["drive"] = event.drive;
      line["present"] = event.present;
      break;
    case RecordingEvent::Kind::Bind:
      line["bound"] = event.present;
      line["problem"] = event.text;
      break;
    case RecordingEvent::Kind::Identity:
      line["drive"] = event.drive;
      line["code"] = Code(event.code);
      line["deviceKind"] = event.identity.deviceKind;
      line["vendorId"] = event.identity.vendorId;
      line["productId"] = event.identity.productId;
      line["manufacturer"] = WideToUtf8(event.identity.manufacturer);
      line["product"] = WideToUtf8(event.identity.product);
      break;
    case RecordingEvent::Kind::Serial:
      line["drive"] = event.drive;
      line["code"] = Code(event.code);
      line["serial"] = WideToUtf8(event.serial);
      line["bcdDevice"] = event.bcdDevice;
      break;
    case RecordingEvent::Kind::Open:
      line["drive"] = event.drive;
      line["result"] = event.result;
      line["systemError"] = event.systemError;
      break;
    case RecordingEvent::Kind::Transfer:
      line["drive"] = event.drive;
      line["cdb"] = Hex(event.cdb.data(), event.cdb.size());
      line["direction"] = event.direction == DataDirection::ToDevice ? "to-device" : "from-device";
      line["operation"] = event.operation;
      // The full length goes beside the trimmed hex; without it the reader could not tell how many
      // zero bytes were cut off.
      line["length"] = event.data.size();
      line["data"] = TrimmedHex(event.data.data(), event.data.size());
      line["transfer"] = TransferKindName(event.status.kind);
      line["scsiStatus"] = event.status.scsiStatus;
      line["sense"] = TrimmedHex(event.status.sense.data(), event.status.sense.size());
      line["systemError"] = event.status.systemError;
      line["microseconds"] = event.microseconds;
      break;
  }
  return Dump(line);
}

// Clears both outputs first. After a false return `recording` still holds the header and events
// read before the problem, so the result has to be checked before it is used.
bool ParseRecording(std::string_view text, Recording& recording, std::string& error) {
  recording = Recording{};
  error.clear();
  // Needed here as well as in LoadRecording, which stops reading just past the bound and leaves
  // the refusal to this test.
  if (text.size() > kLargestRecording) {
    error = "larger than 64 MiB: not a recording this program writes";
    return false;
  }
  std::size_t lineNumber = 0;
  std::size_t at = 0;
  bool haveHeader = false;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // The last line may lack its line end. When it has one, `at` lands on the text's size and the
    // loop ends, so a final line end does not count as an empty line.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    // Accepts files whose line ends were changed to CR LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string where = "line " + Decimal(lineNumber) + ": ";
    if (line.empty()) {
      error = where + "empty line";
      return false;
    }
    if (line.size() > kLongestRecordingLine) {
      error = where + "too long for a recording line";
      return false;
    }
    // The deepest line written is a catalog, with an object holding a list of objects, which is
    // depth 3.
    if (NestingDepth(line) > kDeepestNesting) {
      error = where + "nested too deeply for a recording line";
      return false;
    }
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value and
    // is reported like any other problem.
    const Json json = Json::parse(line.begin(), line.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
      error = where + "not a JSON object (cut off or edited?)";
      return false;
    }
    std::string why;
    if (!haveHeader) {
      if (!ParseHeader(json, recording.header, why)) {
        error = where + why;
        return false;
      }
      haveHeader = true;
      continue;
    }
    RecordingEvent event;
    event.line = lineNumber;
    if (!ParseEvent(json, event, why)) {
      error = where + why;
      return false;
    }
    if (IsExchange(event.kind)) {
      // Numbers must run 1, 2, 3 without a gap, because replay depends on the order. If the line
      // after exchange 2 is numbered 4, the error names exchange 3 as the one expected.
      const std::size_t expected = recording.exchanges + 1;
      std::size_t number = 0;
      Fields fields(json, why);
      if (!fields.Whole("exchange", number)) {
        error = where + why;
        return false;
      }
      if (number != expected) {
        error = "exchange " + Decimal(expected) + " (line " + Decimal(lineNumber) + "): numbered " +
                Decimal(number) + "; an exchange is missing or out of order";
        return false;
      }
      event.exchange = number;
      recording.exchanges = number;
    }
    recording.events.push_back(std::move(event));
  }
  // Reached only with an empty text: any first line either became the header or has already ended
  // the reading.
  if (!haveHeader) {
    error = "line 1: empty file: not a Velmora camera recording";
    return false;
  }
  return true;
}

bool LoadRecording(const std::string& path, Recording& recording, std::string& error) {
  // A file plainly too large is refused without reading it; the reading
  // below stops at the bound for anything else (a pipe, a growing file).
  std::error_code ec;
  // For a pipe or a missing file this sets `ec` instead of throwing, and the decision is left to
  // the open and the bounded read below.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > kLargestRecording) {
    error = path + ": larger than 64 MiB: not a recording this program writes";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open: " + std::strerror(errno);
    return false;
  }
  std::string text;
  char piece[65536];
  // The test is <= so that an oversized input is read past the bound, by at most one piece, and is
  // then refused as too large. Stopping exactly at the bound would pass a cut-off text as
  // complete.
  while (text.size() <= kLargestRecording) {
    in.read(piece, sizeof piece);
    text.append(piece, static_cast<std::size_t>(in.gcount()));
    // Checked after the append, since the last, shorter read sets the end-of-file state and still
    // delivers bytes.
    if (!in) break;
  }
  // Reaching the end sets the eof and fail bits, which is normal; only the bad bit means a real
  // read error.
  if (in.bad()) {
    error = path + ": cannot read";
    return false;
  }
  if (!ParseRecording(text, recording, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

std::unique_ptr<RecordingWriter> RecordingWriter::Create(const std::string& path,
                                                         std::string& error) {
  // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, so the
  // truncation cannot hit the link's target. O_CLOEXEC keeps the descriptor out of programs
  // started later. The mode applies only to a newly created file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = path + ": cannot create the recording: " + std::strerror(errno);
    return nullptr;
  }
#ifndef _WIN32
  // An existing file keeps its permission on O_TRUNC: the recording may hold
  // the camera's identity, so it is the owner's alone either way.
  if (::fchmod(fd, 0600) != 0) {
    // The message is built before the close, which may change errno.
    error = path + ": cannot make the recording private: " + std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
#endif
  // The constructor is private, so std::make_unique cannot call it. From here on the object owns
  // the descriptor and closes it.
  return std::unique_ptr<RecordingWriter>(new RecordingWriter(fd, path));
}

RecordingWriter::RecordingWriter(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

RecordingWriter::~RecordingWriter() {
  if (fd_ >= 0) ::close(fd_);
}

// The caller must hold the mutex. The first failure is kept in `problem_` and every later call
// returns false at once, so nothing is written after a gap.
bool RecordingWriter::WriteLine(const std::string& text) {
  if (!problem_.empty()) return false;
  const std::string line = text + "\n";
  // The line end is counted too, and a file of exactly the bound is allowed, matching the reader's
  // test. The line that would cross it is left out whole, so the file remains readable.
  if (written_ + line.size() > kLargestRecording) {
    problem_ = "the recording reached 64 MiB and stops after exchange " + Decimal(exchanges_);
    return false;
  }
  // One write per line: the line is in the file as soon as it returns.
  const char* p = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    // A write may take only part of the line, so the loop continues with what is left; a signal
    // that interrupts it before any byte is simply retried.
    const auto n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      problem_ = path_ + ": cannot write the recording: " + std::strerror(errno);
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  written_ += line.size();
  return true;
}

void RecordingWriter::WriteHeader(const RecordingHeader& header) {
  std::lock_guard lock(mutex_);
  if (headerWritten_) return;
  // Set even if the header line then fails to be written: `problem_` stops everything that
  // follows, and a second header is never attempted.
  headerWritten_ = true;
  secretsKept_ = header.secretsKept;
  WriteLine(FormatRecordingHeader(header));
  std::vector<RecordingEvent> pending;
  pending.swap(pending_);
  // Held-back events are filtered only now, in their original order, so the first answer to each
  // question follows the header and repeats of it are dropped.
  for (RecordingEvent& event : pending) {
    if (IsRepeatedState(event)) continue;
    WriteLine(FormatRecordingEvent(event));
  }
}

// Returns false until WriteHeader has run, whatever the header will say.
bool RecordingWriter::SecretsKept() const {
  std::lock_guard lock(mutex_);
  return secretsKept_;
}

// Also records the answer, so it must be called exactly once for each state event, with the mutex
// held and just before writing. `lastState_` keeps one entry per question and replaces it on a
// change: for one drive, present, present, absent, present writes the first, third and fourth.
bool RecordingWriter::IsRepeatedState(const RecordingEvent& event) {
  for (auto it = lastState_.rbegin(); it != lastState_.rend(); ++it) {
    if (!SameQuestion(*it, event)) continue;
    if (SameState(*it, event)) return true;
    *it = event;
    return false;
  }
  lastState_.push_back(event);
  return false;
}

// Takes the event by value, because numbering and masking alter it and the caller's data must stay
// as it was.
void RecordingWriter::Write(RecordingEvent event) {
  std::lock_guard lock(mutex_);
  if (!problem_.empty()) return;
  if (!IsExchange(event.kind)) {
    if (!headerWritten_) {
      pending_.push_back(std::move(event));
      return;
    }
    if (IsRepeatedState(event)) return;
    WriteLine(FormatRecordingEvent(event));
    return;
  }
  if (!headerWritten_) return;  // exchanges need the header's word on secrets
  event.exchange = exchanges_ + 1;
  if (event.kind == RecordingEvent::Kind::Transfer && !secretsKept_) {
    // Must come before the formatting below, as the text goes straight to the file. It covers both
    // directions, since `operation` is also set for the response phase.
    HideRecordSecrets(event.operation, event.data.data(), event.data.size());
  }
  // The count moves on only after a complete write, so the message about the size bound names the
  // last exchange that is in the file.
  if (WriteLine(FormatRecordingEvent(event))) exchanges_ = event.exchange;
}

std::string RecordingWriter::Problem() const {
  std::lock_guard lock(mutex_);
  return problem_;
}

}  // namespace velmora
