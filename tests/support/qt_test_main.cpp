// The one main of the Qt test programs; see qt_test_main.h. Built twice: with
// a QApplication for the widget and browser tests, and with a
// QCoreApplication (VELMORA_TEST_CORE_APPLICATION) for programs without
// widgets, such as the Wi-Fi scan's D-Bus tests.
#include "support/qt_test_main.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#ifdef VELMORA_TEST_CORE_APPLICATION
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#else
#include <QApplication>

#include "ui/service_config.h"
using TestApplication = QApplication;
#endif

namespace velmora::test {
namespace {
ProgramSetup& Setup() {
  static ProgramSetup setup;
  return setup;
}
}  // namespace

bool UseProgramSetup(ProgramSetup setup) {
  Setup() = std::move(setup);
  return true;
}

}  // namespace velmora::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (as ctest does to find them) needs no application and
  // no display.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

  // No test touches the configuration, state, data or runtime folders of the
  // user running it. A run that continues with the browser profile of an
  // earlier run names the folder that holds it.
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  const QByteArray base = home.path().toUtf8();
  const char* keptConfig = std::getenv("VELMORA_TEST_CONFIG_HOME");
  ::setenv("XDG_CONFIG_HOME", keptConfig ? keptConfig : (base + "/config").constData(), 1);
  // The Windows build keeps the settings folder in the roaming application
  // data instead.
  ::setenv("APPDATA", keptConfig ? keptConfig : (base + "/config").constData(), 1);
  ::setenv("XDG_STATE_HOME", (base + "/state").constData(), 1);
  ::setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
  ::setenv("XDG_CACHE_HOME", (base + "/cache").constData(), 1);
  ::setenv("XDG_RUNTIME_DIR", base.constData(), 1);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

  const velmora::test::ProgramSetup& setup = velmora::test::Setup();
  if (setup.beforeApplication && !setup.beforeApplication()) return 1;
  TestApplication application(argc, argv);
#ifndef VELMORA_TEST_CORE_APPLICATION
  // The streaming service's real hosts lead to a closed local port, so that
  // no test reaches the real service; tests of the service use a local one.
  velmora::web::ServiceEndpoints endpoints = velmora::web::DefaultServiceEndpoints();
  endpoints.connectTo = {endpoints.ustreamWebHost + ":443:127.0.0.1:9",
                         endpoints.ustreamApiHost + ":443:127.0.0.1:9"};
  velmora::UseServiceEndpoints(endpoints);
#endif
  if (setup.afterApplication) setup.afterApplication();
  return RUN_ALL_TESTS();
}
