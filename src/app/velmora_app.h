// VelmoraApp: the application object. Run() is the whole program: it
// chooses the user-interface language once, makes sure only one Velmora runs
// per user, loads the texts, creates the shared fonts and runs the start
// settings window, which runs the start sequence and the rest.
#pragma once

#include "app/camera_link.h"
#include "app/command_line.h"
#include "ports/camera_ports.h"

namespace velmora {

class VelmoraApp {
 public:
  explicit VelmoraApp(AppOptions options);
  ~VelmoraApp();
  VelmoraApp(const VelmoraApp&) = delete;
  VelmoraApp& operator=(const VelmoraApp&) = delete;

  // Returns the process exit status: 0 when the settings window ran (or at
  // once when another Velmora already runs); 1 when the user gave up in the
  // connection dialog before the window was shown; 2 when a recording
  // cannot be made or read, or the replay of one stopped.
  int Run(const char* programName);

 private:
  AppOptions options_;
};

}  // namespace velmora
