// The start sequence: when the connection dialog is shown and what its
// outcome means.
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "app/connection_dialog.h"
#include "app/settings_window.h"
#include "ui/app_strings.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

TEST(StartSequence, DialogOnlyWhenNeeded) {
  enum class User { Nothing, Next, Cancel };
  struct Case {
    const char* what;
    int cameras;
    bool welcome;
    User user;  // what the user does if the dialog shows
    bool shown;
    SettingsWindow::StartOutcome result;
    bool armed;
  };
  constexpr auto Go = SettingsWindow::StartOutcome::ShowSettings;
  constexpr auto End = SettingsWindow::StartOutcome::End;
  const Case cases[] = {
      {"one camera, no welcome: straight on", 1, false, User::Nothing, false, Go, true},
      {"one camera, welcome: dialog, Next", 1, true, User::Next, true, Go, true},
      {"one camera, welcome: dialog, Cancel", 1, true, User::Cancel, true, End, true},
      {"no camera: dialog, Cancel", 0, false, User::Cancel, true, End, false},
      {"two cameras: dialog, Cancel", 2, false, User::Cancel, true, End, false},
  };
  LoadAppStrings(1033);
  CreateUiFonts(96);
  for (const Case& c : cases) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<std::string> files;
    for (int i = 0; i < c.cameras; ++i)
      files.push_back((dir.path() + QStringLiteral("/c%1.state").arg(i)).toStdString());

    bool shown = false;
    int made = 0;
    std::unique_ptr<CameraSession> session;
    std::unique_ptr<ConnectionDialog> connection;
    const SettingsWindow::SessionFactory factory = [&] {
      ++made;
      // The user acts in the dialog once it is open.
      QTimer::singleShot(0, [&] {
        auto* raw = qobject_cast<ConnectionDialog*>(QApplication::activeModalWidget());
        shown = raw != nullptr;
        if (raw == nullptr) return;
        if (c.user == User::Next) raw->NextButton()->click();
        if (c.user == User::Cancel) raw->CancelButton()->click();
      });
      return std::make_unique<CameraSession>(MakeVirtualCameraPorts(files), c.welcome);
    };
    const auto result = SettingsWindow::RunStartSequence(session, connection, factory);
    QApplication::processEvents();  // let a timer of a dialog that never showed run and find it
                                    // hidden

    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(session->CameraWatched(), c.armed) << c.what;
    EXPECT_EQ(made, 1) << c.what;

    if (c.armed) {
      EXPECT_EQ(session->Settings().wifiSsid, u"Harbour-Studio") << c.what;
    }
  }
}

}  // namespace
}  // namespace velmora
