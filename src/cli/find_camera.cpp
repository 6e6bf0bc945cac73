/*
 * Scans the drives and reduces the outcome to one drive or an error that says what to do.
 * CliDiscovery checks candidates over its own connection, `probe_`, which uses the pass-through of
 * the given ports. FindCamera succeeds only with exactly one camera and otherwise searches the
 * reports for the most helpful reason.
 */
#include "cli/find_camera.h"

namespace velmora::cli {

CliDiscovery::CliDiscovery(CameraPorts& ports, TransferLog* log)
    : probe_(std::make_unique<CameraConnection>(*ports.passThrough)) {
  probe_->SetTransferLog(log);
  // The check refers to `*probe_`, so the probe must exist first and outlive the discovery; the
  // order of the members ensures both.
  discovery_ = std::make_unique<CameraDiscovery>(*ports.catalog, std::move(ports.library),
                                                 MakeCommandListCheck(*probe_));
  discovery_->BindIdentificationLibrary();
}

CliDiscovery::~CliDiscovery() = default;

std::vector<DriveReport> CliDiscovery::Scan() {
  discovery_->ScanForCameras();
  return discovery_->LastScanReport();
}

bool FindCamera(DeviceSelection& selection, std::string& error, TransferLog* log) {
  CliDiscovery finder(selection.ports, log);
  const std::vector<DriveReport> reports = finder.Scan();
  const std::vector<std::string> cameras = finder.Discovery().CameraList();
  if (cameras.size() == 1) {
    selection.drive = cameras.front();
    return true;
  }
  if (cameras.size() > 1) {
    error = "two or more cameras found (" + cameras[0] + ", " + cameras[1] +
            "): connect only one, or choose one with --device NODE";
    return false;
  }
  // Reached only with no camera found. The first drive that lacks access or is in use explains the
  // failure better than the general text.
  for (const DriveReport& r : reports) {
    if (NeedsDeviceAccess(r)) {
      error = "the camera at " + r.drive.node +
              " may not be opened by this user: " + std::string(kDeviceAccessHelp);
      return false;
    }
    if (r.verdict == DriveVerdict::InUse) {
      error = "the camera at " + r.drive.node +
              " is in use by another program (the Velmora window or another velmora-cli); "
              "try again when it has finished";
      return false;
    }
  }
  error =
      "no camera found: connect the camera, switch it on and try again ('velmora-cli list' shows "
      "every removable USB drive and why it is not taken), or use --virtual-camera";
  const std::string problem = finder.LibraryProblem();
  if (!problem.empty()) error += "\nvelmora-cli: " + problem;
  return false;
}

}  // namespace velmora::cli
