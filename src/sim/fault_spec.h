// Faults the virtual camera can be told to show, given as a short text.
//
// Grammar (no spaces inside an item; spaces around items are ignored):
//
//   spec   := "" | item { "," item }
//   item   := name [ "=" number ] [ "@op:" op ]
//   number := decimal digits, or "0x" followed by hexadecimal digits
//   op     := 1 .. 8 (the operation whose exchanges are affected;
//             without it every exchange is)
//
//   busy=N       the next N transfers answer "busy" (sense 9/0x81/0x81)
//   repeat=N     the next N response phases answer "repeat the exchange"
//                (sense 9/0x81/0x83) and drop the pending command
//   illegal      every transfer answers ILLEGAL REQUEST (sense key 5)
//   timeout      every transfer times out
//   status=W     the response carries the status word W (0 .. 0xFFFF);
//                a write is then not stored
//   fail         every transfer answers MEDIUM ERROR (sense key 3)
//   unplug=N     after N transfers the camera is gone: opening it reports
//                "file not found" and transfers fail (no @op)
//   lasterror=B  the last-error query reports flag B (0 .. 255; no @op)
//   descriptor   sense data comes in descriptor format (0x72) instead of
//                fixed format (0x70) (no @op)
//   alter=B      a write is accepted but the camera keeps the record with
//                its byte B (0 .. 8175) inverted, as a faulty camera would;
//                with @op:2, @op:4 or @op:6 only that record's writes
//
// Counts N are 0 .. 1000000. Examples: "busy=19", "repeat=3@op:7",
// "status=0x0100@op:5,lasterror=1", "timeout@op:6", "unplug=4",
// "alter=5@op:6" (the first byte of the Wi-Fi record's SSID).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct Fault {
  enum class Kind {
    Busy,
    Repeat,
    Illegal,
    Timeout,
    Status,
    Fail,
    Unplug,
    LastError,
    Descriptor,
    Alter
  };
  Kind kind = Kind::Busy;
  std::uint32_t value = 0;  // count, status word, flag or byte offset, by kind
  std::uint16_t op = 0;     // 0: every operation
  bool operator==(const Fault&) const = default;
};

struct FaultSpec {
  std::vector<Fault> faults;
  bool empty() const { return faults.empty(); }
};

// Parses `text` into `spec`. On a mistake returns false, leaves `spec`
// unchanged and puts a one-line explanation naming the bad item in `error`.
bool ParseFaultSpec(std::string_view text, FaultSpec& spec, std::string& error);

// The grammar above as a help text for the command-line tool.
std::string_view FaultSpecHelp();

}  // namespace velmora
