// The streaming page's browser test runs in one QApplication made as the
// program makes its own (OpenGL contexts shared for the engine module), with
// the per-user folders in a temporary folder. The tests hand the local
// streaming service's endpoints to the program before the browser loads, so
// the browser reaches it through the program's own host mapping and trusts
// its CA only as the program does.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include "browser/browser_loader.h"
#include "ui/app_strings.h"
#include "ui/resources.h"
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

  // As the program does: the browser enabled without
  // Qt::AA_ShareOpenGLContexts, so that the loader sets up the shared OpenGL
  // contexts on the first sign-in.
  QApplication application(argc, argv);
  velmora::EnableBrowserEngine();
  velmora::InitAppResources();
  velmora::LoadAppStrings(1033, QStringLiteral(VELMORA_STRINGS_DIR));
  velmora::web::MarkWindowThread();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
