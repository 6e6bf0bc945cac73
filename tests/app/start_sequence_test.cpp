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
    cameraArmed.store(false);

    bool shown = false;
    int made = 0;
    std::unique_ptr<ConnectionDialog> connection;
    const SettingsWindow::ConnectionFactory factory = [&] {
      ++made;
      auto dialog = std::make_unique<ConnectionDialog>(MakeVirtualCameraPorts(files), c.welcome);
      ConnectionDialog* raw = dialog.get();
      QTimer::singleShot(0, raw, [&, raw] {
        shown = raw->isVisible();
        if (c.user == User::Next) raw->NextButton()->click();
        if (c.user == User::Cancel) raw->CancelButton()->click();
      });
      return dialog;
    };
    const auto result = SettingsWindow::RunStartSequence(connection, factory);
    QApplication::processEvents();  // let a timer of a dialog that never showed run and find it
                                    // hidden

    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(cameraArmed.load(), c.armed) << c.what;
    EXPECT_EQ(made, 1) << c.what;

    if (c.armed) {
      EXPECT_EQ(connection->Link().Connection().Settings().wifiSsid, u"Harbour-Studio") << c.what;
    }
  }
  cameraArmed.store(false);
}

}  // namespace
}  // namespace velmora
