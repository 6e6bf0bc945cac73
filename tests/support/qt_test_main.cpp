// The one main of the widget tests: runs every test of the program inside
// one QApplication on whatever platform QT_QPA_PLATFORM names (offscreen
// when unset). The per-user folders point into a temporary folder, so no
// test touches the real configuration, state or runtime folders of the user
// running them, and the streaming service's hosts lead to a closed local
// port, so that no test reaches the real service. Listing the tests (as
// ctest does to find them) needs no application and no display.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/service_config.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

  QTemporaryDir home;
  if (!home.isValid()) return 1;
  const QByteArray base = home.path().toUtf8();
  ::setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
  ::setenv("XDG_STATE_HOME", (base + "/state").constData(), 1);
  ::setenv("XDG_RUNTIME_DIR", base.constData(), 1);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  velmora::web::ServiceEndpoints endpoints = velmora::web::DefaultServiceEndpoints();
  endpoints.connectTo = {endpoints.ustreamWebHost + ":443:127.0.0.1:9",
                         endpoints.ustreamApiHost + ":443:127.0.0.1:9"};
  velmora::UseServiceEndpoints(endpoints);
  return RUN_ALL_TESTS();
}
