// The camera connection dialog against the virtual camera, on the
// offscreen platform: texts and pictures by camera count, Next, Cancel,
// Enter and the welcome flag.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "app/camera_link.h"
#include "app/connection_dialog.h"
#include "controls/picture_label.h"
#include "controls/wrapping_label.h"
#include "ui/app_strings.h"
#include "ui/resources.h"
#include "ui/ui_fonts.h"
#include "ui/user_data.h"

namespace velmora {
namespace {

// The real catalog of the virtual cameras, with drives that the test can
// unplug and plug again, and a count of how often it was listed (one list
// per scan).
class PluggableCatalog : public DriveCatalog {
 public:
  // Takes over the real catalog, so the wrapper can stand in its place in the ports and still ask
  // it for the drives.
  explicit PluggableCatalog(std::unique_ptr<DriveCatalog> inner) : inner_(std::move(inner)) {}
  std::vector<DriveInfo> ListRemovableDrives() override {
    // Counted before the filter, so a listing that ends up empty still counts as one.
    ++lists;
    std::vector<DriveInfo> drives;
    for (auto& drive : inner_->ListRemovableDrives()) {
      // Filters by node name, so entries in the set must be spelled exactly as the inner catalog
      // spells them; Drive() supplies that spelling.
      if (!unplugged.count(drive.node)) drives.push_back(drive);
    }
    return drives;
  }
  // Public so that a test can change it between scans. A change shows only at the next listing;
  // nothing is pushed to the dialog.
  std::set<std::string> unplugged;
  int lists = 0;

 private:
  std::unique_ptr<DriveCatalog> inner_;
};

// The virtual camera's port, refusing chosen drives as the kernel does a
// device node the user may not open.
class PermissionPort : public PassThrough {
 public:
  explicit PermissionPort(std::unique_ptr<PassThrough> inner) : inner_(std::move(inner)) {}
  std::unique_ptr<PassThroughDevice> Open(const std::string& drive, ResultCode& error) override {
    // A refused drive fails here with an error code and a null device, and the inner port is never
    // asked. The catalog still lists the drive, which makes "present but not allowed" differ from
    // "unplugged".
    if (denied.count(drive)) {
      error = rc::kAccessDenied;
      return nullptr;
    }
    return inner_->Open(drive, error);
  }
  std::set<std::string> denied;

 private:
  std::unique_ptr<PassThrough> inner_;
};

class ConnectionDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadAppStrings(1033);
    CreateUiFonts(96);
  }
  // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its folder.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // The same n gives the same path throughout one test: 0 is camera0.state in the fixture's
  // folder. Tests that call Make in a loop therefore reuse the state files, while the next test
  // gets a new folder.
  std::string StateFile(int n) const {
    return (dir_.path() + QStringLiteral("/camera%1.state").arg(n)).toStdString();
  }
  std::string Drive(int n) const { return VirtualDriveName(StateFile(n)); }

  // A dialog over `cameras` virtual cameras, of which `unplugged` start
  // disconnected.
  std::unique_ptr<ConnectionDialog> Make(int cameras, bool welcome, std::set<int> unplugged = {}) {
    std::vector<std::string> files;
    for (int i = 0; i < cameras; ++i) files.push_back(StateFile(i));
    CameraPorts ports = MakeVirtualCameraPorts(files);
    auto catalog = std::make_unique<PluggableCatalog>(std::move(ports.catalog));
    auto port = std::make_unique<PermissionPort>(std::move(ports.passThrough));
    for (int i : unplugged) catalog->unplugged.insert(Drive(i));
    // The raw pointers must be taken, and the unplugged set filled, before the moves below leave
    // both unique_ptrs null. The session, and through it the dialog, owns the objects, so catalog_
    // and port_ are valid only while the dialog from the latest Make call lives.
    catalog_ = catalog.get();
    port_ = port.get();
    ports.catalog = std::move(catalog);
    ports.passThrough = std::move(port);
    // The drives are looked at only when a test clicks Next, so that the
    // catalog's listings can be counted.
    auto session = std::make_unique<CameraSession>(std::move(ports), welcome);
    session->SetWatchInterval(0);
    return std::make_unique<ConnectionDialog>(std::move(session));
  }

