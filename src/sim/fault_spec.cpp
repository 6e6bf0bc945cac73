/*
 * Turns the text of a fault list into Fault records for the virtual camera. ParseFaultSpec splits
 * the text at commas, trims each piece and gives it to ParseItem, which cuts off the operation,
 * then the value, and looks up what is left in kKinds. That table decides whether a value or an
 * operation is allowed and how large the value may be. The first mistake ends the parse with a
 * message, and the caller's spec is replaced only when the whole text was good.
 */
#include "sim/fault_spec.h"

#include <array>
#include <charconv>
#include <optional>

namespace velmora {
namespace {

constexpr std::uint32_t kMaxCount = 1000000;

// takesValue makes the value mandatory: ParseItem refuses a missing value where it is true and a
// given one where it is false. takesOp merely permits the "@op:" suffix. maxValue is inclusive.
struct KindInfo {
  std::string_view name;
  Fault::Kind kind;
  bool takesValue;
  bool takesOp;
  std::uint32_t maxValue;
};

// The largest payload of a write: a block less its header.
constexpr std::uint32_t kLastPayloadByte = 8192 - 16 - 1;

// The names are repeated by hand in ParseItem's unknown-fault message and in FaultSpecHelp, so a
// new row needs both of those changed too.
constexpr std::array<KindInfo, 10> kKinds = {{
    {"busy", Fault::Kind::Busy, true, true, kMaxCount},
    {"repeat", Fault::Kind::Repeat, true, true, kMaxCount},
    {"illegal", Fault::Kind::Illegal, false, true, 0},
    {"timeout", Fault::Kind::Timeout, false, true, 0},
    {"status", Fault::Kind::Status, true, true, 0xFFFF},
    {"fail", Fault::Kind::Fail, false, true, 0},
    {"unplug", Fault::Kind::Unplug, true, false, kMaxCount},
    {"lasterror", Fault::Kind::LastError, true, false, 0xFF},
    {"descriptor", Fault::Kind::Descriptor, false, false, 0},
    {"alter", Fault::Kind::Alter, true, true, kLastPayloadByte},
}};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Decimal or 0x-hexadecimal, digits only, no sign, at most `max`.
std::optional<std::uint32_t> ParseNumber(std::string_view s, std::uint32_t max) {
  int base = 10;
  // A bare "0x" is only two characters long and stays decimal; from_chars then stops at the x and
  // the end check below refuses it.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
  // Parsing into 64 bits lets 4294967297 be compared with max as it is, instead of wrapping to 1.
  // Numbers too long even for 64 bits come back as an error in ec.
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  if (ec != std::errc() || end != s.data() + s.size() || value > max) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

bool ParseItem(std::string_view item, Fault& fault, std::string& error) {
  // Taken before item is shortened below, so that messages show the item as the user wrote it.
  const std::string quoted = "\"" + std::string(item) + "\"";
  std::string_view opText;
  bool hasOp = false;
  // The operation has to come off before the value: "repeat=3@op:7" becomes "repeat=3" and "7",
  // then "repeat" and "3". Split at "=" first, the value would be "3@op:7".
  if (const auto at = item.find('@'); at != std::string_view::npos) {
    opText = item.substr(at + 1);
    item = item.substr(0, at);
    hasOp = true;
    if (opText.substr(0, 3) != "op:") {
      error = "fault " + quoted + ": expected \"@op:N\" after the name";
      return false;
    }
    opText.remove_prefix(3);
  }
  std::string_view valueText;
  bool hasValue = false;
  if (const auto eq = item.find('='); eq != std::string_view::npos) {
    valueText = item.substr(eq + 1);
    item = item.substr(0, eq);
    hasValue = true;
  }
  const KindInfo* info = nullptr;
  for (const auto& k : kKinds) {
    if (k.name == item) info = &k;
  }
  if (info == nullptr) {
    error = "fault " + quoted + ": unknown fault \"" + std::string(item) +
            "\" (busy, repeat, illegal, timeout, status, fail, unplug, lasterror, descriptor, "
            "alter)";
    return false;
  }
  // Clears whatever the caller passed in, so an item without "@op:" keeps op 0, which stands for
  // every operation.
  fault = Fault{};
  fault.kind = info->kind;
  if (info->takesValue && !hasValue) {
    error = "fault " + quoted + ": \"" + std::string(info->name) + "\" needs \"=value\"";
    return false;
  }
  if (!info->takesValue && hasValue) {
    error = "fault " + quoted + ": \"" + std::string(info->name) + "\" takes no value";
    return false;
  }
  if (hasValue) {
    const auto value = ParseNumber(valueText, info->maxValue);
    if (!value) {
      error = "fault " + quoted + ": value must be a number from 0 to " +
              std::to_string(info->maxValue);
      return false;
    }
    fault.value = *value;
  }
  if (hasOp) {
    if (!info->takesOp) {
      error = "fault " + quoted + ": \"" + std::string(info->name) + "\" takes no \"@op:\"";
      return false;
    }
    const auto op = ParseNumber(opText, 8);
    // Zero is refused here because op 0 already means that no operation was named.
    if (!op || *op < 1) {
      error = "fault " + quoted + ": operation must be 1 to 8";
      return false;
    }
    fault.op = static_cast<std::uint16_t>(*op);
  }
  return true;
}

}  // namespace

bool ParseFaultSpec(std::string_view text, FaultSpec& spec, std::string& error) {
  FaultSpec parsed;
  // Blank text is a valid spec without faults, but an empty item within a list is a mistake. For
  // "busy=1," the second round starts at the end of the text, finds an empty item and fails.
  if (!Trim(text).empty()) {
    std::size_t start = 0;
    while (true) {
      const std::size_t comma = text.find(',', start);
      const std::string_view item =
          Trim(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
      if (item.empty()) {
        error = "empty fault in \"" + std::string(text) + "\"";
        return false;
      }
      Fault fault;
      if (!ParseItem(item, fault, error)) return false;
      parsed.faults.push_back(fault);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  // Reached only after every item has parsed, which keeps the caller's spec unchanged on failure.
  spec = std::move(parsed);
  return true;
}

std::string_view FaultSpecHelp() {
  return "Faults of the virtual camera: a comma-separated list of\n"
         "  name[=value][@op:N]    N = 1..8 limits the fault to that operation\n"
         "\n"
         "  busy=N       the next N transfers answer busy (retried by the transport)\n"
         "  repeat=N     the next N response phases ask for the exchange to be repeated\n"
         "  illegal      every command is refused as an illegal request\n"
         "  timeout      every transfer times out\n"
         "  status=W     the camera answers with status word W (0x0100 not supported,\n"
         "               0x0101 invalid parameter); a write is not stored\n"
         "  fail         every transfer fails with a medium error\n"
         "  unplug=N     the camera disappears after N transfers\n"
         "  lasterror=B  the camera reports last-error flag B (0..255)\n"
         "  descriptor   sense data in descriptor format instead of fixed format\n"
         "  alter=B      a write is accepted, but the camera keeps the record with its\n"
         "               byte B inverted (@op:6 Wi-Fi, @op:4 social media, @op:2\n"
         "               streaming; the Wi-Fi SSID starts at byte 5)\n"
         "\n"
         "Numbers are decimal or 0x-hexadecimal. Examples:\n"
         "  busy=19   repeat=3@op:7   status=0x0100@op:5,lasterror=1   timeout@op:6\n"
         "  alter=5@op:6\n";
}

}  // namespace velmora
