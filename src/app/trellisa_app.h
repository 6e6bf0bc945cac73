// CTrellisaApp: the application object. Run() is the whole program: it
// chooses the user-interface language once, makes sure only one Velmora runs
// per user, loads the texts, creates the shared fonts and runs the start
// sequence with the camera connection dialog.
#pragma once

#include <memory>

#include "app/camera_link.h"
#include "app/command_line.h"

namespace velmora {

class DLGUSBConnet;

class CTrellisaApp {
 public:
  explicit CTrellisaApp(AppOptions options);
  ~CTrellisaApp();
  CTrellisaApp(const CTrellisaApp&) = delete;
  CTrellisaApp& operator=(const CTrellisaApp&) = delete;

  // Returns the process exit status: 0 when a camera was connected and read,
  // or at once when another Velmora already runs; 1 when the user cancelled.
  int Run(const char* programName);

  // The start sequence: scans, reads the records of a single camera and
  // shows the connection dialog when no camera or several are connected or
  // the welcome flag asks for it. Returns 1 to go on, 2 to end. With
  // `alwaysShow` the dialog is shown even when it could be skipped.
  static int RunStartSequence(std::unique_ptr<DLGUSBConnet>& connection,
                              const CameraPortOptions& ports, bool alwaysShow);

 private:
  AppOptions options_;
};

}  // namespace velmora
