/*
 * Turns the parsed options into port options, then into ports and a drive. ResolveDrive runs
 * PortOptionsFrom first and builds the ports only if that succeeds; without a chosen drive it
 * hands the same ports to FindCamera. RunList calls PortOptionsFrom by itself, since it needs
 * ports but no single drive.
 */
#include "cli/device_selection.h"

#include <stdlib.h>

#include <memory>

#include "cli/find_camera.h"
#include "ports/recording_ports.h"
#include "sim/fault_spec.h"
#include "sim/virtual_camera.h"

namespace velmora::cli {

bool PortOptionsFrom(const CliOptions& options, CameraPortOptions& ports, std::string& error) {
  ports = CameraPortOptions{};
  if (!options.virtualCameras.empty()) {
    FaultSpec faults;
    // Parsed only to report mistakes early: `faults` is dropped, and the text itself is passed on
    // below.
    if (options.faults && !ParseFaultSpec(*options.faults, faults, error)) {
      error = "--fault: " + error;
      return false;
    }
    for (const auto& [index, spec] : options.cameraFaults) {
      if (!ParseFaultSpec(spec, faults, error)) {
        // Indexes start at 0 but are shown from 1, so index 0 is reported as "--fault 1:".
        error = "--fault " + std::to_string(index + 1) + ":" + spec + ": " + error;
        return false;
      }
    }
    for (std::string path : options.virtualCameras) {
      if (path.empty()) {
        path = VirtualCamera::DefaultStatePath();
        if (path.empty()) {
          error = "no place for the virtual camera's state file: set " +
                  std::string(kHomeVariable) + " or give --virtual-camera=FILE";
          return false;
        }
      }
      ports.virtualCameraFiles.push_back(path);
    }
    ports.faultSpec = options.faults.value_or("");
    ports.cameraFaultSpecs = options.cameraFaults;
  }
  if (options.device) {
    std::string node = *options.device;
#ifndef _WIN32
    // A link under /dev (/dev/disk/by-id/..., /dev/disk/by-label/...) names
    // the node it points to.
    if (node.rfind("/dev/", 0) == 0 && !IsAcceptableDriveName(node)) {
      // Given a null buffer, realpath allocates the result, which must be freed. If it fails,
      // `node` keeps the link's name and is refused below.
      if (char* real = ::realpath(node.c_str(), nullptr)) {
        node = real;
        ::free(real);
      }
    }
#endif
    if (IsVirtualDrive(node) || !IsAcceptableDriveName(node)) {
      error = "--device: \"" + *options.device + "\" is not a device node such as " +
              std::string(kDriveExample);
      return false;
    }
    ports.device = node;
  }
  ports.recordFile = options.record.value_or("");
  ports.recordSecrets = options.recordSecrets;
  ports.replayFile = options.replay.value_or("");
  // Comes last so that a mistake in the other options is reported before a recording is opened.
  return PrepareRecordingOrReplay(ports, error);
}

bool ResolveDrive(const CliOptions& options, DeviceSelection& selection, std::string& error,
                  TransferLog* log) {
  selection = DeviceSelection{};
  CameraPortOptions portOptions;
  if (!PortOptionsFrom(options, portOptions, error)) return false;
  selection.ports = MakeCameraPorts(portOptions);
  if (!selection.ports.chosenDrive.empty()) {
    selection.drive = selection.ports.chosenDrive;
    return true;
  }
  return FindCamera(selection, error, log);
}

}  // namespace velmora::cli
