// The commands of velmora-cli.
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "cli/apply_command.h"
#include "cli/cli.h"
#include "cli/list_command.h"
#include "cli/networks_command.h"
#include "cli/settings_json.h"
#include "core/result_code.h"
#include "core/settings_limits.h"
#include "core/text.h"

namespace velmora::cli {
namespace {

// Settings files are small; anything larger is refused before parsing.
constexpr std::size_t kMaxSettingsFile = 1 << 20;

// Drops each '\r' wherever it stands, so the text "1\r\n2" becomes "1\n2". Every other byte is
// kept in its order.
std::string WithoutCarriageReturns(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

// Reports the failed reads; true when all three records were read.
bool ReportReads(const CommandContext& context, const ReadAllResult& result) {
  // Pairs each record with its own code and detail, so that one loop can report them all. A new
  // record needs a row here, or its failed read would go unnoticed by RunRead and RunWrite.
  const struct {
    RecordKind kind;
    ResultCode code;
    ResultDetail detail;
  } reads[] = {
      {RecordKind::WifiApInfo, result.wifi, result.wifiDetail},
      {RecordKind::SnsInfo, result.sns, result.snsDetail},
      {RecordKind::UstreamData, result.ustream, result.ustreamDetail},
  };
  bool ok = true;
  for (const auto& r : reads) {
    // The loop goes on after a failure: if the Wi-Fi and streaming reads both fail, the user sees
    // two lines in one run.
    if (r.code != rc::kSuccess) {
      context.Error("cannot read the " + std::string(RecordName(r.kind)) +
                    " record: " + DescribeResult(r.code, r.detail));
      ok = false;
    }
  }
  return ok;
}

// Two different failures end with kExitCamera here. If the exchange itself failed, only an error
// line appears; if a list came back but is not accepted, the list is printed first so that the
// user can see what the camera offers.
int RunCommands(CommandContext& context) {
  CameraConnection* camera = context.Connect();
  if (camera == nullptr) return kExitUsage;
  const bool accepted = camera->CheckCommandIds(camera->Drive());
  // This test must come before `accepted` is used: without a successful exchange there is no list
  // to judge, and the status text would not be the command list.
  if (camera->LastResult() != rc::kSuccess) {
    context.Error("cannot get the command list: " +
                  DescribeResult(camera->LastResult(), camera->LastDetail()));
    return kExitCamera;
  }
  context.out << WithoutCarriageReturns(camera->LastStatusText());
  if (!accepted) {
    context.out << "Not accepted: the list does not hold the operations 1 to 8.\n";
    return kExitCamera;
  }
  context.out << "Accepted: the camera supports the operations 1 to 8.\n";
  return kExitOk;
}

// The JSON is written only after all three records were read, so a script never gets settings with
// one record missing. On failure the output stream stays empty and the reasons are on the error
// stream.
int RunRead(CommandContext& context) {
  CameraConnection* camera = context.Connect();
  if (camera == nullptr) return kExitUsage;
  if (!ReportReads(context, camera->ReadAll())) return kExitCamera;
  context.out << SettingsToJson(camera->Settings(), context.options.showSecrets);
  return kExitOk;
}

}  // namespace

// The order of the tests matters. Differing fields are looked at first, then a failed read-back,
// and what remains is a write that did not succeed. In the first two cases the record was sent, so
// the text must not say it was left unwritten. Refusals are not handled here; the caller has to
// sort them out before, as RunWrite does with its switch.
std::string TransferFailureText(const TransferResult& result) {
  const std::string record = "the " + std::string(RecordName(result.failed)) + " record";
  if (!result.differing.empty()) {
    std::string keys;
    for (RecordField field : result.differing) {
      // The separator goes before each key but the first, so two differing fields give "a, b" and
      // a single one gives just "a".
      if (!keys.empty()) keys += ", ";
      keys += RecordFieldKey(field);
    }
    return record + " was written but read back different: " + keys;
  }
  if (result.readBackFailed) {
    return record +
           " was written but could not be read back: " + DescribeResult(result.code, result.detail);
  }
  return record + " was not written: " + DescribeResult(result.code, result.detail);
}

int ReadSettingsText(CommandContext& context, const std::string& file, std::string& text) {
  // Binary mode hands over the file's bytes unchanged, so the size compared with the limit is the
  // size of the file.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    context.Error("cannot open " + file);
    return kExitUsage;
  }
  // Read in pieces until the end or just past the limit: a settings file is
  // a few hundred bytes, and a buffer of the limit's size would be filled
  // with zeros first at every run.
  text.clear();
  std::array<char, 16384> piece;
  // The comparison is <= so that a file of exactly the limit gets one more read. 64 full pieces of
  // 16384 bytes make 1048576, the limit; the next read then either finds the end, and the file is
  // accepted, or adds bytes, and the size check below refuses it. `text` never grows past the
  // limit by more than one piece.
  while (text.size() <= kMaxSettingsFile) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
    // A last, short piece also puts the stream into a failed state, so the append has to come
    // before this test. Otherwise the end of nearly every file would be lost.
    if (!in) break;
  }
  // Only bad() tells of a read error. fail() is also set at the normal end of the file and would
  // refuse good files.
  if (in.bad()) {
    context.Error("cannot read " + file);
    return kExitUsage;
  }
  if (text.size() > kMaxSettingsFile) {
    context.Error(file + ": larger than 1 MiB; not a settings file");
    return kExitUsage;
  }
  return kExitOk;
}

