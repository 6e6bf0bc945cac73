// The settings pages' window tests run inside one QApplication on whatever
// platform QT_QPA_PLATFORM names (offscreen under ctest), with the English
// strings and fonts for 96 dpi.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/app_strings.h"
#include "ui/ui_fonts.h"
#include "web/window_thread.h"

int main(int argc, char** argv) {
  QTemporaryDir runtime;
  if (!runtime.isValid()) return 1;
  ::setenv("XDG_RUNTIME_DIR", runtime.path().toUtf8().constData(), 1);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  velmora::LoadAppStrings(1033);
  velmora::CreateUiFonts(96);
  // As in the program: a web request on the window thread fails at once.
  velmora::web::MarkWindowThread();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