  // What the start sequence does before it shows the dialog.
  static void ScanAndRead(ConnectionDialog& dialog) {
    // Records are read only when exactly one camera was found; with none or several there is no
    // single camera to read. The texts come last so that they reflect the scan. This accounts for
    // the first listing in every expected count below.
    if (dialog.Session().Scan() == 1) dialog.Session().ReadRecords();
    dialog.UpdateTexts();
  }

  static void Show(ConnectionDialog& dialog) {
    // open() returns at once, unlike exec(), so the test can go on to send clicks and keys. It
    // also resets the result to 0. The ASSERT leaves only this helper, not the calling test.
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }

  static std::u16string Ssid(ConnectionDialog& dialog) {
    return dialog.Link().Connection().Settings().wifiSsid;
  }

  QTemporaryDir dir_;
  // Not owned; set anew by each Make call.
  PluggableCatalog* catalog_ = nullptr;
  PermissionPort* port_ = nullptr;
};

TEST_F(ConnectionDialogTest, TextsAndPictureByCameraCount) {
  struct Case {
    int cameras;
    const char* status;
    Picture picture;
  };
  const Case cases[] = {{0, "connect-no-camera", Picture::NoCamera},
                        {1, "camera-found", Picture::OneCamera},
                        {2, "connect-several-cameras", Picture::SeveralCameras}};
  for (const Case& c : cases) {
    auto dialog = Make(c.cameras, true);
    ScanAndRead(*dialog);
    EXPECT_EQ(dialog->StatusText(), qtTrId(c.status)) << c.cameras;
    EXPECT_EQ(dialog->PictureId(), c.picture) << c.cameras;
    // findChild matches both object name and type, so a control of another class under this name
    // gives null too.
    auto* picture = dialog->findChild<PictureLabel*>("ctl1095");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->ImageBytes(), PngResourceData(c.picture)) << c.cameras;
    // Two empty byte arrays would pass the comparison above; this check rules that out.
    EXPECT_FALSE(picture->ImageBytes().isEmpty())
        << "PNG " << static_cast<int>(c.picture) << " is compiled in";
    EXPECT_EQ(dialog->WelcomeText(), qtTrId("welcome").replace("%1", qtTrId("app-name")));
    EXPECT_EQ(dialog->windowTitle(), qtTrId("app-name"));
    EXPECT_EQ(dialog->findChild<QLabel*>("ctl1048")->text(), qtTrId("app-name"));
    EXPECT_EQ(dialog->NextButton()->text(), qtTrId("next"));
    EXPECT_EQ(dialog->CancelButton()->text(), qtTrId("cancel"));
  }
}

TEST_F(ConnectionDialogTest, ControlsSitWhereTheLayoutPutsThem) {
  auto dialog = Make(0, true);
  EXPECT_EQ(dialog->size(), QSize(852, 523));
  // Equal minimum and maximum mean the user cannot resize the dialog, so the fixed positions below
  // stay valid.
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
  // Control id with x, y, width and height. The numbers depend on each other: control 2 ends at
  // 734 + 90 = 824, the same right edge as the labels at 22 + 802, and control 1000 ends at 725, 9
  // pixels before control 2.
  const std::pair<int, QRect> places[] = {
      {1048, {22, 22, 802, 21}},  {1049, {22, 51, 802, 56}},  {1050, {22, 107, 802, 76}},
      {1095, {0, 123, 846, 331}}, {1000, {635, 464, 90, 21}}, {2, {734, 464, 90, 21}},
      {1051, {22, 464, 600, 21}},
  };
  for (const auto& [id, geometry] : places) {
    QWidget* control = dialog->findChild<QWidget*>(QStringLiteral("ctl%1").arg(id));
    ASSERT_NE(control, nullptr) << id;
    EXPECT_EQ(control->geometry(), geometry) << id;
  }
  EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(248, 248, 248));
}

TEST_F(ConnectionDialogTest, NextWithoutCameraKeepsTheDialogOpen) {
  auto dialog = Make(0, false);
  ScanAndRead(*dialog);
  Show(*dialog);
  QTest::mouseClick(dialog->NextButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog->isVisible());
  // One listing from ScanAndRead plus one from the click.
  EXPECT_EQ(catalog_->lists, 2) << "Next rescans";
  EXPECT_EQ(dialog->StatusText(), qtTrId("connect-no-camera"));
  EXPECT_EQ(dialog->PictureId(), Picture::NoCamera);
  EXPECT_FALSE(dialog->Session().CameraWatched());
}

