/*
 * Turns the words of a command line into a CliOptions in one pass from left to right, then refuses
 * combinations that contradict each other. Plain flags are matched in the loop itself, while
 * options with a value go through TakeValue, which moves the loop's index when the value is a word
 * of its own. The combination checks wait until after the loop because options may stand in any
 * order. The first mistake ends the parsing, and the options may then be partly filled.
 */
#include "cli/options.h"

namespace velmora::cli {
namespace {

// "--name=value" or "--name value"; true when `arg` is the option `name`.
bool TakeValue(const std::string& name, const std::vector<std::string>& args, std::size_t& i,
               std::optional<std::string>& out, bool& matched, std::string& error) {
  const std::string& arg = args[i];
  if (arg == name) {
    matched = true;
    // The next word is taken whatever it looks like, so a value may itself start with a dash.
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    // Stepping the caller's index past the value keeps the loop from reading it again as a command
    // or an option.
    out = args[++i];
  } else if (arg.rfind(name + "=", 0) == 0) {
    // The prefix tested includes the equals sign, so "--record-secrets" is not mistaken for
    // "--record".
    matched = true;
    out = arg.substr(name.size() + 1);
  } else {
    // True with `matched` still false means some other option: the caller tries the next name.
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
    // A lone "-" has size 1 and so counts as a word, not an option.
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
    if (arg == "--virtual-camera" || arg.rfind("--virtual-camera=", 0) == 0) {
      // The bare option has 16 characters, so in "--virtual-camera=a" the file starts at index 17.
      // The next word is never taken as the file: in "--virtual-camera write", "write" is the
      // command.
      std::string file = arg.size() > 16 ? arg.substr(17) : std::string();
      if (arg.size() > 16 && file.empty()) {
        error = "--virtual-camera= needs a file name";
        return false;
      }
      // Names are compared as written, and two bare options clash as well, since both stand for
      // "".
      for (const std::string& given : options.virtualCameras) {
        if (given == file) {
          error = "--virtual-camera" + (file.empty() ? std::string() : "=" + file) +
                  " is given twice: each virtual camera needs a state file of its own";
          return false;
        }
      }
      options.virtualCameras.push_back(std::move(file));
      continue;
    }
    if (arg == "--all") {
      options.all = true;
      continue;
    }
    if (arg == "--json") {
      options.json = true;
      continue;
    }
    bool matched = false;
    if (!TakeValue("--device", args, i, options.device, matched, error)) return false;
    if (matched) continue;
    if (!TakeValue("--record", args, i, options.record, matched, error)) return false;
    if (matched) continue;
    if (!TakeValue("--replay", args, i, options.replay, matched, error)) return false;
    if (matched) continue;
    if (!TakeValue("--wifi-from-saved", args, i, options.wifiFromSaved, matched, error)) {
      return false;
    }
    if (matched) continue;
    std::optional<std::string> value;
    if (!TakeValue("--serial", args, i, value, matched, error)) return false;
    if (matched) {
      options.serials.push_back(*value);
      continue;
    }
    if (!TakeValue("--fault", args, i, value, matched, error)) return false;
    if (matched) {
      // "N:SPEC" names one virtual camera; a fault's name never starts
      // with a digit.
      const std::size_t colon = value->find(':');
      const std::string number = value->substr(0, colon);
      if (colon != std::string::npos && !number.empty() &&
          number.find_first_not_of("0123456789") == std::string::npos) {
        // At most four digits reach stoul, so it cannot overflow; a longer number becomes 0 and is
        // refused like a real 0.
        const std::size_t n = number.size() > 4 ? 0 : std::stoul(number);
        if (n == 0) {
          error = "--fault " + *value + ": the camera number must be 1 or more";
          return false;
        }
        // "2:SPEC" is stored as (1, "SPEC"), an index into virtualCameras. Entries add up, while a
        // --fault without a number replaces the one before it.
        options.cameraFaults.emplace_back(n - 1, value->substr(colon + 1));
      } else {
        options.faults = value;
      }
      continue;
    }
    error = "unknown option " + arg;
    return false;
  }
  if (options.device && !options.virtualCameras.empty()) {
    error = "give either --device or --virtual-camera, not both";
    return false;
  }
  if ((options.faults || !options.cameraFaults.empty()) && options.virtualCameras.empty()) {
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
  if (options.replay && (options.device || !options.virtualCameras.empty())) {
    error = "--replay answers from the recording alone: leave out --device and --virtual-camera";
    return false;
  }
  // The index can be checked only now that the cameras are counted: with two given, "3:SPEC" has
  // index 2 and is refused.
  for (const auto& [index, spec] : options.cameraFaults) {
    if (index >= options.virtualCameras.size()) {
      error = "--fault " + std::to_string(index + 1) + ":" + spec +
              ": there is no virtual camera " + std::to_string(index + 1) + " (" +
              std::to_string(options.virtualCameras.size()) + " given)";
      return false;
    }
  }
  if (options.wifiFromSaved && options.command != "write") {
    error = "--wifi-from-saved works only with the write command";
    return false;
  }
  if (options.command != "apply" && (options.all || !options.serials.empty() || options.json)) {
    // When several of these were given, only the first in this order is named.
    error = std::string(options.all                ? "--all"
                        : !options.serials.empty() ? "--serial"
                                                   : "--json") +
            " works only with the apply command";
    return false;
  }
  return true;
}

}  // namespace velmora::cli
