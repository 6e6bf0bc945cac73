// The pages' tests run with the program's English texts and fonts, and, as
// in the program, a web request on the window thread fails at once.
#include <gtest/gtest.h>

#include "ui/app_strings.h"
#include "ui/ui_fonts.h"
#include "web/window_thread.h"

namespace {

class PagesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    velmora::LoadAppStrings(1033);
    velmora::CreateUiFonts(96);
    velmora::web::MarkWindowThread();
  }
};

[[maybe_unused]] ::testing::Environment* const kPagesEnvironment =
    ::testing::AddGlobalTestEnvironment(new PagesEnvironment);

}  // namespace
