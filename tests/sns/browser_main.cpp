// Runs the browser tests of the social-media page. The local web service is
// started before the application, because the browser engine takes its
// host mapping from the application's arguments: every *.velmora.test host
// goes to the service's port, and the service's test certificate is taken
// as it is. Both switches are for these tests only.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "local_service.h"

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
  std::vector<std::string> args(argv, argv + argc);
  args.push_back("--host-rules=MAP *.velmora.test 127.0.0.1:" + std::to_string(service->Port()));
  args.push_back("--ignore-certificate-errors");
  std::vector<char*> pointers;
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  int count = static_cast<int>(args.size());

  QApplication application(count, pointers.data());
  ::testing::InitGoogleTest(&count, pointers.data());
  return RUN_ALL_TESTS();
}
