#include "app/velmora_app.h"

#include <QApplication>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

#include "app/connection_dialog.h"
#include "app/platform_parts.h"
#include "app/settings_window.h"
#include "app/single_instance.h"
#include "browser/browser_loader.h"
#include "core/wlan_scanner.h"
#include "ports/recording_ports.h"
#include "sim/virtual_camera.h"
#include "ui/app_strings.h"
#include "ui/language.h"
#include "ui/layout_metrics.h"
#include "ui/resources.h"
#include "ui/service_config.h"
#include "web/window_thread.h"

namespace velmora {

VelmoraApp::VelmoraApp(AppOptions options) : options_(std::move(options)) {}

VelmoraApp::~VelmoraApp() = default;

int VelmoraApp::Run(const char* programName) {
  const std::unique_ptr<FontWarmUp> fonts = StartFontWarmUp();
  const auto& files = options_.virtualCameraFiles;
  if (std::find(files.begin(), files.end(), std::string()) != files.end() &&
      VirtualCamera::DefaultStatePath().empty()) {
    std::fprintf(stderr,
                 "%s: no place for the virtual camera's state file: set HOME or give "
                 "--virtual-camera=FILE\n",
                 programName);
    return 2;
  }

  // The web services: the build's, or those of the file the user named (its
  // CA is trusted only because the user named the file).
  if (!options_.servicesFile.empty()) {
    std::string error;
    auto endpoints = web::LoadServiceEndpoints(options_.servicesFile, error);
    if (!endpoints) {
      std::fprintf(stderr, "%s: cannot use the services file \"%s\": %s\n", programName,
                   options_.servicesFile.c_str(), error.c_str());
      return 2;
    }
    UseServiceEndpoints(std::move(*endpoints));
  } else {
    UseServiceEndpoints(web::DefaultServiceEndpoints());
  }
  InstallQtWebLog();

  // The language is chosen once, before anything is shown.
  const std::uint16_t language = ChooseUiLanguage(ProcessEnvironment());
  SetUILanguage(language);
  SetLayoutMetrics(SummaryMode::Save, language);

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

  // A recording is created, or a replay read, before anything is shown: a
  // file that cannot be used ends the program here. Only after the lock, so
  // that a second Velmora never empties the recording of the first.
  const CameraPortOptions ports = CameraPortOptionsOf(options_);
  std::string portProblem;
  if (!PrepareRecordingOrReplay(ports, portProblem)) {
    std::fprintf(stderr, "%s: %s\n", programName, portProblem.c_str());
    return 2;
  }
  if (ports.recordSecrets) {
    std::fprintf(stderr,
                 "%s: warning: %s keeps the camera's passwords, tokens and keys; share it only "
                 "with someone you would give them to\n",
                 programName, ports.recordFile.c_str());
  }

  // Qt sees no arguments: the command line is ours alone.
  int qtArgc = 1;
  char* qtArgv[] = {const_cast<char*>(programName), nullptr};
  // The sign-in browser is a module loaded on the first sign-in, which also
  // sets up the shared OpenGL contexts it needs then: with
  // Qt::AA_ShareOpenGLContexts set here, the application object would load
  // the OpenGL driver at every start.
  QApplication application(qtArgc, qtArgv);
  EnableBrowserEngine();
  // Web requests made on this thread by mistake fail at once instead of
  // freezing the window.
  web::MarkWindowThread();

  InitAppResources();
  LoadAppStrings(language);
  InstallQtTranslations();  // Qt's own texts (context menus) in the same language
  //% "Velmora"
  QApplication::setApplicationName(qtTrId("app-name"));
  QApplication::setWindowIcon(AppIcon());

  const std::unique_ptr<WlanScanner> scanner = MakeWlanScanner();
  SettingsWindow window(
      [ports] { return std::make_unique<CameraSession>(MakeCameraPorts(ports)); });
  window.SetWlanScanner(scanner.get());
  window.SetExitWhenReady(options_.exitWhenReady);
  fonts->Wait();
  // Windows that close while the settings window is hidden (the camera
  // changes) do not end the program; the settings window does.
  QApplication::setQuitOnLastWindowClosed(false);
  // A replay that no longer matches the recording says where and closes
  // everything; the program then ends with status 2.
  std::atomic<bool> replayStopped{false};
  SetReplayStopHandler([&window, &replayStopped, programName](const std::string& why) {
    std::fprintf(stderr, "%s: replay stopped: %s\n", programName, why.c_str());
    replayStopped.store(true);
    QMetaObject::invokeMethod(
        &window, [&window] { window.CloseApp(); }, Qt::QueuedConnection);
  });
  const int status = window.Run();
  SetReplayStopHandler({});
  if (!ports.recordFile.empty()) {
    const std::string stopped = RecordingProblem(ports.recordFile);
    if (!stopped.empty()) std::fprintf(stderr, "%s: warning: %s\n", programName, stopped.c_str());
  }
  return replayStopped.load() ? 2 : status;
}

}  // namespace velmora
