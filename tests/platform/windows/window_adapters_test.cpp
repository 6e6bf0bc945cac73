// The settings window's Windows adapters under Wine: the single-instance
// mutex, the settings folder under the roaming application data, and a
// sign-in without a browser engine, reached from the window as a user
// reaches it.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/connection_dialog.h"
#include "app/settings_window.h"
#include "app/single_instance.h"
#include "browser/sign_in_dialog.h"
#include "core/user_folder.h"
#include "pages/streaming_page.h"
#include "ports/camera_ports.h"
#include "sim/virtual_camera.h"
#include "ui/app_strings.h"
#include "ui/open_dialog_list.h"
#include "ui/ui_fonts.h"
#include "ui/user_data.h"

#include "journey_support.h"

namespace velmora {
namespace {

using testing::Journey;
using testing::Modal;

// Builds a reader that owns its copy of the map, so it may outlive the argument. An unset name
// returns false and leaves value alone, while a name set to an empty text returns true; the
// %APPDATA% cases need that difference.
EnvironmentReader Environment(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name, std::string& value) {
    const auto found = values.find(name);
    if (found == values.end()) return false;
    value = found->second;
    return true;
  };
}

TEST(WindowsInstance, TheNamedMutexAdmitsOneCopyUntilItEnds) {
  std::string problem;
  // An empty path means the folder could not be had, with the reason in problem.
  const std::filesystem::path folder = InstanceLockFolder(ProcessEnvironment(), problem);
  ASSERT_FALSE(folder.empty()) << problem;

  SingleInstanceLock first;
  ASSERT_EQ(first.Acquire(folder), SingleInstanceLock::Outcome::Acquired) << first.Problem();
  EXPECT_TRUE(first.Held());
  {
    // The inner scope ends the failed attempt's object before the third one tries, so its
    // destructor is covered too: it must not release what first holds.
    SingleInstanceLock second;
    EXPECT_EQ(second.Acquire(folder), SingleInstanceLock::Outcome::HeldElsewhere);
    EXPECT_FALSE(second.Held());
  }
  // The second copy's attempt does not take the mutex from the first.
  SingleInstanceLock third;
  EXPECT_EQ(third.Acquire(folder), SingleInstanceLock::Outcome::HeldElsewhere);
  first.Release();
  EXPECT_FALSE(first.Held());
  // The object that failed before can try again, and succeeds once first has let go.
  EXPECT_EQ(third.Acquire(folder), SingleInstanceLock::Outcome::Acquired);
}

TEST(WindowsUserData, TheFolderIsInTheRoamingApplicationData) {
  // The empty last part gives the path a trailing separator. Path comparison counts it, so the
  // folder has to be returned with one.
  const std::filesystem::path suffix =
      std::filesystem::path("Quorvan Corporation") / "Trellisa" / "";
  // Found with no variables set, this is also the expected result of the cases below whose
  // %APPDATA% is missing, empty or relative.
  const std::filesystem::path roaming = GetUserDataFolder(Environment({}));
  // Without %APPDATA% the shell's known folder answers.
  ASSERT_FALSE(roaming.empty());
  EXPECT_TRUE(roaming.is_absolute());
  const struct {
    const char* what;
    std::map<std::string, std::string> environment;
    std::filesystem::path expected;
  } cases[] = {
      {"%APPDATA%",
       {{"APPDATA", "C:\\Users\\u\\AppData\\Roaming"}},
       std::filesystem::path("C:\\Users\\u\\AppData\\Roaming") / suffix},
      {"a relative %APPDATA%", {{"APPDATA", "Roaming"}}, roaming},
      {"an empty %APPDATA%", {{"APPDATA", ""}}, roaming},
      {"the Linux variables count for nothing",
       {{"XDG_CONFIG_HOME", "C:\\config"}, {"HOME", "C:\\home"}},
       roaming},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetUserDataFolder(Environment(c.environment)), c.expected) << c.what;
  }
  // Because of the trailing separator filename() of the folder itself would be empty;
  // parent_path() drops just the separator.
  EXPECT_EQ(roaming.parent_path().filename(), "Trellisa");
}

