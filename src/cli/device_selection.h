// Which camera velmora-cli talks to, and the ports it goes through.
#pragma once

#include <string>
#include <string_view>

#include "camera/transfer_log.h"
#include "cli/options.h"
#include "ports/camera_ports.h"

namespace velmora::cli {

// How the tool names a drive in its texts, and what gives the virtual
// camera's default state file its place.
#ifdef _WIN32
inline constexpr std::string_view kDriveExample = "E:";
inline constexpr std::string_view kHomeVariable = "LOCALAPPDATA";
#else
inline constexpr std::string_view kDriveExample = "/dev/sdb";
inline constexpr std::string_view kHomeVariable = "HOME";
#endif

struct DeviceSelection {
  CameraPorts ports;
  std::string drive;  // "/dev/sdb" or "virtual:<state file>"
};

// The shared port options for velmora-cli's command line. Checks what the
// ports cannot: the fault spec, the device node's name (a link such as
// /dev/disk/by-id/... is followed to its node) and that the virtual camera
// has a place for its state file; opens the recording (--record) or reads
// the replay (--replay). Returns false with a one-line `error`.
bool PortOptionsFrom(const CliOptions& options, CameraPortOptions& ports, std::string& error);

// Picks the drive and builds the ports from the options: --device NODE or
// --virtual-camera[=FILE] (its default state file when no FILE is given,
// with the --fault faults) are used as given; with neither, the one camera
// among the removable USB drives is found (FindCamera). Returns false with a
// one-line `error` for a selection that cannot work; apart from the camera
// search, nothing is opened here.
// `log` (may be null) receives the exchanges of the camera search.
bool ResolveDrive(const CliOptions& options, DeviceSelection& selection, std::string& error,
                  TransferLog* log = nullptr);

}  // namespace velmora::cli
