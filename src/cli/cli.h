// velmora-cli: reads and writes the camera's settings from scripts.
//
// main() only hands its arguments to RunCli. Each command is one entry of
// Commands(); a new command is a new entry and its function.
#pragma once

#include <iosfwd>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "camera/camera_connection.h"
#include "camera/transfer_log.h"
#include "cli/device_selection.h"
#include "cli/options.h"

namespace velmora::cli {

// Exit status of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;   // bad command line or input file
inline constexpr int kExitCamera = 3;  // the camera refused or failed

class CommandContext {
 public:
  CommandContext(const CliOptions& options, std::ostream& out, std::ostream& err);
  ~CommandContext();

  const CliOptions& options;
  std::ostream& out;
  std::ostream& err;
  bool errIsTerminal = false;  // progress lines are wanted on `err`

  // Held while a line is written to `err` from a thread of their own.
  std::mutex& ErrLock() { return errLock_; }

  // The transfer log: on the error stream with --verbose, else null.
  TransferLog* Log() { return log_.get(); }

  // Resolves the drive and creates the connection on first use. Returns null
  // after printing why not; the command then ends with kExitUsage.
  CameraConnection* Connect();
  const DeviceSelection& Selection() const { return selection_; }

  // "velmora-cli: <message>" on the error stream.
  void Error(std::string_view message) const;

 private:
  std::mutex errLock_;
  std::unique_ptr<TransferLog> log_;
  DeviceSelection selection_;
  std::unique_ptr<CameraConnection> connection_;
};

struct Command {
  std::string_view name;
  std::string_view arguments;  // for the usage line, e.g. "FILE.json"
  std::string_view summary;
  std::size_t minArguments;
  std::size_t maxArguments;
  int (*run)(CommandContext& context);
};

std::span<const Command> Commands();

// Reads a settings file of at most 1 MiB into `text`; kExitOk, or
// kExitUsage after saying why not.
int ReadSettingsText(CommandContext& context, const std::string& file, std::string& text);

// One line on why a transfer that was not refused failed: the record and
// its code, or the settings that read back different.
std::string TransferFailureText(const TransferResult& result);

std::string UsageText();

// The --verbose transfer log: "velmora-cli: " and one entry per line.
// Entries of cameras served side by side come in on several threads: each
// line is written whole under `lock`, which guards the stream.
class StreamTransferLog : public TransferLog {
 public:
  StreamTransferLog(std::ostream& stream, std::mutex& lock) : stream_(stream), lock_(lock) {}
  void Write(const TransferLogEntry& entry) override;

 private:
  std::ostream& stream_;
  std::mutex& lock_;
};

// After a command: warns when a recording stopped early, and turns a replay
// that stopped, or left recorded exchanges unasked, into kExitUsage with a
// line saying why. Returns the exit status.
int FinishRecordingOrReplay(const CliOptions& options, int status, std::ostream& err);

// `errIsTerminal`: the error stream is a terminal, where a long command
// shows its progress.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool errIsTerminal = false);

}  // namespace velmora::cli
