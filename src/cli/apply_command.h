// velmora-cli apply: one settings file written to many cameras at once.
//
// Every camera among the drives (real and virtual) is found, or only those
// named with --serial; each one is read first, gets the file's common
// settings and then its own section, and is written and read back on a
// thread of its own, so that a slow camera holds up no other. One line (or
// with --json one object) per camera says how it went.
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"

namespace velmora::cli {

// How one camera fared.
struct ApplyOutcome {
  enum class Result {
    Ok,
    NotFound,        // a --serial that no camera has
    Unavailable,     // looks like a camera but could not be used (in use, no access)
    ReadFailed,      // a record could not be read: nothing was written
    Refused,         // the transfer refused to start: nothing was written
    WriteFailed,     // a write failed
    ReadBackFailed,  // a record was written but could not be read back
    Differs,         // a record read back different from what was written
  };
  std::string serial;
  std::string drive;
  Result result = Result::Ok;
  std::string error;                   // one line; empty for Ok
  std::vector<std::string> differing;  // setting keys, for Differs
  std::vector<std::string> written;    // records written and read back as written
};

// "ok", "not found", "unavailable", "read failed", "refused", "write failed",
// "read-back failed", "differs".
std::string_view ApplyResultName(ApplyOutcome::Result result);

int RunApply(CommandContext& context);

}  // namespace velmora::cli
