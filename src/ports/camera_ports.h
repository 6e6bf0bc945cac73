// The one place where the camera ports of a front end are put together:
// the real drives (udev catalog, SCSI generic pass-through, the
// identification library) plus, when asked for, the virtual camera as one
// more drive that goes through the same discovery, identification and
// transport code. The program and velmora-cli both build their ports here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "camera/drive_catalog.h"
#include "camera/identification_library.h"
#include "camera/pass_through.h"

namespace velmora {

class VirtualCameraPort;

// The options both front ends share.
struct CameraPortOptions {
  // One virtual camera per entry, each its own state file ("" for the
  // virtual camera's default state file); empty: no virtual camera.
  std::vector<std::string> virtualCameraFiles;
  std::string faultSpec;  // faults of every virtual camera, already checked
  // Faults of one virtual camera only, by its index in virtualCameraFiles,
  // already checked; shown in addition to faultSpec.
  std::vector<std::pair<std::size_t, std::string>> cameraFaultSpecs;
  std::string device;          // a device node chosen by the user ("" for none)
  std::string recordFile;      // record the session into this file ("" for none)
  bool recordSecrets = false;  // the recording keeps passwords, tokens and keys
  std::string replayFile;      // answer from this recording instead of the devices
};

struct CameraPorts {
  std::unique_ptr<DriveCatalog> catalog;
  std::unique_ptr<PassThrough> passThrough;
  std::unique_ptr<IdentificationLibrary> library;
  // The drive the user chose, to be used without a scan: the device node,
  // or the drive of the one virtual camera. Empty when the camera is to be
  // found (also with two or more virtual cameras).
  std::string chosenDrive;
  // The virtual camera behind the virtual drives, for changing its faults
  // while it runs (tests).
  std::shared_ptr<VirtualCameraPort> virtualCamera;
};

// The ports of a running front end, as described above. With a record file
// they record the session into it; with a replay file they answer from that
// recording alone (ports/recording_ports.h).
CameraPorts MakeCameraPorts(const CameraPortOptions& options);

// Ports around the virtual camera alone: a catalog listing one virtual drive
// per state file in `stateFiles` (labelled as a camera), the virtual camera's
// PassThrough, and the identification that answers for virtual drives (the
// real library is never bound).
CameraPorts MakeVirtualCameraPorts(const std::vector<std::string>& stateFiles,
                                   const std::string& faultSpec = {});

// The drive name of the virtual camera with its state in `stateFile` (the
// default state file when empty).
std::string VirtualDriveName(const std::string& stateFile);

// Tests only: the adapter MakeCameraPorts uses for real drives (an emulated
// SCSI device, for example). An empty factory restores the SG_IO adapter.
using SystemPassThroughFactory = std::function<std::unique_ptr<PassThrough>()>;
void SetSystemPassThroughFactory(SystemPassThroughFactory factory);

}  // namespace velmora
