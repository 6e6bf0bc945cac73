// The program's own command-line options:
//   --virtual-camera[=FILE]  attach a virtual camera (its state in FILE, or
//                            in the default state file); once per camera
//   --fault SPEC, --fault=SPEC
//                            faults for every virtual camera to show;
//                            "N:SPEC" for the N-th virtual camera only
//   --services FILE, --services=FILE
//                            the web services to use (hosts, client id, CA
//                            file, connect-to mapping) instead of the build's
//   --record FILE, --record=FILE
//                            record every exchange with the camera into FILE
//   --record-secrets         keep passwords, tokens and keys in the recording
//   --replay FILE, --replay=FILE
//                            answer from a recording instead of the cameras
//   --exit-when-ready        end as soon as the window is shown with the
//                            camera's settings read (for benchmarks)
//   --help, -h               usage text
//   --version                program name and version
// Anything else is refused with a message and exit status 2.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ports/camera_ports.h"

namespace velmora {

struct AppOptions {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  // One entry per --virtual-camera; "" for the default state file.
  std::vector<std::string> virtualCameraFiles;
  bool faultGiven = false;
  std::string faultSpec;
  // --fault N:SPEC, as (N - 1, SPEC).
  std::vector<std::pair<std::size_t, std::string>> cameraFaultSpecs;
  bool exitWhenReady = false;
  std::string servicesFile;  // empty: the build's web services
  std::string recordFile;    // empty: no recording
  bool recordSecrets = false;
  std::string replayFile;  // empty: the real drives (and the virtual camera)
  std::string error;       // for Action::Error: one line naming the problem
};

// The camera ports' options for the program's options.
CameraPortOptions CameraPortOptionsOf(const AppOptions& options);

// `args` without the program name. Later options override earlier ones;
// --help and --version win over everything else except a mistake.
AppOptions ParseCommandLine(const std::vector<std::string>& args);

// The usage text (ends with a line break).
std::string UsageText(const std::string& programName);
// "Velmora 1.0.05300\n".
std::string VersionLine();

}  // namespace velmora