TEST_F(ConnectionDialogTest, WelcomeFlagWithOneCameraNextClosesWithoutRescanning) {
  auto dialog = Make(1, true);
  ScanAndRead(*dialog);
  ASSERT_EQ(dialog->StatusText(), qtTrId("camera-found"));
  Show(*dialog);
  QTest::mouseClick(dialog->NextButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // Still the listing from ScanAndRead: the camera was already found and confirmed on screen, so
  // Next accepts it without looking again.
  EXPECT_EQ(catalog_->lists, 1);
  EXPECT_EQ(Ssid(*dialog), u"Harbour-Studio");
}

TEST_F(ConnectionDialogTest, CameraConnectedLaterIsReadAndClosesWithoutWelcomeFlag) {
  auto dialog = Make(1, false, {0});
  ScanAndRead(*dialog);
  ASSERT_EQ(dialog->PictureId(), Picture::NoCamera);
  Show(*dialog);
  // Plugging in alone changes nothing in the dialog; the click below triggers the listing that
  // sees the drive.
  catalog_->unplugged.clear();
  QTest::mouseClick(dialog->NextButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(dialog->Session().CameraWatched());
  EXPECT_EQ(Ssid(*dialog), u"Harbour-Studio") << "the records were read";
}

TEST_F(ConnectionDialogTest, CameraConnectedLaterWithWelcomeFlagConfirmsFirst) {
  auto dialog = Make(1, true, {0});
  ScanAndRead(*dialog);
  Show(*dialog);
  catalog_->unplugged.clear();
  // With the flag set, the click that finds the camera reads its records but leaves the dialog
  // open to show the result. Only the second click accepts.
  QTest::mouseClick(dialog->NextButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->StatusText(), qtTrId("camera-found"));
  EXPECT_EQ(dialog->PictureId(), Picture::OneCamera);
  EXPECT_EQ(Ssid(*dialog), u"Harbour-Studio");
  QTest::mouseClick(dialog->NextButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // One listing from ScanAndRead and one from the first click; the confirming click adds none.
  EXPECT_EQ(catalog_->lists, 2);
}

TEST_F(ConnectionDialogTest, TwoCamerasThenOneUnplugged) {
  auto dialog = Make(2, false);
  ScanAndRead(*dialog);
  Show(*dialog);
  QTest::mouseClick(dialog->NextButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->StatusText(), qtTrId("connect-several-cameras"));
  EXPECT_EQ(dialog->PictureId(), Picture::SeveralCameras);
  // Camera 0 is removed rather than camera 1, so the drive checked at the end must come from the
  // new scan and not simply be the first in the list.
  catalog_->unplugged.insert(Drive(0));
  QTest::mouseClick(dialog->NextButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->Link().Discovery().DriveString(), Drive(1));
}

TEST_F(ConnectionDialogTest, CameraWithoutPermissionSaysWhatToDo) {
  auto dialog = Make(1, false);
  // Must be set before the scan, because a drive that cannot be opened is left out of the camera
  // count there.
  port_->denied.insert(Drive(0));
  ScanAndRead(*dialog);
  EXPECT_EQ(dialog->Link().CameraCount(), 0u);
  EXPECT_NE(dialog->StatusText(), qtTrId("connect-no-camera"));
  // The message must name the refused drive, while the picture stays the one for no camera.
  EXPECT_TRUE(dialog->StatusText().contains(QString::fromStdString(Drive(0))));
  EXPECT_TRUE(dialog->StatusText().contains("udev"));
  EXPECT_EQ(dialog->PictureId(), Picture::NoCamera);
  // Access granted, Next finds and reads the camera.
  port_->denied.clear();
  Show(*dialog);
  QTest::mouseClick(dialog->NextButton(), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(ConnectionDialogTest, CancelEscapeAndClosingGiveUp) {
  enum class Act { Click, Escape, Close };
  for (Act act : {Act::Click, Act::Escape, Act::Close}) {
    auto dialog = Make(1, true);
    ScanAndRead(*dialog);
    Show(*dialog);
    switch (act) {
      case Act::Click:
        QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
        break;
      case Act::Escape:
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        break;
      case Act::Close:
        // QDialog turns closing a visible dialog into reject(), so this ends like Cancel and
        // Escape.
        dialog->close();
        break;
    }
    // Rejected is 0, which is also the result of a dialog that is still open, so the result alone
    // would not prove that it closed.
    EXPECT_FALSE(dialog->isVisible()) << static_cast<int>(act);
    EXPECT_EQ(dialog->result(), QDialog::Rejected) << static_cast<int>(act);
  }
}

TEST_F(ConnectionDialogTest, EnterKey) {
  enum class Focus { Next, Cancel, Dialog };
  struct Case {
    Focus focus;
    Qt::Key key;
    int cameras;
    bool visibleAfter;
    // 0 while the dialog is still open, as open() left it.
    int result;
    int lists;  // catalog lists after the key: 2 means Next rescanned
  };
  // In the first row ScanAndRead lists once and Next once more, giving 2, and with no camera the
  // dialog stays. With one camera, Next closes after the single listing. Both Return and the
  // keypad's Enter are covered.
  const Case cases[] = {
      {Focus::Next, Qt::Key_Return, 0, true, 0, 2},  // Next: rescans, no camera, stays
      {Focus::Next, Qt::Key_Enter, 1, false, QDialog::Accepted, 1},
      {Focus::Cancel, Qt::Key_Return, 1, false, QDialog::Rejected, 1},
      {Focus::Cancel, Qt::Key_Enter, 0, false, QDialog::Rejected, 1},
      {Focus::Dialog, Qt::Key_Return, 0, true, 0, 2},  // the default button is Next
      {Focus::Dialog, Qt::Key_Return, 1, false, QDialog::Accepted, 1},
  };
  for (const Case& c : cases) {
    auto dialog = Make(c.cameras, true);
    ScanAndRead(*dialog);
    Show(*dialog);
    QWidget* target = dialog.get();
    switch (c.focus) {
      case Focus::Next:
        target = dialog->NextButton();
        break;
      case Focus::Cancel:
        target = dialog->CancelButton();
        break;
      case Focus::Dialog:
        // A push button in a dialog can act as the default while it has focus, so leftover focus
        // could decide which button the key presses. focusWidget() may be null.
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        break;
    }
    if (target != dialog.get()) target->setFocus();
    QTest::keyClick(target, c.key);
    // Index of the row for failure messages, by pointer distance: the third row gives 2. It works
    // only because c is a reference into the array, not a copy.
    const int row = static_cast<int>(&c - cases);
    EXPECT_EQ(dialog->isVisible(), c.visibleAfter) << row;
    EXPECT_EQ(dialog->result(), c.result) << row;
    EXPECT_EQ(catalog_->lists, c.lists) << row;
  }
}

TEST_F(ConnectionDialogTest, AboutEntryInTheContextMenu) {
  auto dialog = Make(0, true);
  // With this policy Qt builds the context menu from the widget's own actions, which is why the
  // loop searches actions().
  EXPECT_EQ(dialog->contextMenuPolicy(), Qt::ActionsContextMenu);
  bool found = false;
  for (QAction* action : dialog->actions()) {
    if (action->text() == AppStrings::Get().AboutText()) {
      found = true;
      EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_F1));
    }
  }
  // Without this, a dialog with no matching action would pass, as the shortcut check would never
  // run.
  EXPECT_TRUE(found);
}

// test_main points XDG_CONFIG_HOME at a fresh folder, so Config.ini here is
// the test's own. The dialog must take its flag from the file: 0 skips the
// welcome, 1 shows it.
TEST_F(ConnectionDialogTest, WelcomeFlagComesFromConfigIni) {
  const std::filesystem::path file = GetUserDataFolder() / "Config.ini";
  std::filesystem::create_directories(file.parent_path());
  // The stream closes when the lambda returns, so the whole file is on disk before the session is
  // created. Truncating drops the previous round's value.
  const auto writeKey = [&file](const char* value) {
    std::ofstream out(file, std::ios::trunc);
    out << "[Config]\nIsNeedShowWelcomDialog=" << value << "\n";
    ASSERT_TRUE(out.good());
  };
  for (const auto& [value, expected] : {std::pair{"0", false}, std::pair{"1", true}}) {
    writeKey(value);
    // Passes no welcome argument, unlike Make, so the flag is not fixed by the test. The session
    // must be created after writeKey, anew for each value.
    ConnectionDialog dialog(std::make_unique<CameraSession>(MakeVirtualCameraPorts({})));
    EXPECT_EQ(dialog.WelcomeFlag(), expected) << "IsNeedShowWelcomDialog=" << value;
  }
}

}  // namespace
}  // namespace velmora
