/*
 * Runs one command of velmora-cli from the argument list to the exit status. RunCli parses the
 * options, finds the command in the table, checks its argument count and runs it with a
 * CommandContext, which holds the output streams, the optional log and a camera connection made on
 * first use. Once the context is gone, FinishRecordingOrReplay may overrule the command's status.
 * Errors, warnings and log lines go to err with the program's name in front, which keeps them
 * apart from the results on out.
 */
#include "cli/cli.h"

#include <ostream>

#include "ports/recording_ports.h"
#include "sim/fault_spec.h"
#include "sim/virtual_camera.h"

namespace velmora::cli {

CommandContext::CommandContext(const CliOptions& opts, std::ostream& o, std::ostream& e)
    : options(opts), out(o), err(e) {
  // log_ stays empty without --verbose. With it the log keeps using err and errLock_, so both have
  // to outlive it.
  if (options.verbose) log_ = std::make_unique<StreamTransferLog>(err, errLock_);
}

// The text is built before the lock is taken, so other threads wait only for the output itself.
// The whole line goes out under one lock, which keeps the entries of cameras written side by side
// from mixing, and the flush shows each entry as it happens.
void StreamTransferLog::Write(const TransferLogEntry& entry) {
  const std::string line = FormatTransferLogEntry(entry);
  std::lock_guard<std::mutex> guard(lock_);
  stream_ << "velmora-cli: " << line << "\n";
  stream_.flush();
}

CommandContext::~CommandContext() = default;

// Takes no lock, so it belongs where no other thread writes to err; RunApply calls it only before
// its workers start.
void CommandContext::Error(std::string_view message) const {
  err << "velmora-cli: " << message << "\n";
}

// The first successful call finds the drive and builds the connection; later calls return the same
// one. On failure the reason has already been printed and connection_ stays empty, so another call
// would search again. The context owns the connection, and callers must not delete it.
CameraConnection* CommandContext::Connect() {
  if (connection_) return connection_.get();
  std::string error;
  if (!ResolveDrive(options, selection_, error, Log())) {
    Error(error);
    return nullptr;
  }
  // The connection uses the port held by selection_, so selection_ has to outlive it.
  connection_ = std::make_unique<CameraConnection>(*selection_.ports.passThrough);
  connection_->SetTransferLog(Log());
  connection_->SetDrive(selection_.drive);
  return connection_.get();
}

// The text is put together at run time because it takes in the default state path, the command
// table and the fault help; a new entry in Commands() shows up by itself.
std::string UsageText() {
  std::string defaultState = VirtualCamera::DefaultStatePath();
  if (defaultState.empty()) defaultState = "none: " + std::string(kHomeVariable) + " is not set";
  std::string text =
      "Usage: velmora-cli [--device NODE | --virtual-camera[=FILE]... [--fault [N:]SPEC]...]\n"
      "                   [--record FILE [--record-secrets] | --replay FILE]\n"
      "                   [--show-secrets] [--verbose] COMMAND [ARGUMENTS]\n"
      "       velmora-cli [OPTIONS] write [FILE.json] --wifi-from-saved SSID\n"
      "       velmora-cli [--virtual-camera[=FILE]...] apply FILE.json\n"
      "                   (--all | --serial S...) [--json]\n"
      "\n"
      "Reads and writes the Wi-Fi, social-media and streaming settings of a\n"
      "live-streaming camera connected over USB. Without --device or\n"
      "--virtual-camera the camera is found among the removable USB drives.\n"
      "'apply' writes one settings file to many cameras at once.\n"
      "\n"
      "Commands:\n";
  for (const Command& c : Commands()) {
    std::string head = "  " + std::string(c.name);
    if (!c.arguments.empty()) head += " " + std::string(c.arguments);
    // Pads to 22 columns but leaves at least two spaces: a head of 6 characters grows to 22, one
    // of 30 to 32, so a long head pushes its summary to the right instead of running into it.
    head.resize(std::max<std::size_t>(head.size() + 2, 22), ' ');
    text += head + std::string(c.summary) + "\n";
  }
  text +=
      "\n"
      "Options:\n"
      "  --device NODE          the camera's whole-disk device node, e.g. " +
      std::string(kDriveExample) +
      "\n"
      "  --virtual-camera[=FILE]\n"
      "                         use the virtual camera kept in FILE\n"
      "                         (default: " +
      defaultState +
      ");\n"
      "                         once more for each further virtual camera\n"
      "  --fault SPEC           make the virtual cameras misbehave (see below);\n"
      "                         N:SPEC for the N-th --virtual-camera only\n"
      "  --all                  apply: write every camera found\n"
      "  --serial S             apply: write the camera with USB serial number S\n"
      "                         (give it once per camera)\n"
      "  --json                 apply: report as JSON, one object per camera\n"
      "  --record FILE          write every exchange with the camera into FILE (a\n"
      "                         recording to attach to a bug report); passwords,\n"
      "                         tokens and keys are replaced by placeholders\n"
      "  --record-secrets       keep passwords, tokens and keys in the recording\n"
      "  --replay FILE          answer from the recording FILE instead of a camera;\n"
      "                         a command that differs from the recorded one stops\n"
      "                         the replay with exit status 2\n"
      "  --wifi-from-saved SSID write: take the SSID, security method and password\n"
      "                         of this computer's saved network SSID (from\n"
      "                         NetworkManager, as the system allows); the password\n"
      "                         is never printed\n"
      "  --show-secrets         print passwords, tokens and keys instead of \"***\"\n"
      "  -v, --verbose          log every exchange with the camera on stderr (lengths,\n"
      "                         status words, sense codes, waits and results; never\n"
      "                         the contents of a record)\n"
      "  -h, --help             show this help\n"
      "\n"
      "Settings file (as 'read' prints it):\n"
      "  wifi:        ssid, security (\"None\", \"WEP\", \"WPA\"), password, keyIsHex\n"
      "  socialMedia: message, twitterOn, twitterToken, twitterTokenSecret,\n"
      "               facebookOn, facebookToken\n"
      "  streaming:   accessToken, macKey, tokenCreatedAt, channelId, channelUrl,\n"
      "               videoSize (0 320x176, 1 640x360, 2 864x480, 3 1280x720),\n"
      "               recordOn, title, description, extraText\n"
      "  cameras:     per-camera groups keyed by USB serial number; apply only.\n"
      "  'write' first reads the camera: settings left out of the file keep the\n"
      "  camera's values, and a secret given as \"***\" keeps its current value.\n"
      "  keyIsHex follows from the security method and the password. Limits:\n"
      "  SSID 32 characters, password 64, message, title and description 100;\n"
      "  every text must also fit its field in the camera's record.\n"
      "  The records are written in the order Wi-Fi, social media, streaming,\n"
      "  each read back and compared with what was sent; the first failure or\n"
      "  difference stops the transfer.\n"
      "\n"
      "'apply' reads every chosen camera first (a camera whose read fails is\n"
      "reported and left alone), applies the file's groups and then the camera's\n"
      "own section, e.g. {\"wifi\": {\"ssid\": \"Studio\"}, \"cameras\":\n"
      "{\"VC0000012345\": {\"streaming\": {\"title\": \"Stage left\"}}}}, and\n"
      "writes the cameras side by side. It prints one line per camera: serial\n"
      "number, drive, result (ok, not found, unavailable, read failed, refused,\n"
      "write failed, read-back failed, differs) and why, naming the settings\n"
      "that read back different. On a terminal each camera's line also comes\n"
      "on stderr as soon as it is done.\n"
      "\n"
      "'networks' prints one \"SECURITY<TAB>SSID\" line per network; it needs\n"
      "NetworkManager and a Wi-Fi device, but no camera. A network this computer\n"
      "has saved gets a third field, \"saved\" or \"saved, not in range\"; saved\n"
      "networks are listed even when no scan is possible.\n"
      "\n"
      "'write --wifi-from-saved SSID' asks NetworkManager for the saved\n"
      "network's password (the system's policy may ask for consent first) and\n"
      "refuses one the camera cannot take: 802.1X, WPA3 only, a WEP key of\n"
      "another length than 5 or 13 characters or 10 or 26 hexadecimal digits, or\n"
      "a password that is kept by the user's keyring or asked for every time.\n"
      "\n"
      "Exit status: 0 success, 2 usage or input error (also a recording that cannot be\n"
      "read or a replay that differs, a saved network that cannot be used), 3 the\n"
      "camera refused or failed (apply: any camera), 4 no Wi-Fi scan possible, or\n"
      "the saved networks cannot be reached or the system refused the password.\n"
      "\n";
  text += std::string(FaultSpecHelp());
  // Makes the output end with a line end whatever the fault help ends with.
  if (text.back() != '\n') text += "\n";
  return text;
}

// Has to run after the command, when its exchanges are over. A recording problem is only a warning
// and leaves the status alone, while a replay problem replaces it with kExitUsage, even after a
// success.
int FinishRecordingOrReplay(const CliOptions& options, int status, std::ostream& err) {
  if (options.record) {
    const std::string problem = RecordingProblem(*options.record);
    if (!problem.empty()) err << "velmora-cli: warning: " << problem << "\n";
  }
  if (!options.replay) return status;
  // A replay that stopped or left exchanges over did not show the recorded
  // session, whatever the command made of it.
  std::string problem = ReplayProblem(*options.replay);
  if (!problem.empty()) {
    err << "velmora-cli: replay stopped: " << problem << "\n";
    return kExitUsage;
  }
  problem = ReplayLeftover(*options.replay);
  // A command that ended with kExitUsage keeps that status, and exchanges left over are not
  // mentioned. After kExitOk or kExitCamera a leftover turns the status into kExitUsage.
  if (!problem.empty() && status != kExitUsage) {
    err << "velmora-cli: replay incomplete: " << problem << "\n";
    return kExitUsage;
  }
  return status;
}

// The usage mistakes caught here return before a CommandContext exists, so no drive is searched
// for and no recording is checked.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool errIsTerminal) {
  CliOptions options;
  std::string error;
  if (!ParseCommandLine(args, options, error)) {
    err << "velmora-cli: " << error << "\nTry 'velmora-cli --help'.\n";
    return kExitUsage;
  }
  // Comes before the check for a command, so that --help alone is not an error.
  if (options.help) {
    out << UsageText();
    return kExitOk;
  }
  if (options.command.empty()) {
    err << "velmora-cli: no command given\nTry 'velmora-cli --help'.\n";
    return kExitUsage;
  }
  for (const Command& command : Commands()) {
    if (command.name != options.command) continue;
    const std::size_t n = options.arguments.size();
    // The limits come from the table, so a command can index up to its minimum without counting
    // again.
    if (n < command.minArguments || n > command.maxArguments) {
      err << "velmora-cli: usage: velmora-cli [OPTIONS] " << command.name
          << (command.arguments.empty() ? "" : " ") << command.arguments << "\n";
      return kExitUsage;
    }
    // Said before the command runs, so the warning stands even if the command fails. The record
    // option is dereferenced, so --record-secrets has to come with --record.
    if (options.recordSecrets) {
      err << "velmora-cli: warning: " << *options.record
          << " keeps the camera's passwords, tokens and keys; share it only with someone you "
             "would give them to\n";
    }
    int status = kExitOk;
    {
      // The inner block ends the context, and with it the connection, before the recording or
      // replay is judged.
      CommandContext context(options, out, err);
      context.errIsTerminal = errIsTerminal;
      status = command.run(context);
    }
    return FinishRecordingOrReplay(options, status, err);
  }
  // Reached only when no name matched, because the matching pass returns on every path.
  err << "velmora-cli: unknown command \"" << options.command << "\"\nTry 'velmora-cli --help'.\n";
  return kExitUsage;
}

}  // namespace velmora::cli
