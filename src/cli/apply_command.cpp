/*
 * Writes one settings file to many cameras and reports how each one fared. RunApply checks the
 * options and the file, sorts the connected drives into targets and outcomes that are already
 * settled, then gives each target a thread that runs Provision. A worker fills only its own slot
 * in a vector of outcomes, which RunApply reads after the join; the progress counter is shared and
 * sits behind the error lock. The outcomes end up as text lines or as one JSON array, and a single
 * one other than Ok makes the exit status kExitCamera.
 */
#include "cli/apply_command.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <ostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "cli/find_camera.h"
#include "cli/settings_json.h"
#include "core/text.h"

namespace velmora::cli {
namespace {

using Json = nlohmann::ordered_json;

// Texts from a device or a file end up on a terminal: control characters
// are shown as '?' so that they cannot send escape sequences.
std::string Printable(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
    // compare below 0x20 and be replaced.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  return out;
}

// A camera to be written: its drive, its serial number and its edits.
struct Target {
  std::string drive;
  std::string serial;
  const SettingsEdit* own = nullptr;  // its section of the file, if any
};

// Reads, edits, writes and reads back one camera. Runs on a thread of its
// own: it touches nothing but its own connection and outcome.
void Provision(PassThrough& port, CameraDiscovery& discovery, TransferLog* log,
               const SettingsEdit& common, const Target& target, ApplyOutcome& outcome) {
  CameraConnection camera(port);
  camera.SetTransferLog(log);
  camera.SetDrive(target.drive);
  // The serial number stands for the camera that was read: another camera
  // at the same drive by the time of the first write gets nothing.
  const std::u16string serial = Utf8ToWide(target.serial);
  camera.SetIdentityCheck(
      [&discovery, &target, serial] { return discovery.SerialOf(target.drive) == serial; });

  const ReadAllResult read = camera.ReadAll();
  // The details are references into read, which therefore has to outlive this table. The loop
  // stops at the first failure, so if Wi-Fi and streaming both failed only Wi-Fi is named.
  const struct {
    RecordKind kind;
    ResultCode code;
    const ResultDetail& detail;
  } reads[] = {{RecordKind::WifiApInfo, read.wifi, read.wifiDetail},
               {RecordKind::SnsInfo, read.sns, read.snsDetail},
               {RecordKind::UstreamData, read.ustream, read.ustreamDetail}};
  for (const auto& r : reads) {
    if (r.code != rc::kSuccess) {
      outcome.result = ApplyOutcome::Result::ReadFailed;
      outcome.error = "cannot read the " + std::string(RecordName(r.kind)) +
                      " record: " + DescribeResult(r.code, r.detail) + "; nothing was written";
      return;
    }
  }
  ApplySettingsEdit(common, camera.Settings());
  if (target.own != nullptr) ApplySettingsEdit(*target.own, camera.Settings());

  const TransferResult result = camera.TransferAll();
  // Has to match the order in which TransferAll writes, because only a count comes back: written =
  // 2 lists Wi-Fi and social media. The count may not exceed the three entries. The list is filled
  // before the success check so that failed transfers also show what was finished.
  constexpr std::array<RecordKind, 3> kOrder{RecordKind::WifiApInfo, RecordKind::SnsInfo,
                                             RecordKind::UstreamData};
  for (int i = 0; i < result.written; ++i) {
    outcome.written.emplace_back(RecordName(kOrder[static_cast<std::size_t>(i)]));
  }
  if (result.Completed()) return;
  switch (result.refusal) {
    case TransferRefusal::None:
      break;
    case TransferRefusal::NotRead:
      outcome.result = ApplyOutcome::Result::Refused;
      outcome.error = "a record was not read from this camera; nothing was written";
      return;
    case TransferRefusal::DoesNotFit:
      outcome.result = ApplyOutcome::Result::Refused;
      outcome.error = "a text is longer than the camera's record holds; nothing was written";
      return;
    case TransferRefusal::CameraChanged:
      outcome.result = ApplyOutcome::Result::Refused;
      outcome.error = "the drive holds another camera now; nothing was written";
      return;
  }
  // Reached when the transfer was not refused but did not complete. A difference outranks a failed
  // read-back, and what is left counts as a failed write.
  outcome.result = !result.differing.empty() ? ApplyOutcome::Result::Differs
                   : result.readBackFailed   ? ApplyOutcome::Result::ReadBackFailed
                                             : ApplyOutcome::Result::WriteFailed;
  for (RecordField field : result.differing) outcome.differing.emplace_back(RecordFieldKey(field));
  outcome.error = TransferFailureText(result);
}

// A camera that was not found has no drive and reads like "VC0000012345  (none)  not found: no
// camera with this serial number is connected".
std::string OutcomeLine(const ApplyOutcome& o) {
  std::string line = Printable(o.serial.empty() ? "(no serial)" : o.serial) + "  " +
                     Printable(o.drive.empty() ? "(none)" : o.drive) + "  " +
                     std::string(ApplyResultName(o.result));
  if (!o.error.empty()) line += ": " + Printable(o.error);
  return line;
}

// Texts go in unfiltered, unlike in OutcomeLine, since the JSON writer escapes control characters
// below 0x20 itself. The keys keep this order because Json is the ordered variant.
Json OutcomeJson(const ApplyOutcome& o) {
  Json item = Json::object();
  item["serial"] = o.serial;
  item["drive"] = o.drive;
  item["result"] = std::string(ApplyResultName(o.result));
  item["differing"] = o.differing;
  item["written"] = o.written;
  item["error"] = o.error;
  return item;
}

}  // namespace

std::string_view ApplyResultName(ApplyOutcome::Result result) {
  switch (result) {
    case ApplyOutcome::Result::Ok:
      return "ok";
    case ApplyOutcome::Result::NotFound:
      return "not found";
    case ApplyOutcome::Result::Unavailable:
      return "unavailable";
    case ApplyOutcome::Result::ReadFailed:
      return "read failed";
    case ApplyOutcome::Result::Refused:
      return "refused";
    case ApplyOutcome::Result::WriteFailed:
      return "write failed";
    case ApplyOutcome::Result::ReadBackFailed:
      return "read-back failed";
    case ApplyOutcome::Result::Differs:
      return "differs";
  }
  return {};
}

int RunApply(CommandContext& context) {
  const CliOptions& options = context.options;
  // True in both wrong cases: --all with serials gives true == true, neither gives false == false.
  if (options.all == !options.serials.empty()) {
    context.Error(options.all ? "give either --all or --serial, not both"
                              : "apply needs --all (every camera) or --serial S (repeated)");
    return kExitUsage;
  }
  if (options.device) {
    context.Error("apply finds the cameras itself: choose them with --serial instead of --device");
    return kExitUsage;
  }

  // The whole file is checked before any camera is touched.
  const std::string& file = options.arguments.at(0);
  std::string text;
  if (const int status = ReadSettingsText(context, file, text); status != kExitOk) return status;
  ProvisioningFile settings;
  std::string error;
  if (!ParseProvisioningFile(text, settings, error)) {
    context.Error(file + ": " + error + "; nothing was written");
    return kExitUsage;
  }

  CameraPortOptions portOptions;
  if (!PortOptionsFrom(options, portOptions, error)) {
    context.Error(error);
    return kExitUsage;
  }
  CameraPorts ports = MakeCameraPorts(portOptions);
  CliDiscovery finder(ports, context.Log());

  // Every drive is examined in turn (one short query each); cameras that
  // cannot be used are reported with the others.
  std::vector<Target> targets;
  std::vector<ApplyOutcome> outcomes;
  for (const DriveInfo& drive : ports.catalog->ListRemovableDrives()) {
    const DriveReport report = finder.Discovery().ExamineDrive(drive);
    const std::string serial = WideToUtf8(report.serial);
    const bool chosen = options.all || std::find(options.serials.begin(), options.serials.end(),
                                                 serial) != options.serials.end();
    if (!chosen) continue;
    switch (report.verdict) {
      case DriveVerdict::Accepted:
        targets.push_back(Target{drive.node, serial, nullptr});
        break;
      case DriveVerdict::NoPermission:
      case DriveVerdict::OpenFailed:
      case DriveVerdict::InUse:
      case DriveVerdict::CommandListRefused: {
        // Kept as an outcome instead of being skipped, so that the camera shows in the report and
        // the exit status tells of it.
        ApplyOutcome o;
        o.serial = serial;
        o.drive = drive.node;
        o.result = ApplyOutcome::Result::Unavailable;
        o.error = DescribeVerdict(report) + "; nothing was written";
        outcomes.push_back(std::move(o));
        break;
      }
      // A serial number asked for on such a drive ends up as NotFound below.
      default:
        break;  // not a camera
    }
  }
  // A missing serial number given twice is reported once: the second pass finds the outcome added
  // by the first.
  for (const std::string& serial : options.serials) {
    const auto sameSerial = [&serial](const auto& x) { return x.serial == serial; };
    if (std::none_of(targets.begin(), targets.end(), sameSerial) &&
        std::none_of(outcomes.begin(), outcomes.end(), sameSerial)) {
      ApplyOutcome o;
      o.serial = serial;
      o.result = ApplyOutcome::Result::NotFound;
      o.error = "no camera with this serial number is connected";
      outcomes.push_back(std::move(o));
    }
  }
  // Can only happen with --all, since the loop above leaves a target or an outcome for each serial
  // number given.
  if (targets.empty() && outcomes.empty()) {
    context.Error(
        "no camera found: connect the cameras, switch them on and try again ('velmora-cli list' "
        "shows every removable USB drive and why it is not taken), or use --virtual-camera");
    return kExitCamera;
  }
  for (Target& target : targets) {
    if (auto it = settings.perCamera.find(target.serial); it != settings.perCamera.end())
      target.own = &it->second;
  }
  // Only a note, without effect on the exit status. Sections of unavailable cameras are named too,
  // because only targets are searched.
  for (const auto& section : settings.perCamera) {
    const std::string& serial = section.first;
    const auto sameSerial = [&serial](const Target& t) { return t.serial == serial; };
    if (std::none_of(targets.begin(), targets.end(), sameSerial)) {
      context.Error("note: cameras." + Printable(serial) +
                    " names no camera being written; its settings were not used");
    }
  }

  // Side by side: each camera on its own thread, each exchange under that
  // camera's own lock. A finished camera is shown at once on a terminal.
  std::vector<ApplyOutcome> written(targets.size());
  std::size_t finished = 0;
  const std::size_t total = targets.size();
  {
    std::vector<std::thread> workers;
    workers.reserve(targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
      written[i].serial = targets[i].serial;
      written[i].drive = targets[i].drive;
      // i is copied because the loop moves on while the thread runs; the rest may be captured by
      // reference because the join comes before any of it ends.
      workers.emplace_back([&, i] {
        Provision(*ports.passThrough, finder.Discovery(), context.Log(), settings.common,
                  targets[i], written[i]);
        if (!context.errIsTerminal) return;
        const std::string line = OutcomeLine(written[i]);
        // Counting and printing under one lock keeps the numbers rising: three cameras give [1/3],
        // [2/3], [3/3] in the order they finish.
        std::lock_guard<std::mutex> guard(context.ErrLock());
        ++finished;
        context.err << "velmora-cli: [" << finished << "/" << total << "] " << line << "\n";
        context.err.flush();
      });
    }
    // A thread still joinable when destroyed ends the program, and the slots are complete only
    // after this.
    for (std::thread& worker : workers) worker.join();
  }
  // Written cameras come first, in drive order, then the unavailable ones, then the serial numbers
  // not found.
  outcomes.insert(outcomes.begin(), written.begin(), written.end());

  bool allOk = true;
  Json report = Json::array();
  for (const ApplyOutcome& o : outcomes) {
    allOk = allOk && o.result == ApplyOutcome::Result::Ok;
    if (options.json) {
      report.push_back(OutcomeJson(o));
    } else {
      context.out << OutcomeLine(o) << "\n";
    }
  }
  if (options.json) {
    // With replace, bytes that are not valid UTF-8 become U+FFFD; by default dump would throw and
    // the report would be lost.
    context.out << report.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
  }
  return allOk ? kExitOk : kExitCamera;
}

}  // namespace velmora::cli
