#include "cli/options.h"

namespace velmora::cli {
namespace {

// "--name=value" or "--name value"; true when `arg` is the option `name`.
bool TakeValue(const std::string& name, const std::vector<std::string>& args, std::size_t& i,
               std::optional<std::string>& out, bool& matched, std::string& error) {
  const std::string& arg = args[i];
  if (arg == name) {
    matched = true;
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    out = args[++i];
  } else if (arg.rfind(name + "=", 0) == 0) {
    matched = true;
    out = arg.substr(name.size() + 1);
  } else {
    return true;
  }
  if (out->empty()) {
    error = name + " needs a value";
    return false;
  }
  return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CliOptions& options,
                      std::string& error) {
  options = CliOptions{};
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (!isOption) {
      if (options.command.empty()) {
        options.command = arg;
      } else {
        options.arguments.push_back(arg);
      }
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    if (arg == "--verbose" || arg == "-v") {
      options.verbose = true;
      continue;
    }
    if (arg == "--record-secrets") {
      options.recordSecrets = true;
      continue;
    }
    if (arg == "--show-secrets") {
      options.showSecrets = true;
      continue;
    }
    if (arg == "--virtual-camera") {
      options.virtualCamera = std::string();
      continue;
    }
    if (arg.rfind("--virtual-camera=", 0) == 0) {
      options.virtualCamera = arg.substr(17);
      if (options.virtualCamera->empty()) {
        error = "--virtual-camera= needs a file name";
        return false;
      }
      continue;
    }
    bool matched = false;
    if (!TakeValue("--device", args, i, options.device, matched, error)) return false;
    if (matched) continue;
    if (!TakeValue("--fault", args, i, options.faults, matched, error)) return false;
    if (matched) continue;
    if (!TakeValue("--record", args, i, options.record, matched, error)) return false;
    if (matched) continue;
    if (!TakeValue("--replay", args, i, options.replay, matched, error)) return false;
    if (matched) continue;
    error = "unknown option " + arg;
    return false;
  }
  if (options.device && options.virtualCamera) {
    error = "give either --device or --virtual-camera, not both";
    return false;
  }
  if (options.faults && !options.virtualCamera) {
    error = "--fault works only with --virtual-camera";
    return false;
  }
  if (options.record && options.replay) {
    error = "give either --record or --replay, not both";
    return false;
  }
  if (options.recordSecrets && !options.record) {
    error = "--record-secrets works only with --record";
    return false;
  }
  if (options.replay && (options.device || options.virtualCamera)) {
    error = "--replay answers from the recording alone: leave out --device and --virtual-camera";
    return false;
  }
  return true;
}

}  // namespace velmora::cli
