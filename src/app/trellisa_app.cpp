#include "app/trellisa_app.h"

#include <QApplication>

#include <cstdio>

#include "app/app_strings.h"
#include "app/dlg_usb_connet.h"
#include "app/language.h"
#include "app/layout_metrics.h"
#include "app/resources.h"
#include "app/single_instance.h"
#include "app/ui_fonts.h"
#include "sim/virtual_camera.h"

namespace velmora {

CTrellisaApp::CTrellisaApp(AppOptions options) : options_(std::move(options)) {}

CTrellisaApp::~CTrellisaApp() = default;

int CTrellisaApp::RunStartSequence(std::unique_ptr<DLGUSBConnet>& connection,
                                   const CameraPortOptions& ports, bool alwaysShow) {
  if (!connection) connection = std::make_unique<DLGUSBConnet>(MakeCameraPorts(ports));
  CameraLink& link = connection->Link();
  if (link.ScanForCameras() == 1) {
    cameraArmed.store(true);
    link.ReadRecords();
    if (!connection->WelcomeFlag() && !alwaysShow) return 1;
  }
  connection->UpdateTexts();
  return connection->exec() == QDialog::Accepted ? 1 : 2;
}

int CTrellisaApp::Run(const char* programName) {
  if (options_.virtualCamera && options_.virtualCameraFile.empty() &&
      VirtualCamera::DefaultStatePath().empty()) {
    std::fprintf(stderr,
                 "%s: no place for the virtual camera's state file: set HOME or give "
                 "--virtual-camera=FILE\n",
                 programName);
    return 2;
  }

  // The language is chosen once, before anything is shown.
  const std::uint16_t language = ChooseUiLanguage(ProcessEnvironment());
  SetUILanguage(language);
  SetLayoutMetrics(0, language);

  // A second Velmora ends here, silently; the lock stays held until exit.
  SingleInstanceLock lock;
  std::string problem;
  const auto folder = InstanceLockFolder(ProcessEnvironment(), problem);
  switch (lock.Acquire(folder)) {
    case SingleInstanceLock::Outcome::HeldElsewhere:
      return 0;
    case SingleInstanceLock::Outcome::Unavailable:
      // Running twice is then possible, but refusing to start would be worse.
      std::fprintf(stderr, "%s: cannot check for another running copy: %s\n", programName,
                   (problem.empty() ? lock.Problem() : problem).c_str());
      break;
    case SingleInstanceLock::Outcome::Acquired:
      break;
  }

  // Qt sees no arguments: the command line is ours alone.
  int qtArgc = 1;
  char* qtArgv[] = {const_cast<char*>(programName), nullptr};
  // The sign-in browser, loaded later as a module, shares OpenGL contexts.
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(qtArgc, qtArgv);

  InitAppResources();
  LoadAppStrings(language);
  QApplication::setApplicationName(AppStrings::Get().Text(102));
  QApplication::setWindowIcon(AppIcon());
  CreateUiFonts(ScreenDpiY());

  CameraPortOptions ports;
  ports.virtualCamera = options_.virtualCamera;
  ports.virtualCameraFile = options_.virtualCameraFile;
  ports.faultSpec = options_.faultSpec;

  // Until the settings window exists, the connection dialog is the whole
  // program: it is shown even when the start sequence could skip it, and
  // its result ends the program.
  std::unique_ptr<DLGUSBConnet> connection;
  const int result = RunStartSequence(connection, ports, /*alwaysShow=*/true);
  connection.reset();
  return result == 1 ? 0 : 1;
}

}  // namespace velmora
