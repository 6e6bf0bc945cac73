// Which camera velmora-cli talks to, and through which port.
#pragma once

#include <memory>
#include <string>

#include "camera/pass_through.h"
#include "camera/qv_usb_spti.h"
#include "cli/options.h"

namespace velmora {
class VirtualCameraPort;
}

namespace velmora::cli {

struct DeviceSelection {
  std::unique_ptr<PassThrough> port;
  std::string drive;                         // "/dev/sdb" or "virtual:<state file>"
  VirtualCameraPort* virtualPort = nullptr;  // set for the virtual camera
  // Pause between the transport's retries; empty for the real 50 ms.
  QvUSBSPTI::Sleeper sleeper;
};

// Picks the drive and its port from the options: --device NODE through the
// SCSI generic adapter, --virtual-camera[=FILE] through the virtual camera
// (its default state file when no FILE is given) with the --fault faults;
// with neither, the one camera among the removable USB drives (FindCamera).
// Returns false with a one-line `error` for a selection that cannot work;
// apart from the camera search, nothing is opened here.
bool ResolveDrive(const CliOptions& options, DeviceSelection& selection, std::string& error);

}  // namespace velmora::cli
