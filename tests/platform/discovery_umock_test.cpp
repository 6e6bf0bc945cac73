// Discovery end to end on mocked devices: the udev drive catalog and
// libstelvane read the umockdev testbed, and the command-list query goes
// through the real SCSI generic adapter to a virtual camera behind each
// camera's mocked generic node.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "camera/camera_connection.h"
#include "camera/discovery.h"
#include "platform/linux/sg_pass_through.h"
#include "platform/linux/stelvane_library.h"
#include "platform/linux/udev_drive_catalog.h"
#include "sim/fault_spec.h"
#include "support/sg_io_emulator.h"
#include "support/umock_devices.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// Runs camera discovery against mocked drives and checks which ones it accepts, why it turns the
// others down and what it reports about them. The fixture adds each mock drive to the testbed and
// puts a virtual camera behind its generic node, so a scan finds the drives through udev and sends
// its command-list query to that camera. The small builder functions start from a numbered camera
// and change what a case is about. A drive must be added before the scan that is meant to see it.
MockDrive Drive(int i) { return NumberedCamera(i); }

// Keeps the device names and serial number of Drive(i), so stick 0 is still /dev/sdb with serial
// ZR0000001.
MockDrive OtherVendorStick(int i) {
  MockDrive d = Drive(i);
  d.idVendor = "0781";
  d.idProduct = "5581";
  d.product = "Ultra";
  d.label = "STICK";
  return d;
}

// ---- Scans ---------------------------------------------------------------------

class DiscoveryUmock : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InMockEnvironment()) << "run under umockdev-wrapper";
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/velmora-discovery-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    discovery_ = std::make_unique<CameraDiscovery>(catalog_, std::make_unique<StelvaneLibrary>(),
                                                   MakeCommandListCheck(connection_));
    ASSERT_TRUE(discovery_->BindIdentificationLibrary())
        << "libstelvane.so beside the test program";
  }
  void TearDown() override {
    // The emulators go first because their handlers answer with cameras whose state files lie in
    // the directory removed next. The error_code overload keeps a failed removal from throwing.
    emulators_.clear();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Adds the drive; one with a generic node gets a virtual camera behind it.
  void Add(const MockDrive& d, const char* faults = "") {
    bed_.Add(d);
    // Such a drive gets no entry in cameras_ either, so cameras_.at() would throw for it.
    if (!d.sg) return;
    auto camera = std::make_shared<VirtualCamera>((dir_ / (d.disk + ".state")).string());
    // A failed assertion returns from Add only; the calling test goes on, already marked as
    // failed.
    ASSERT_EQ(camera->Attach(), rc::kSuccess);
    FaultSpec spec;
    std::string error;
    ASSERT_TRUE(ParseFaultSpec(faults, spec, error)) << error;
    camera->SetFaults(spec);
    cameras_[NodeOf(d)] = camera;
    // The handler holds its own shared_ptr, so the camera lives at least as long as the emulator
    // that answers with it.
    emulators_.push_back(std::make_unique<SgIoEmulator>(
        bed_.get(), "/dev/sg" + std::to_string(*d.sg),
        [camera](sg_io_hdr_t& r, const std::uint8_t* cdb, std::uint8_t* data, std::uint8_t* sense) {
          return AnswerWithCamera(*camera, r, cdb, data, sense);
        }));
  }
  // Keeps the order of the scan report, since the tests compare verdicts position by position.
  std::vector<DriveVerdict> Verdicts() const {
    std::vector<DriveVerdict> out;
    for (const DriveReport& r : discovery_->LastScanReport()) out.push_back(r.verdict);
    return out;
  }

  // Declaration order matters, as members are destroyed in reverse. discovery_ goes before the
  // catalog and the connection it was built on, connection_ before its port, and the emulators
  // before the testbed they were given.
  fs::path dir_;
  MockBed bed_;
  std::map<std::string, std::shared_ptr<VirtualCamera>> cameras_;
  std::vector<std::unique_ptr<SgIoEmulator>> emulators_;
  UdevDriveCatalog catalog_;
  SgPassThrough port_{EmulatedSgOptions()};
  // The delay callback returns at once, so a wait requested through it costs the test no time.
  CameraConnection connection_{port_, [](std::chrono::milliseconds) {}};
  std::unique_ptr<CameraDiscovery> discovery_;
};

TEST_F(DiscoveryUmock, OneCameraIsAcceptedWithItsIdentity) {
  Add(OtherVendorStick(0));
  Add(Drive(1));
  EXPECT_EQ(discovery_->ScanForCameras(), 1u);
  EXPECT_EQ(discovery_->CameraList(), std::vector<std::string>{"/dev/sdc"});
  EXPECT_EQ(discovery_->DriveString(), "/dev/sdc");
  EXPECT_EQ(discovery_->ProductName(), u"ZR-100 Live");
  EXPECT_EQ(discovery_->SerialNumber(), u"ZR0000002");
  EXPECT_EQ(discovery_->ProductIdText(), u"0a01");
  EXPECT_EQ(Verdicts(),
            (std::vector<DriveVerdict>{DriveVerdict::VendorMismatch, DriveVerdict::Accepted}));
  // The stick was identified but never sent a vendor command.
  EXPECT_EQ(cameras_.at("/dev/sdb")->counters().transfers, 0u);
  const DriveReport stick = discovery_->LastScanReport()[0];
  EXPECT_EQ(stick.vendorId, 0x0781u);
  // Refused for its vendor id, it was asked nothing more; a listing asks
  // for the serial number itself.
  EXPECT_EQ(stick.serial, u"");
  EXPECT_EQ(discovery_->SerialOf("/dev/sdb"), u"ZR0000001");
}

