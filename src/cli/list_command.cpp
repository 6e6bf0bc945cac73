/*
 * Lists each scanned drive with its identity and verdict, followed by a summary. RunList builds
 * the ports, scans, and fills in what the scan left out; WriteDriveList only formats the reports
 * it is given, so it needs no device.
 */
#include "cli/list_command.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "cli/find_camera.h"
#include "core/text.h"

namespace velmora::cli {
namespace {

// Texts from a device end up on a terminal: control characters are shown
// as '?' so that a label cannot send escape sequences.
std::string Printable(const std::string& text) {
  // Works byte by byte and keeps the length. Bytes from 0x80 up pass unchanged, so UTF-8 letters
  // survive, while an escape byte before "[2J" comes out as "?[2J".
  std::string out = text;
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  return out;
}

std::string Quoted(const std::string& text) {
  return text.empty() ? "(none)" : "\"" + Printable(text) + "\"";
}

std::string Hex4(std::uint32_t value) {
  // Pads with zeros to four digits, so 0x54c becomes "054c". A larger 32-bit value takes up to
  // eight digits, which still fits the buffer.
  char text[16];
  std::snprintf(text, sizeof text, "%04x", value);
  return text;
}

}  // namespace

void WriteDriveList(const std::vector<DriveReport>& reports, const std::string& libraryProblem,
                    std::ostream& out, const std::vector<std::string>& withoutGenericNode) {
  if (reports.empty()) {
    out << "No removable USB drives found.\n";
    return;
  }
  if (!libraryProblem.empty())
    out << "Note: " << libraryProblem << "; no USB drive can be identified.\n";
  std::vector<std::string> cameras;
  bool needsAccess = false;
  for (const DriveReport& r : reports) {
    out << Printable(r.drive.node) << "  label " << Quoted(r.drive.label);
    if (r.identified) {
      out << "  id " << Hex4(r.vendorId) << ":" << Hex4(r.productId) << "  serial "
          << Quoted(WideToUtf8(r.serial)) << "  product " << Quoted(WideToUtf8(r.product));
    }
    out << "\n    " << DescribeVerdict(r) << "\n";
    // Only drives that failed at being opened or at the command list get the hint; a drive turned
    // down for another reason would not become a camera by loading the module.
    const bool cameraLike =
        r.verdict == DriveVerdict::CommandListRefused || r.verdict == DriveVerdict::OpenFailed;
    if (cameraLike && std::find(withoutGenericNode.begin(), withoutGenericNode.end(),
                                r.drive.node) != withoutGenericNode.end()) {
      out << "    this drive has no SCSI generic node: load the sg module (sudo modprobe sg) and "
             "replug the camera\n";
    }
    if (r.verdict == DriveVerdict::Accepted) cameras.push_back(r.drive.node);
    // Collected over all drives so that the long help text appears once at the end, however many
    // drives need it.
    needsAccess = needsAccess || NeedsDeviceAccess(r);
  }
  if (cameras.empty()) {
    out << "No camera found.\n";
  } else if (cameras.size() == 1) {
    out << "1 camera found: " << Printable(cameras[0]) << "\n";
  } else {
    // Names the first two cameras even if there are more; the lines above show the rest.
    out << "Two or more cameras found: " << Printable(cameras[0]) << ", " << Printable(cameras[1])
        << "; connect only one, or choose one with --device NODE.\n";
  }
  if (needsAccess) out << "To use the camera, " << kDeviceAccessHelp << ".\n";
}

int RunList(CommandContext& context) {
  // A copy, because the context's options are const and --device must be dropped for this command
  // only.
  CliOptions listOptions = context.options;
  listOptions.device.reset();  // the list shows every drive
  CameraPortOptions portOptions;
  std::string error;
  if (!PortOptionsFrom(listOptions, portOptions, error)) {
    context.Error(error);
    return kExitUsage;
  }
  // Must be declared before `finder`, which keeps using the catalog and pass-through in it until
  // it is destroyed.
  CameraPorts ports = MakeCameraPorts(portOptions);
  CliDiscovery finder(ports, context.Log());
  std::vector<DriveReport> reports = finder.Scan();
  std::vector<std::string> withoutGenericNode;
  for (DriveReport& r : reports) {
    // A scan asks a drive that is plainly no camera nothing more; the list
    // shows its serial number too.
    if (r.identified &&
        (r.verdict == DriveVerdict::VendorMismatch || r.verdict == DriveVerdict::LabelMismatch)) {
      r.serial = finder.Discovery().SerialOf(r.drive.node);
    }
    if (ports.passThrough->LacksGenericNode(r.drive.node)) {
      withoutGenericNode.push_back(r.drive.node);
    }
  }
  WriteDriveList(reports, finder.LibraryProblem(), context.out, withoutGenericNode);
  // Finding no camera is still a successful listing.
  return kExitOk;
}

}  // namespace velmora::cli
