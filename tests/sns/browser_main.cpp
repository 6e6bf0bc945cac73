// Runs the browser tests of the social-media page. The local web service is
// started before the application, because the browser engine takes its
// host mapping from its switches: every *.velmora.test host
// goes to the service's port, and the service's test certificate is taken
// as it is. Both switches are for these tests only.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "browser/browser_loader.h"
#include "local_service.h"
#include "ui/resources.h"

int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  const QByteArray base = home.path().toUtf8();
  ::setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
  ::setenv("XDG_STATE_HOME", (base + "/state").constData(), 1);
  ::setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
  ::setenv("XDG_CACHE_HOME", (base + "/cache").constData(), 1);
  ::setenv("XDG_RUNTIME_DIR", base.constData(), 1);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

  auto* service = velmora::web::testing::LocalService::Get();
  if (service == nullptr) return 1;
  // The engine takes its switches from QTWEBENGINE_CHROMIUM_FLAGS (quotes
  // keep a switch with blanks together).
  std::string flags = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS") != nullptr
                          ? std::getenv("QTWEBENGINE_CHROMIUM_FLAGS")
                          : "";
  flags += " \"--host-rules=MAP *.velmora.test 127.0.0.1:" + std::to_string(service->Port()) +
           "\" --ignore-certificate-errors";
  ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);

  // As the program does: the browser enabled without
  // Qt::AA_ShareOpenGLContexts, so that the loader sets up the shared OpenGL
  // contexts on the first sign-in.
  QApplication application(argc, argv);
  velmora::EnableBrowserEngine();
  velmora::InitAppResources();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