// One row of the scan table. verdicts has one entry per reported drive, which can be fewer than
// the drives added.
struct ScanCase {
  const char* name;
  std::vector<MockDrive> drives;
  const char* faults;  // for every camera
  std::size_t cameras;
  std::vector<DriveVerdict> verdicts;
};

MockDrive LowerCaseLabel(int i) {
  MockDrive d = Drive(i);
  d.label = "zerlin";
  return d;
}
MockDrive WithoutSerial(int i) {
  MockDrive d = Drive(i);
  d.serial.reset();
  return d;
}
MockDrive NotOnUsb(int i) {
  MockDrive d = Drive(i);
  d.onUsb = false;
  return d;
}
MockDrive OtherModel(int i) {
  MockDrive d = Drive(i);
  d.idProduct = "0b00";
  return d;
}

class DiscoveryScan : public DiscoveryUmock, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(DiscoveryScan, Outcome) {
  const ScanCase& c = GetParam();
  for (const MockDrive& d : c.drives) Add(d, c.faults);
  EXPECT_EQ(discovery_->ScanForCameras(), c.cameras);
  EXPECT_EQ(Verdicts(), c.verdicts);
}

// A drive that is not on USB leaves the report empty instead of getting a verdict. With three
// matching cameras the first two are accepted and the count is 2, while the third is listed as
// NotExamined.
const ScanCase kScanCases[] = {
    {"no_drive", {}, "", 0, {}},
    {"lower_case_label", {LowerCaseLabel(0)}, "", 0, {DriveVerdict::LabelMismatch}},
    {"no_serial", {WithoutSerial(0)}, "", 0, {DriveVerdict::NoSerial}},
    {"removable_drive_not_on_usb", {NotOnUsb(0)}, "", 0, {}},
    {"command_list_refused", {Drive(0)}, "illegal@op:1", 0, {DriveVerdict::CommandListRefused}},
    {"two_cameras_of_one_model",
     {Drive(0), Drive(1), Drive(2)},
     "",
     2,
     {DriveVerdict::Accepted, DriveVerdict::Accepted, DriveVerdict::NotExamined}},
    {"second_camera_of_another_model",
     {Drive(0), OtherModel(1)},
     "",
     1,
     {DriveVerdict::Accepted, DriveVerdict::OtherModel}},
};

// The name becomes part of the test name, so it must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Drives, DiscoveryScan, ::testing::ValuesIn(kScanCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DiscoveryUmock, CameraWithoutPermissionIsReportedAsSuch) {
  Add(Drive(0));
  // Both start with values the checks below reject, so a call that leaves them untouched cannot
  // pass.
  ResultCode openCode = rc::kSuccess;
  std::size_t cameras = 99;
  {
    WithoutDeviceAccess noAccess(bed_, "/dev/sg2");
    port_.Open("/dev/sdb", openCode);
    cameras = discovery_->ScanForCameras();
  }
  EXPECT_EQ(openCode, rc::kAccessDenied);
  EXPECT_EQ(cameras, 0u);
  const auto report = discovery_->LastScanReport();
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].verdict, DriveVerdict::NoPermission) << DescribeVerdict(report[0]);
  EXPECT_EQ(report[0].code, rc::kAccessDenied);
  EXPECT_TRUE(NeedsDeviceAccess(report[0]));
  // Identification needs no access to the device itself.
  EXPECT_TRUE(report[0].identified);
  EXPECT_EQ(report[0].serial, u"ZR0000001");
}

// The monitor looks for the model already accepted: OtherModel(1) at /dev/sdc changes nothing,
// while Drive(2) at /dev/sdd is reported.
TEST_F(DiscoveryUmock, MonitorNoticesASecondCameraOfTheSameModel) {
  Add(Drive(0));
  ASSERT_EQ(discovery_->ScanForCameras(), 1u);
  discovery_->SetConnectionWindowOpen(true);
  EXPECT_FALSE(discovery_->FindOtherCamera());
  Add(OtherModel(1));
  EXPECT_FALSE(discovery_->FindOtherCamera());
  Add(Drive(2));
  EXPECT_TRUE(discovery_->FindOtherCamera());
  EXPECT_EQ(discovery_->OtherCameraList(), std::vector<std::string>{"/dev/sdd"});
  EXPECT_TRUE(discovery_->IsCameraDrivePresent());
}

}  // namespace
}  // namespace velmora::test