TEST(WindowsUserData, TheWelcomeSettingLivesInConfigIniThere) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto env = Environment({{"APPDATA", dir.path().toStdString()}});
  const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) /
                                     "Quorvan Corporation" / "Trellisa" / kConfigFileName;
  // The first read finds no file, answers true and leaves the file behind, which the next check
  // relies on.
  EXPECT_TRUE(ReadWelcomeFlag(env));
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_TRUE(TurnOffWelcomeFlag(env));
  EXPECT_FALSE(ReadWelcomeFlag(env));
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Looks at the text on disk, so the key's spelling is fixed as well: reading and writing a
  // changed key would still agree with each other.
  EXPECT_NE(text.find("IsNeedShowWelcomDialog=0"), std::string::npos) << text;
}

// The streaming page's sign-in, without a browser engine: the dialog says
// that signing in needs the browser component, and closing it changes
// nothing on the page or the camera.
TEST(WindowsSignIn, TheSignInSaysItNeedsTheBrowserComponent) {
  // Strings and fonts are loaded before the window is built. The expected texts also come from
  // qtTrId, so no wording is fixed here.
  LoadAppStrings(1033);
  CreateUiFonts(96);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string state = (dir.path() + "/camera.state").toStdString();
  // The state file has to exist before the window starts looking for cameras.
  ASSERT_EQ(SaveCameraState(state, VirtualCamera::SampleState()), 0);

  CameraPortOptions options;
  options.virtualCameraFiles = {state};
  // The window calls this to make its connection dialog, so the options are captured by value. The
  // short watch interval keeps the steps from waiting long.
  SettingsWindow window([options] {
    auto connection = std::make_unique<ConnectionDialog>(MakeCameraPorts(options));
    connection->SetWatchInterval(50);
    return connection;
  });
  // Filled in while the dialog is open and checked after Run has returned.
  QString nameBefore;
  QString shownText;
  bool textShown = false;
  // Each step has a name, a condition to wait for and an action. The journey is set up before Run,
  // because Run does not return until the last step ends the window.
  Journey journey({
      {"the window with the camera's settings",
       [&] { return window.isVisible() && window.UStreamPage() != nullptr; },
       [&] {
         window.SelectPage(1);
         nameBefore = window.UStreamPage()->UserName()->text();
         ASSERT_EQ(window.UStreamPage()->SignInButton()->text(), qtTrId("sign-in"));
         // Last in its step: a modal dialog can keep click() from returning until it is closed,
         // and the next step has to run meanwhile.
         window.UStreamPage()->SignInButton()->click();
       }},
      {"the sign-in dialog", [] { return Modal<SignInDialog>() != nullptr; },
       [&] {
         auto* error = Modal<SignInDialog>()->findChild<QLabel*>(QStringLiteral("browserError"));
         ASSERT_NE(error, nullptr);
         // Visibility and text are copied before reject(), after which the dialog may be gone.
         textShown = error->isVisible();
         shownText = error->text();
         Modal<SignInDialog>()->reject();
       }},
      {"the page as before", [] { return QApplication::activeModalWidget() == nullptr; },
       [&] {
         EXPECT_EQ(window.UStreamPage()->UserName()->text(), nameBefore);
         EXPECT_EQ(window.UStreamPage()->SignInButton()->text(), qtTrId("sign-in"));
         // A disabled Save button shows that the page holds no change to be written.
         EXPECT_FALSE(window.SaveButton()->isEnabled());
         testing::EndWindow(window);
       }},
  });
  window.Run();
  // Without this check a journey stuck at a condition would skip the expectations in its later
  // steps unnoticed.
  EXPECT_TRUE(journey.Finished()) << "still waiting for: " << journey.Waiting();
  EXPECT_TRUE(textShown);
  EXPECT_EQ(shownText, qtTrId("browser-not-included"));
  EXPECT_EQ(OpenDialogList::Count(), 0U);
}

}  // namespace
}  // namespace velmora
