// The streaming page's browser test starts as the program does: the browser
// enabled after the application object exists (the loader sets up the
// shared OpenGL contexts on the first sign-in), the program's pictures and
// English texts, and web requests refused on the window thread. The tests
// hand the local streaming service's endpoints to the program before the
// browser loads, so the browser reaches it through the program's own host
// mapping and trusts its CA only as the program does.
#include "browser/browser_loader.h"
#include "support/qt_test_main.h"
#include "ui/app_strings.h"
#include "ui/resources.h"
#include "web/window_thread.h"

namespace {
void StartAsTheProgram() {
  velmora::EnableBrowserEngine();
  velmora::InitAppResources();
  velmora::LoadAppStrings(1033);
  velmora::web::MarkWindowThread();
}

[[maybe_unused]] const bool kSetUp = velmora::test::UseProgramSetup(
    {.beforeApplication = nullptr, .afterApplication = StartAsTheProgram});
}  // namespace
