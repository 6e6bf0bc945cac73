/*
 * Turns the arguments into an AppOptions in two stages: a loop that stores each option, then
 * checks that need the whole list, such as options that exclude each other. Help and version are
 * answered between the stages, so a malformed argument wins over them but a conflict between
 * options does not. The first error found ends the parsing. Fault lists are parsed here only to
 * find mistakes; CameraPortOptionsOf passes them on as text.
 */
#include "app/command_line.h"

#include <velmora/build_settings.h>

#include "sim/fault_spec.h"

namespace velmora {

// The arguments must come without the program name, because anything that is not an option or an
// option's value is refused.
AppOptions ParseCommandLine(const std::vector<std::string>& args) {
  AppOptions options;
  bool help = false;
  bool version = false;
  // Returns a copy of the options with the fields filled so far, so a caller must look at the
  // action before using the rest.
  auto fail = [&options](std::string message) {
    options.action = AppOptions::Action::Error;
    options.error = std::move(message);
    return options;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Only noted here: the loop goes on, so a bad argument after --help is still reported.
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--exit-when-ready") {
      options.exitWhenReady = true;
    } else if (arg == "--virtual-camera" || arg.rfind("--virtual-camera=", 0) == 0) {
      const bool named = arg != "--virtual-camera";
      std::string file = named ? arg.substr(std::string("--virtual-camera=").size()) : "";
      if (named && file.empty()) return fail("--virtual-camera= needs a file name after \"=\"");
      // Names are compared as text, so two spellings of one path count as different files. The
      // bare option given twice is caught too, as both store the same name.
      for (const std::string& given : options.virtualCameraFiles) {
        if (given == file)
          return fail(arg + " is given twice: each virtual camera needs a state file of its own");
      }
      options.virtualCameraFiles.push_back(std::move(file));
    } else if (arg == "--services") {
      if (i + 1 >= args.size() || args[i + 1].empty())
        return fail("--services needs the name of a services file");
      // The next argument is taken as it stands, even with a leading dash, and stepping over it
      // keeps the loop from reading it as an option. A repeated --services replaces the earlier
      // name.
      options.servicesFile = args[++i];
    } else if (arg.rfind("--services=", 0) == 0) {
      options.servicesFile = arg.substr(std::string("--services=").size());
      if (options.servicesFile.empty()) return fail("--services= needs a file name after \"=\"");
    } else if (arg == "--record" || arg == "--replay") {
      if (i + 1 >= args.size() || args[i + 1].empty())
        return fail(arg + " needs the name of a recording file");
      (arg == "--record" ? options.recordFile : options.replayFile) = args[++i];
    } else if (arg.rfind("--record=", 0) == 0 || arg.rfind("--replay=", 0) == 0) {
      // Splits at the first "=", so a file name may contain more of them: "--record=a=b" gives the
      // name "--record" and the file "a=b".
      const std::string name = arg.substr(0, arg.find('='));
      const std::string file = arg.substr(name.size() + 1);
      if (file.empty()) return fail(name + "= needs a file name after \"=\"");
      (name == "--record" ? options.recordFile : options.replayFile) = file;
    } else if (arg == "--record-secrets") {
      options.recordSecrets = true;
    } else if (arg == "--fault" || arg.rfind("--fault=", 0) == 0) {
      std::string spec;
      if (arg == "--fault") {
        if (i + 1 >= args.size()) return fail("--fault needs a list of faults, for example busy=3");
        spec = args[++i];
      } else {
        spec = arg.substr(std::string("--fault=").size());
      }
      // "N:SPEC" names one virtual camera; a fault's name never starts
      // with a digit.
      const std::size_t colon = spec.find(':');
      // Without a colon this is the whole text, which is why the test below checks for the colon
      // as well as for digits. "2:busy=3" gives the number "2" and is stored as index 1 with
      // "busy=3".
      const std::string number = spec.substr(0, colon);
      if (colon != std::string::npos && !number.empty() &&
          number.find_first_not_of("0123456789") == std::string::npos) {
        // More than four digits count as 0 and are refused, which keeps std::stoul from throwing
        // on a huge number. Refusing 0 also keeps n - 1 from wrapping round.
        const std::size_t n = number.size() > 4 ? 0 : std::stoul(number);
        if (n == 0) return fail("--fault " + spec + ": the camera number must be 1 or more");
        options.cameraFaultSpecs.emplace_back(n - 1, spec.substr(colon + 1));
      } else {
        // The flag tells an empty fault list from no --fault at all, so that the empty one is
        // still checked below. A later list without a number replaces this one, while numbered
        // lists add up.
        options.faultGiven = true;
        options.faultSpec = spec;
      }
    } else if (!arg.empty() && arg[0] == '-') {
      return fail("unknown option \"" + arg + "\"");
    } else {
      return fail("unexpected argument \"" + arg + "\"");
    }
  }
  // Help wins when both it and --version are given.
  if (help) {
    options.action = AppOptions::Action::Help;
    return options;
  }
  if (version) {
    options.action = AppOptions::Action::Version;
    return options;
  }
  if (!options.recordFile.empty() && !options.replayFile.empty())
    return fail("give either --record or --replay, not both");
  if (options.recordSecrets && options.recordFile.empty())
    return fail("--record-secrets applies to a recording: add --record FILE");
  if (!options.replayFile.empty() && !options.virtualCameraFiles.empty())
    return fail("--replay answers from the recording alone: leave out --virtual-camera");
  if ((options.faultGiven || !options.cameraFaultSpecs.empty()) &&
      options.virtualCameraFiles.empty())
    return fail("--fault applies to the virtual camera: add --virtual-camera");
  // Receives the parsed faults but is never read; only the verdict and the problem text matter
  // here.
  FaultSpec spec;
  std::string problem;
  if (options.faultGiven && !ParseFaultSpec(options.faultSpec, spec, problem))
    return fail("--fault: " + problem);
  for (const auto& [index, text] : options.cameraFaultSpecs) {
    const std::string item = "--fault " + std::to_string(index + 1) + ":" + text;
    // Checked after the loop because a camera may be named after its faults on the command line.
    // With one virtual camera, "--fault 2:busy=3" has index 1, which is not below the size 1, and
    // the message counts from 1 again.
    if (index >= options.virtualCameraFiles.size())
      return fail(item + ": there is no virtual camera " + std::to_string(index + 1));
    if (!ParseFaultSpec(text, spec, problem)) return fail(item + ": " + problem);
  }
  return options;
}

