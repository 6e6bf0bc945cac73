// Command line of velmora-cli.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::cli {

struct CliOptions {
  std::optional<std::string> device;  // --device NODE
  // --virtual-camera[=FILE], once per virtual camera; "" means the default file
  std::vector<std::string> virtualCameras;
  std::optional<std::string> faults;  // --fault SPEC: every virtual camera
  // --fault N:SPEC: the N-th virtual camera only (N from 1), as (N - 1, SPEC)
  std::vector<std::pair<std::size_t, std::string>> cameraFaults;
  std::optional<std::string> record;  // --record FILE
  bool recordSecrets = false;         // --record-secrets
  std::optional<std::string> replay;  // --replay FILE
  bool all = false;                   // --all (apply)
  std::vector<std::string> serials;   // --serial S, repeated (apply)
  bool json = false;                  // --json (apply)
  // --wifi-from-saved SSID (write): the saved network of this computer
  std::optional<std::string> wifiFromSaved;
  bool showSecrets = false;            // --show-secrets
  bool verbose = false;                // --verbose, -v: the transfer log on stderr
  bool help = false;                   // --help, -h
  std::string command;                 // first word that is not an option
  std::vector<std::string> arguments;  // the words after it
};

// Parses argv[1..]. Options may stand before or after the command; "--" ends
// the options. On a mistake returns false with a one-line `error`.
bool ParseCommandLine(const std::vector<std::string>& args, CliOptions& options,
                      std::string& error);

}  // namespace velmora::cli
