// Command line of velmora-cli.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora::cli {

struct CliOptions {
  std::optional<std::string> device;         // --device NODE
  std::optional<std::string> virtualCamera;  // --virtual-camera[=FILE]; "" means the default file
  std::optional<std::string> faults;         // --fault SPEC
  std::optional<std::string> record;         // --record FILE
  bool recordSecrets = false;                // --record-secrets
  std::optional<std::string> replay;         // --replay FILE
  bool showSecrets = false;                  // --show-secrets
  bool verbose = false;                      // --verbose, -v: the transfer log on stderr
  bool help = false;                         // --help, -h
  std::string command;                       // first word that is not an option
  std::vector<std::string> arguments;        // the words after it
};

// Parses argv[1..]. Options may stand before or after the command; "--" ends
// the options. On a mistake returns false with a one-line `error`.
bool ParseCommandLine(const std::vector<std::string>& args, CliOptions& options,
                      std::string& error);

}  // namespace velmora::cli