namespace {

// The Wi-Fi settings of the saved network `ssid` into `edit`, unless the
// file sets them too. The password goes from the system into the edit and
// from there into the record; it is never printed.
int TakeSavedWifi(CommandContext& context, const std::string& ssid, const std::string& file,
                  SettingsEdit& edit) {
  // A setting given both by the file and by the saved network is refused instead of one silently
  // winning. This works only because RunWrite parses the file into `edit` before it calls here.
  for (const char* key : {"wifi.ssid", "wifi.password"}) {
    if (edit.texts.count(key) != 0) {
      context.Error(file + ": " + key + " is given by --wifi-from-saved; nothing was written");
      return kExitUsage;
    }
  }
  if (edit.security) {
    context.Error(file + ": wifi.security is given by --wifi-from-saved; nothing was written");
    return kExitUsage;
  }
  // The length is counted in UTF-8 bytes, not characters, so "é" takes two. A zero byte is refused
  // because ReadSavedPassword passes the name on as a C string, which would end there and could
  // name a different network.
  if (ssid.empty() || !IsValidUtf8(ssid) || ssid.find('\0') != std::string::npos ||
      ssid.size() > limits::kSsidBytes) {
    context.Error("--wifi-from-saved: not a network name the camera can hold; nothing was written");
    return kExitUsage;
  }
  // The edit is still untouched by this function at this point, so a refusal leaves it as the file
  // made it.
  SavedWifiSecret saved = ReadSavedPassword(ssid);
  if (!saved.ok) {
    context.Error("cannot use the saved network \"" + ssid + "\": " + saved.problem +
                  "; nothing was written");
    // The status depends on the kind of problem: a cause in the system gives another status than a
    // network that cannot be used.
    return SavedPasswordRefusalStatus(saved.kind);
  }
  edit.texts["wifi.ssid"] = Utf8ToWide(ssid);
  edit.texts["wifi.password"] = Utf8ToWide(saved.password);
  std::fill(saved.password.begin(), saved.password.end(), '\0');
  edit.security = saved.security;
  edit.passwordGiven = true;
  return kExitOk;
}

// Works in a fixed order: parse the file, add the saved network, connect, read all records, lay
// the edit over them, transfer. Whatever can be refused from the input alone is refused before
// Connect(). After the transfer, a refusal means nothing was sent, while any other failure may
// leave some records changed on the camera, so those are listed for the user.
int RunWrite(CommandContext& context) {
  const std::optional<std::string>& fromSaved = context.options.wifiFromSaved;
  // The command table lets `write` run with no argument, because --wifi-from-saved can stand in
  // for the file. The rule that at least one of them is given is therefore checked here.
  if (context.options.arguments.empty() && !fromSaved) {
    context.Error(
        "usage: velmora-cli [OPTIONS] write [FILE.json] [--wifi-from-saved SSID]: write needs "
        "FILE.json, --wifi-from-saved SSID or both");
    return kExitUsage;
  }
  const std::string file =
      context.options.arguments.empty() ? std::string() : context.options.arguments.at(0);
  // Everything is checked before the camera is touched.
  SettingsEdit edit;
  if (!file.empty()) {
    std::string text;
    if (const int status = ReadSettingsText(context, file, text); status != kExitOk) return status;
    std::string error;
    if (!ParseSettingsFile(text, edit, error)) {
      context.Error(file + ": " + error + "; nothing was written");
      return kExitUsage;
    }
  }
  if (fromSaved) {
    if (const int status = TakeSavedWifi(context, *fromSaved, file, edit); status != kExitOk) {
      return status;
    }
  }

  CameraConnection* camera = context.Connect();
  if (camera == nullptr) return kExitUsage;
  // The camera's current settings are the base the file changes, so a read
  // that fails stops here rather than writing empty values back.
  if (!ReportReads(context, camera->ReadAll())) {
    context.Error("nothing was written");
    return kExitCamera;
  }
  // Changes the settings held by the connection, which TransferAll() then sends. Settings the edit
  // does not name keep the values just read from the camera.
  ApplySettingsEdit(edit, camera->Settings());

  const TransferResult result = camera->TransferAll();
  if (result.Completed()) {
    context.out << "Wrote the Wi-Fi, social-media and streaming records; each read back as "
                   "written.\n";
    return kExitOk;
  }
  // Each refusal returns from inside the switch; only None goes on to the report of a transfer
  // that broke off.
  switch (result.refusal) {
    case TransferRefusal::None:
      break;
    case TransferRefusal::NotRead:
      context.Error("a record was not read from this camera; nothing was written");
      return kExitCamera;
    // The text that is too long comes from the user's input, hence kExitUsage where the other
    // refusals give kExitCamera.
    case TransferRefusal::DoesNotFit:
      context.Error("a text is longer than the camera's record holds; nothing was written");
      return kExitUsage;
    case TransferRefusal::CameraChanged:
      context.Error("the drive holds another camera now; nothing was written");
      return kExitCamera;
  }
  // Must stay in the order in which TransferAll() sends the records, since `result.written` is a
  // count that is compared with the index here.
  constexpr std::array<RecordKind, 3> kOrder{RecordKind::WifiApInfo, RecordKind::SnsInfo,
                                             RecordKind::UstreamData};
  std::string written;
  std::string notSent;
  for (std::size_t i = 0; i < kOrder.size(); ++i) {
    // With `result.written` at 1, index 0 goes to `written`, index 1 is the failed record and is
    // skipped, and index 2 goes to `notSent`. At 0 the first list is empty and shows as "none"; at
    // 2 the second one does.
    std::string& list = static_cast<int>(i) < result.written ? written : notSent;
    if (static_cast<int>(i) == result.written) continue;  // the one that failed
    if (!list.empty()) list += ", ";
    list += RecordName(kOrder[i]);
  }
  context.Error(TransferFailureText(result));
  context.err << "  already written: " << (written.empty() ? "none" : written) << "\n";
  context.err << "  not sent: " << (notSent.empty() ? "none" : notSent) << "\n";
  return kExitCamera;
}

// Ends with kExitOk whether or not the stream had failed, because the question was answered either
// way. A script has to read the text to tell the two apart.
int RunLastError(CommandContext& context) {
  CameraConnection* camera = context.Connect();
  if (camera == nullptr) return kExitUsage;
  std::u16string code;
  // The error code is handed out only through this hook, so it must be set before CheckLastError()
  // runs.
  camera->SetLastErrorTextHook([&code](const std::u16string& text) { code = text; });
  const bool failed = camera->CheckLastError();
  // `failed` counts as an answer only if the exchange succeeded, so this is tested first.
  if (camera->LastResult() != rc::kSuccess) {
    context.Error("cannot get the last error: " +
                  DescribeResult(camera->LastResult(), camera->LastDetail()));
    return kExitCamera;
  }
  if (failed) {
    context.out
        << "The camera's last live-streaming attempt ended with an error. Check the handbook "
           "regarding error "
        << std::string(code.begin(), code.end()) << ".\n";
  } else {
    context.out << "No error: the camera's last live-streaming attempt did not fail.\n";
  }
  return kExitOk;
}

// The two numbers are the least and the most arguments: `write` takes none or one, `apply` exactly
// one. The array size must match the rows; with a row too few, the last entry would have an empty
// name and a null function.
constexpr std::array<Command, 7> kCommands{{
    {"list", "", "list the removable USB drives and whether each is a camera", 0, 0, RunList},
    {"commands", "", "show the camera's command list and whether it is accepted", 0, 0,
     RunCommands},
    {"read", "", "print the camera's settings as JSON", 0, 0, RunRead},
    {"write", "[FILE.json]",
     "change the settings given in FILE.json (or --wifi-from-saved) on the camera", 0, 1, RunWrite},
    {"apply", "FILE.json", "write FILE.json to every camera (--all) or to some (--serial S)", 1, 1,
     RunApply},
    {"last-error", "", "say whether the camera's last live stream failed", 0, 0, RunLastError},
    {"networks", "", "list the Wi-Fi networks this computer sees (security, SSID)", 0, 0,
     RunNetworks},
}};

}  // namespace

// The span points into a constant with static storage, so callers may keep it and the names in it
// until the process ends.
std::span<const Command> Commands() { return kCommands; }

}  // namespace velmora::cli
