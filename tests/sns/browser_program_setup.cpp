// The social-media page's browser tests. The local web service starts before
// the application object, because the browser engine takes its host mapping
// from its switches: every *.velmora.test host goes to the service's port,
// and the service's test certificate is taken as it is. Both switches are
// for these tests only. The browser is enabled as the program enables it.
#include <cstdlib>
#include <string>

#include "browser/browser_loader.h"
#include "support/local_service.h"
#include "support/qt_test_main.h"
#include "ui/resources.h"

namespace {
// The engine takes its switches from QTWEBENGINE_CHROMIUM_FLAGS (quotes keep
// a switch with blanks together).
bool StartTheServiceAndMapItsHosts() {
  auto* service = velmora::web::testing::LocalService::Get();
  if (service == nullptr) return false;
  const char* given = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  std::string flags = given != nullptr ? given : "";
  flags += " \"--host-rules=MAP *.velmora.test 127.0.0.1:" + std::to_string(service->Port()) +
           "\" --ignore-certificate-errors";
  ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
  return true;
}

void StartAsTheProgram() {
  velmora::EnableBrowserEngine();
  velmora::InitAppResources();
}

[[maybe_unused]] const bool kSetUp = velmora::test::UseProgramSetup(
    {.beforeApplication = StartTheServiceAndMapItsHosts, .afterApplication = StartAsTheProgram});
}  // namespace
