// Runs the app tests inside one QApplication on whatever platform
// QT_QPA_PLATFORM names (offscreen under ctest). The per-user folders point
// into a temporary folder, so no test touches the real configuration,
// state or runtime folders of the user running them.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/service_config.h"

int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  const QByteArray base = home.path().toUtf8();
  ::setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
  ::setenv("XDG_STATE_HOME", (base + "/state").constData(), 1);
  ::setenv("XDG_RUNTIME_DIR", base.constData(), 1);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

  QApplication application(argc, argv);
  // A camera signed in to the streaming service makes the settings window
  // read the account's channels: here the service's hosts lead to a closed
  // local port, so that no test reaches the real service.
  velmora::web::ServiceEndpoints endpoints = velmora::web::DefaultServiceEndpoints();
  endpoints.connectTo = {endpoints.ustreamWebHost + ":443:127.0.0.1:9",
                         endpoints.ustreamApiHost + ":443:127.0.0.1:9"};
  velmora::UseServiceEndpoints(endpoints);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
