/*
 * Tests which adapter answers for a drive when the ports mix virtual cameras, kept in state files,
 * with the system's own drives. The routing tests put RecordingPort in the system adapter's place
 * through SetSystemPassThroughFactory, a setting that outlasts the call and so is cleared as soon
 * as MakeCameraPorts has used it. The presence tests scan first, talking to the camera through a
 * CameraConnection, and then ask discovery whether the drive is still there.
 */
#include "ports/camera_ports.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/camera_connection.h"
#include "camera/discovery.h"
#include "support/sim_test_support.h"

namespace velmora {
namespace {

using velmora::testing::TempDir;

// Remembers which drives were opened; opens nothing.
class RecordingPort : public PassThrough {
 public:
  // Fails with kFileNotFound, which is neither the test's starting value nor the result of a
  // virtual open, so the code shows that this adapter answered.
  std::unique_ptr<PassThroughDevice> Open(const std::string& drive, ResultCode& error) override {
    opened.push_back(drive);
    error = rc::kFileNotFound;
    return nullptr;
  }
  bool LacksGenericNode(const std::string&) override { return true; }
  std::vector<std::string> opened;
};

TEST(CameraPortsRouting, VirtualDrivesGoToTheVirtualCameraOthersToTheSystemAdapter) {
  TempDir dir;
  // The unique_ptr made by the factory owns this object, so the raw pointer is good only while
  // that owner lives. The factory may run once at most: a second call would give the object a
  // second owner.
  auto* system = new RecordingPort;
  SetSystemPassThroughFactory([system] { return std::unique_ptr<PassThrough>(system); });
  CameraPortOptions options;
  options.virtualCameraFiles = {dir.File("c.state")};
  CameraPorts ports = MakeCameraPorts(options);
  SetSystemPassThroughFactory({});

  const std::string drive = VirtualDriveName(dir.File("c.state"));
  EXPECT_EQ(ports.chosenDrive, drive);
  ResultCode error = rc::kGeneralFailure;
  EXPECT_NE(ports.passThrough->Open(drive, error), nullptr);
  EXPECT_EQ(error, rc::kSuccess);
  EXPECT_EQ(ports.passThrough->Open("/dev/sdc", error), nullptr);
  EXPECT_EQ(error, rc::kFileNotFound);
  EXPECT_EQ(system->opened, std::vector<std::string>{"/dev/sdc"});
  // Questions about the node go to the adapter of the drive.
  EXPECT_TRUE(ports.passThrough->LacksGenericNode("/dev/sdc"));
  // RecordingPort says true for any name, so false has to come from the virtual camera's adapter.
  EXPECT_FALSE(ports.passThrough->LacksGenericNode(drive));
  // The virtual drive ends the catalog, labelled as a camera.
  const auto drives = ports.catalog->ListRemovableDrives();
  ASSERT_FALSE(drives.empty());
  EXPECT_EQ(drives.back().node, drive);
  EXPECT_EQ(drives.back().label, "ZERLIN");
}

TEST(CameraPortsRouting, SeveralVirtualCamerasAreFoundNotChosen) {
  TempDir dir;
  CameraPortOptions options;
  options.virtualCameraFiles = {dir.File("a.state"), dir.File("b.state")};
  // The key counts from zero: 1 is b.state, read below as virtualDrives[1]. Operation 7 reads the
  // Wi-Fi record, so that result fails while the SNS result still succeeds.
  options.cameraFaultSpecs = {{1, "fail@op:7"}};
  CameraPorts ports = MakeVirtualCameraPorts({});
  {
    // Every one is a drive of the catalog; none is used without a scan.
    SetSystemPassThroughFactory([] { return std::make_unique<RecordingPort>(); });
    ports = MakeCameraPorts(options);
    SetSystemPassThroughFactory({});
  }
  // A single virtual camera is chosen outright, as in the test above; with two the choice stays
  // empty and is left to a scan.
  EXPECT_EQ(ports.chosenDrive, "");
  std::vector<std::string> virtualDrives;
  for (const DriveInfo& drive : ports.catalog->ListRemovableDrives()) {
    if (IsVirtualDrive(drive.node)) virtualDrives.push_back(drive.node);
  }
  EXPECT_EQ(virtualDrives, (std::vector<std::string>{VirtualDriveName(dir.File("a.state")),
                                                     VirtualDriveName(dir.File("b.state"))}));
  // The second camera's own fault leaves the first alone.
  CameraConnection first(*ports.passThrough);
  first.SetDrive(virtualDrives[0]);
  EXPECT_TRUE(first.ReadAll().AllRead());
  CameraConnection second(*ports.passThrough);
  second.SetDrive(virtualDrives[1]);
  const ReadAllResult read = second.ReadAll();
  EXPECT_NE(read.wifi, rc::kSuccess);
  EXPECT_EQ(read.sns, rc::kSuccess);
  // Each is a camera of its own serial number.
  std::u16string serials[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(ports.library->GetUSBSerialAndBcdDevice(virtualDrives[static_cast<std::size_t>(i)],
                                                        serials[i], nullptr));
  }
  EXPECT_FALSE(serials[0].empty());
  EXPECT_NE(serials[0], serials[1]);
}

TEST(CameraPortsRouting, ChosenDeviceNode) {
  CameraPortOptions options;
  options.device = "/dev/sdz";
  EXPECT_EQ(MakeCameraPorts(options).chosenDrive, "/dev/sdz");
  EXPECT_EQ(MakeCameraPorts(CameraPortOptions{}).chosenDrive, "");
}

TEST(CameraPortsVirtualOnly, RealDrivesAreRefusedWithoutTouchingTheSystem) {
  CameraPorts ports = MakeVirtualCameraPorts({});
  ResultCode error = rc::kSuccess;
  EXPECT_EQ(ports.passThrough->Open("/dev/sdb", error), nullptr);
  EXPECT_EQ(error, kRefusedDriveName);
  EXPECT_TRUE(ports.catalog->ListRemovableDrives().empty());
  EXPECT_FALSE(ports.library->Bind());
}

// The camera monitor's cheap presence check, through discovery, on a
// virtual camera that is unplugged by its fault after six transfers.
TEST(CameraPortsPresence, MonitorNoticesAnUnpluggedVirtualCamera) {
  TempDir dir;
  CameraPorts ports = MakeVirtualCameraPorts({dir.File("cam.state")}, "unplug=6");
  CameraConnection connection(*ports.passThrough);
  // The library moves into discovery and must not be used through ports afterwards. The catalog
  // and the pass-through stay in ports, which is declared first and so outlives both objects built
  // on it.
  CameraDiscovery discovery(*ports.catalog, std::move(ports.library),
                            MakeCommandListCheck(connection));
  ASSERT_EQ(discovery.ScanForCameras(), 1u);  // two transfers
  connection.SetDrive(discovery.DriveString());
  // The presence check must cost no transfer: scan, Wi-Fi load and SNS load use two each, which
  // already makes the six that unplug the camera.
  EXPECT_TRUE(discovery.IsCameraDrivePresent());
  EXPECT_EQ(connection.LoadWifiApInfo(), rc::kSuccess);  // four
  EXPECT_TRUE(discovery.IsCameraDrivePresent());
  EXPECT_EQ(connection.LoadSnsInfo(), rc::kSuccess);  // six: gone now
  EXPECT_FALSE(discovery.IsCameraDrivePresent());
}

TEST(CameraPortsPresence, DeletedStateFileMeansTheCameraIsGone) {
  TempDir dir;
  CameraPorts ports = MakeVirtualCameraPorts({dir.File("cam.state")});
  CameraConnection connection(*ports.passThrough);
  CameraDiscovery discovery(*ports.catalog, std::move(ports.library),
                            MakeCommandListCheck(connection));
  ASSERT_EQ(discovery.ScanForCameras(), 1u);
  EXPECT_TRUE(discovery.IsCameraDrivePresent());
  // Presence is worked out anew at each call, not remembered from the scan: the same question was
  // answered with true just before the file went.
  std::filesystem::remove(dir.File("cam.state"));
  EXPECT_FALSE(discovery.IsCameraDrivePresent());
}

}  // namespace
}  // namespace velmora