// The services file, the exit-when-ready choice and faultGiven are not carried over; a caller
// takes them from the AppOptions.
CameraPortOptions CameraPortOptionsOf(const AppOptions& options) {
  CameraPortOptions ports;
  ports.virtualCameraFiles = options.virtualCameraFiles;
  ports.faultSpec = options.faultSpec;
  ports.cameraFaultSpecs = options.cameraFaultSpecs;
  ports.recordFile = options.recordFile;
  ports.recordSecrets = options.recordSecrets;
  ports.replayFile = options.replayFile;
  return ports;
}

// Descriptions start after 27 columns, the width of the longest option with its margins; a new
// option should keep to that.
std::string UsageText(const std::string& programName) {
  std::string text =
      "Usage: " + programName +
      " [OPTIONS]\n"
      "Prepares a live-streaming camera connected by USB.\n"
      "\n"
      "Options:\n"
      "  --virtual-camera[=FILE]  attach the virtual camera as an extra drive; its\n"
      "                           records live in FILE (default: the virtual\n"
      "                           camera's state file under $XDG_STATE_HOME);\n"
      "                           give it again with another FILE for each\n"
      "                           further camera\n"
      "  --fault SPEC             faults for the virtual cameras to show, for\n"
      "                           example \"busy=3\" or \"lasterror=1\"; \"N:SPEC\"\n"
      "                           for the N-th virtual camera only\n"
      "  --services FILE          use the web services named in FILE (lines\n"
      "                           \"key = value\": host names, client id, a CA\n"
      "                           file to trust, connect-to mappings) instead of\n"
      "                           the built-in ones; scripts/demo-services\n"
      "                           writes one for local test services\n"
      "  --record FILE            write every exchange with the camera into FILE,\n"
      "                           a recording to attach to a bug report;\n"
      "                           passwords, tokens and keys are replaced by\n"
      "                           placeholders\n"
      "  --record-secrets         keep passwords, tokens and keys in the recording\n"
      "  --replay FILE            answer from the recording FILE instead of the\n"
      "                           cameras; a command that differs from the\n"
      "                           recorded one ends the program with status 2\n"
      "  --exit-when-ready        end as soon as the window is shown with the\n"
      "                           camera's settings read (for benchmarks)\n"
      "  -h, --help               show this help and exit\n"
      "  --version                show the version and exit\n"
      "\n";
  text += std::string(FaultSpecHelp());
  // Makes the text end in a newline whichever way the fault help ends, so it can be printed as it
  // is.
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text;
}

std::string VersionLine() { return "Velmora " + std::string(build::kVersionText) + "\n"; }

}  // namespace velmora
