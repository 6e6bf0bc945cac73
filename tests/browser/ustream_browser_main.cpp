// The streaming page's browser test runs in one QApplication made as the
// program makes its own (OpenGL contexts shared for the engine module), with
// the per-user folders in a temporary folder. The local streaming service
// is started first, and the browser is told to send the service's host
// names to it and to accept its test certificate: both flags are for this
// test only.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_strings.h"
#include "app/resources.h"
#include "local_service.h"
#include "web/window_thread.h"

int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  const QByteArray base = home.path().toUtf8();
  ::setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
  ::setenv("XDG_STATE_HOME", (base + "/state").constData(), 1);
  ::setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
  ::setenv("XDG_RUNTIME_DIR", base.constData(), 1);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

  // The browser reads its own flags from QTWEBENGINE_CHROMIUM_FLAGS (a value
  // with blanks goes in double quotes).
  if (auto* service = velmora::web::testing::LocalService::Get()) {
    const char* given = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
    std::string flags = given != nullptr ? given : "";
    flags +=
        " \"--host-resolver-rules=MAP *.velmora.test 127.0.0.1:" + std::to_string(service->Port()) +
        "\" --ignore-certificate-errors";
    ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
  }

  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  velmora::InitAppResources();
  velmora::LoadAppStrings(1033, QStringLiteral(VELMORA_STRINGS_DIR));
  velmora::web::MarkWindowThread();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
