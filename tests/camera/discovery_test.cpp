// Camera discovery against the virtual camera: every drive here is a
// "virtual:<state file>" drive whose USB identity the test states, whose
// command list the virtual camera answers through the real connection
// object, and which a plain list stands in for the drive catalog.
#include "camera/discovery.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "camera/camera_connection.h"
#include "sim/fault_spec.h"
#include "sim/virtual_camera_port.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// No real identification library: only virtual drives are identified.
class NoRealLibrary : public IdentificationLibrary {
 public:
  bool Bind() override { return false; }
  void Unbind() override {}
  bool IsBound() const override { return false; }
  std::string BindProblem() const override { return "no library in this test"; }
  // An empty optional means that no library answered, which differs from a ResultCode reporting a
  // failed call.
  std::optional<ResultCode> GetVenIdAndProdId(const std::string&, UsbIdentity&) override {
    return std::nullopt;
  }
  std::optional<ResultCode> GetUSBSerialAndBcdDevice(const std::string&, std::u16string&,
                                                     std::uint16_t*) override {
    return std::nullopt;
  }
};

// Stands in for plugging and unplugging: tests edit the list between scans. Its order is the order
// in which a scan meets the drives.
class ListCatalog : public DriveCatalog {
 public:
  std::vector<DriveInfo> drives;
  std::vector<DriveInfo> ListRemovableDrives() override { return drives; }
};

// The default identity passes the vendor and serial checks, so a test overrides just the property
// it is about.
VirtualUsbIdentity CameraIdentity(std::u16string serial = u"VC0001",
                                  std::uint16_t productId = 0x0a21) {
  VirtualUsbIdentity id;
  id.vendorId = build::kCameraVendorId;
  id.productId = productId;
  id.bcdDevice = 0x0100;
  id.serial = std::move(serial);
  id.product = u"Live Camera";
  id.manufacturer = u"Camera Maker";
  return id;
}

// Wires discovery to substitutes at its three inputs: catalog_ lists the drives, identities_
// answers the USB queries, and port_ answers the command-list query through connection_. Tests
// change these members directly and then look at what discovery reports.
class DiscoveryTest : public ::testing::Test {
 protected:
  DiscoveryTest() {
    std::string pattern = (fs::temp_directory_path() / "velmora-discovery-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable buffer, and pattern
    // holds the real directory name afterwards.
    if (::mkdtemp(pattern.data())) dir_ = pattern;
    auto library = std::make_unique<VirtualAwareIdentification>(
        std::make_unique<NoRealLibrary>(),
        [this](const std::string& drive) -> std::optional<VirtualUsbIdentity> {
          // Counted before the lookup, so a query for a drive without an identity is counted too.
          ++identityQueries_[drive];
          auto it = identities_.find(drive);
          // A drive with no entry behaves as if no USB device were behind it; a scan then reports
          // IdentificationFailed.
          if (it == identities_.end()) return std::nullopt;
          return it->second;
        });
    discovery_ = std::make_unique<CameraDiscovery>(catalog_, std::move(library),
                                                   MakeCommandListCheck(connection_));
  }
  ~DiscoveryTest() override {
    // Discovery goes before the files it may be working with. As a member it would otherwise live
    // until after this body.
    discovery_.reset();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dir_, ec);
  }

  // Adds a virtual drive with the given identity (none: no device behind it)
  // and label to the catalog; returns its name.
  std::string AddDrive(const std::string& name, std::optional<VirtualUsbIdentity> identity,
                       std::string label = "ZERLIN") {
    const std::string drive = "virtual:" + (dir_ / (name + ".state")).string();
    // Keyed by the complete drive name, prefix and path included, because that is the string the
    // identification callback receives.
    if (identity) identities_[drive] = *identity;
    catalog_.drives.push_back({drive, std::move(label)});
    return drive;
  }
  void SetFaults(const std::string& drive, const char* faults) {
    FaultSpec spec;
    std::string error;
    // A failed ASSERT leaves only this helper; the calling test carries on without the faults.
    ASSERT_TRUE(ParseFaultSpec(faults, spec, error)) << error;
    // Set on the camera of port_, the same port that connection_ uses, so the faults hit the
    // command-list query of a scan.
    port_.Camera(drive)->SetFaults(spec);
  }
  // Gives one verdict per listed drive in catalog order, including drives that the scan did not
  // get to.
  std::vector<DriveVerdict> Verdicts() const {
    std::vector<DriveVerdict> out;
    for (const DriveReport& r : discovery_->LastScanReport()) out.push_back(r.verdict);
    return out;
  }

  fs::path dir_;
  std::map<std::string, VirtualUsbIdentity> identities_;
  std::map<std::string, int> identityQueries_;
  ListCatalog catalog_;
  VirtualCameraPort port_;
  // Built on port_ and therefore declared after it. The empty pause callback lets retries run
  // without waiting.
  CameraConnection connection_{port_, [](std::chrono::milliseconds) {}};
  // Declared last so that it is destroyed before the catalog and the connection it was given.
  std::unique_ptr<CameraDiscovery> discovery_;
};

// ---- One drive: accepted, or refused for one reason ------------------------

struct OneDriveCase {
  // Becomes part of the generated test name, so it may hold only letters, digits and underscores
  // and must be unique in the table.
  const char* name;
  // Empty stands for a listed drive with no USB device behind it.
  std::optional<VirtualUsbIdentity> identity;
  std::string label;
  const char* faults;
  DriveVerdict verdict;
  // Stays 0 where the refusal is a decision about the drive, such as a wrong label, rather than a
  // failed call.
  ResultCode code;
};

VirtualUsbIdentity OtherVendor() {
  VirtualUsbIdentity id = CameraIdentity();
  // Flipping the lowest bit of both bytes gives a different id whatever the camera's vendor id is:
  // 0x1234 would become 0x1335. The cast is needed because the XOR yields an int.
  id.vendorId = static_cast<std::uint16_t>(build::kCameraVendorId ^ 0x0101);
  return id;
}

// The label check is case-sensitive, and a serial of one character is treated like an empty one.
// The op:1 suffix confines a fault to the command-list query. A camera that refuses that query
// gives CommandListRefused with code 0, while one that is gone before it gives OpenFailed with the
// code of the open.
const OneDriveCase kOneDriveCases[] = {
    {"camera", CameraIdentity(), "ZERLIN", "", DriveVerdict::Accepted, 0},
    {"lower_case_label", CameraIdentity(), "zerlin", "", DriveVerdict::LabelMismatch, 0},
    {"label_lost_before_read", CameraIdentity(), "", "", DriveVerdict::LabelMismatch, 0},
    {"other_vendor", OtherVendor(), "ZERLIN", "", DriveVerdict::VendorMismatch, 0},
    {"empty_serial", CameraIdentity(u""), "ZERLIN", "", DriveVerdict::NoSerial,
     rc::kNoSerialNumber},
    {"one_character_serial", CameraIdentity(u"1"), "ZERLIN", "", DriveVerdict::NoSerial,
     rc::kNoSerialNumber},
    {"no_device", std::nullopt, "ZERLIN", "", DriveVerdict::IdentificationFailed, rc::kOpenFailed},
    {"command_list_illegal", CameraIdentity(), "ZERLIN", "illegal@op:1",
     DriveVerdict::CommandListRefused, 0},
    {"command_list_not_supported", CameraIdentity(), "ZERLIN", "status=0x0100@op:1",
     DriveVerdict::CommandListRefused, 0},
    {"unplugged_before_query", CameraIdentity(), "ZERLIN", "unplug=0", DriveVerdict::OpenFailed,
     rc::kFileNotFound},
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which DiscoveryTest
// already brings in.
class OneDrive : public DiscoveryTest, public ::testing::WithParamInterface<OneDriveCase> {};

TEST_P(OneDrive, VerdictOfTheScan) {
  const OneDriveCase& c = GetParam();
  const std::string drive = AddDrive("cam", c.identity, c.label);
  // An empty fault text leaves the virtual camera as it is.
  if (*c.faults) SetFaults(drive, c.faults);

  const bool accepted = c.verdict == DriveVerdict::Accepted;
  EXPECT_EQ(discovery_->ScanForCameras(), accepted ? 1u : 0u);
  const auto report = discovery_->LastScanReport();
  // ASSERT, because the lines below index the first entry.
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].verdict, c.verdict) << DescribeVerdict(report[0]);
  EXPECT_EQ(report[0].code, c.code);
  EXPECT_EQ(report[0].drive.node, drive);
  EXPECT_FALSE(DescribeVerdict(report[0]).empty());
  if (accepted) {
    EXPECT_EQ(discovery_->CameraList(), std::vector<std::string>{drive});
    EXPECT_EQ(discovery_->DriveString(), drive);
    EXPECT_EQ(discovery_->ProductName(), u"Live Camera");
    EXPECT_EQ(discovery_->SerialNumber(), u"VC0001");
    // The id is written as four lower-case hex digits with the leading zero kept: 0x0a21 becomes
    // 0a21.
    EXPECT_EQ(discovery_->ProductIdText(), u"0a21");
  } else {
    EXPECT_TRUE(discovery_->CameraList().empty());
    EXPECT_EQ(discovery_->DriveString(), "");
    // The identity of a refused drive is not kept.
    EXPECT_EQ(discovery_->ProductName(), u"");
    EXPECT_EQ(discovery_->SerialNumber(), u"");
  }
}

INSTANTIATE_TEST_SUITE_P(Discovery, OneDrive, ::testing::ValuesIn(kOneDriveCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DiscoveryTest, EachCandidateIsOpenedOnceAndAFailedQueryIsKept) {
  const std::string good = AddDrive("good", CameraIdentity(u"SERIAL-A"));
  // Added second so that its query is the last one the connection runs; the error checks at the
  // end look at that last result.
  const std::string refusing = AddDrive("refusing", CameraIdentity(u"SERIAL-B"));
  SetFaults(refusing, "fail@op:1");

  EXPECT_EQ(discovery_->ScanForCameras(), 1u);
  // A single open per drive shows that identification does not open the camera and that a failed
  // query is not tried again on a new open.
  EXPECT_EQ(port_.Camera(good)->counters().opens, 1u);
  EXPECT_EQ(port_.Camera(refusing)->counters().opens, 1u);
  // The failed command-list query leaves its text and code behind.
  EXPECT_EQ(connection_.LastErrorText(), "Cannot Get Command IDs");
  EXPECT_EQ(connection_.LastResult(), rc::kGeneralFailure);
  EXPECT_TRUE(connection_.LastDetail().hasSense);
  EXPECT_EQ(connection_.LastDetail().senseKey, 3);
}

TEST_F(DiscoveryTest, DriveRefusedForVendorOrLabelIsAskedNothingMore) {
  const std::string stick = AddDrive("stick", OtherVendor(), "ZERLIN");
  const std::string labelled = AddDrive("labelled", CameraIdentity(), "BACKUP");
  EXPECT_EQ(discovery_->ScanForCameras(), 0u);
  for (const DriveReport& r : discovery_->LastScanReport()) {
    // The vendor and product ids were read even though the drive was refused, so a listing can
    // still show them.
    EXPECT_TRUE(r.identified);
    EXPECT_EQ(r.serial, u"") << "no serial query during a scan";
  }
  // One identity query has to be enough for both the vendor and the label decision.
  EXPECT_EQ(identityQueries_[stick], 1);
  EXPECT_EQ(identityQueries_[labelled], 1);
  EXPECT_EQ(port_.Camera(stick)->counters().opens, 0u);
  // A listing that wants the serial asks for it itself.
  EXPECT_EQ(discovery_->SerialOf(stick), u"VC0001");
}

TEST_F(DiscoveryTest, CameraHeldByAnotherUserIsInUse) {
  const std::string drive = AddDrive("busy", CameraIdentity());
  // The scan has to wait for the lock before it gives up; 50 ms keeps that wait short.
  port_.SetLockWait(std::chrono::milliseconds(50));
  VirtualCameraPort otherProgram;  // a second user of the same state file
  ResultCode code = rc::kGeneralFailure;
  // The lock lasts as long as this device object does, so held must stay alive during the first
  // scan.
  auto held = otherProgram.Open(drive, code);
  ASSERT_TRUE(held) << code;

  EXPECT_EQ(discovery_->ScanForCameras(), 0u);
  const auto report = discovery_->LastScanReport();
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].verdict, DriveVerdict::InUse);
  EXPECT_EQ(report[0].code, kDriveInUse);
  EXPECT_NE(DescribeVerdict(report[0]).find("another program"), std::string::npos);

  // Releasing the device is the only change before the second scan, so the earlier refusal came
  // from the lock alone.
  held.reset();
  EXPECT_EQ(discovery_->ScanForCameras(), 1u);
}

TEST_F(DiscoveryTest, RealDriveWithoutTheLibraryIsRefused) {
  // Without the virtual: prefix the drive is passed on to NoRealLibrary, whose empty answer
  // becomes the NoIdentificationLibrary verdict.
  catalog_.drives.push_back({"/dev/sdq", "ZERLIN"});
  // A failed bind does not block scanning; the scan below still runs and reports the reason per
  // drive.
  EXPECT_FALSE(discovery_->BindIdentificationLibrary());
  EXPECT_EQ(discovery_->IdentificationProblem(), "no library in this test");
  EXPECT_EQ(discovery_->ScanForCameras(), 0u);
  EXPECT_EQ(Verdicts(), std::vector<DriveVerdict>{DriveVerdict::NoIdentificationLibrary});
}

TEST_F(DiscoveryTest, NoDrivesNoCamera) {
  // An empty catalog is a normal result: no cameras and no report entries, rather than an error.
  EXPECT_EQ(discovery_->ScanForCameras(), 0u);
  EXPECT_TRUE(discovery_->LastScanReport().empty());
}

// ---- Several drives ----------------------------------------------------------

TEST_F(DiscoveryTest, TwoCamerasOfOneModelStopTheScan) {
  const std::string first = AddDrive("a", CameraIdentity(u"SERIAL-A"));
  // A refused drive between two cameras does not end the scan; it gets its verdict and the scan
  // goes on to the next drive.
  AddDrive("stick", OtherVendor(), "STICK");
  const std::string second = AddDrive("b", CameraIdentity(u"SERIAL-B"));
  const std::string third = AddDrive("c", CameraIdentity(u"SERIAL-C"));

  // The scan ends at the second match, so three matching cameras still give 2. The third stays in
  // the report as NotExamined.
  EXPECT_EQ(discovery_->ScanForCameras(), 2u);
  EXPECT_EQ(discovery_->CameraList(), (std::vector<std::string>{first, second}));
  EXPECT_EQ(discovery_->DriveString(), first);
  // The identity texts are those of the last camera accepted.
  EXPECT_EQ(discovery_->SerialNumber(), u"SERIAL-B");
  EXPECT_EQ(Verdicts(),
            (std::vector<DriveVerdict>{DriveVerdict::Accepted, DriveVerdict::VendorMismatch,
                                       DriveVerdict::Accepted, DriveVerdict::NotExamined}));
  // Nothing was asked of the drive after the second camera.
  EXPECT_EQ(port_.Camera(third)->counters().transfers, 0u);
}

TEST_F(DiscoveryTest, SecondCameraMustBeTheSameModelWithASerial) {
  const std::string first = AddDrive("a", CameraIdentity(u"SERIAL-A", 0x0a21));
  // Once the first camera is accepted, its product id 0x0a21 is required of later ones, so 0x0b00
  // is refused although it would pass as the first drive.
  AddDrive("other-model", CameraIdentity(u"SERIAL-B", 0x0b00));
  AddDrive("same-model-no-serial", CameraIdentity(u"", 0x0a21));

  EXPECT_EQ(discovery_->ScanForCameras(), 1u);
  EXPECT_EQ(discovery_->CameraList(), std::vector<std::string>{first});
  EXPECT_EQ(Verdicts(), (std::vector<DriveVerdict>{DriveVerdict::Accepted, DriveVerdict::OtherModel,
                                                   DriveVerdict::NoSerial}));
  // Candidates refused after an accepted camera must not overwrite the identity texts of that
  // camera.
  EXPECT_EQ(discovery_->ProductIdText(), u"0a21");
  EXPECT_EQ(discovery_->SerialNumber(), u"SERIAL-A");
}

TEST_F(DiscoveryTest, RescanWithoutCameraForgetsTheEarlierOne) {
  AddDrive("a", CameraIdentity());
  ASSERT_EQ(discovery_->ScanForCameras(), 1u);
  catalog_.drives.clear();
  // A scan starts from nothing, so finding no camera also clears the drive name and the texts left
  // by the previous scan.
  EXPECT_EQ(discovery_->ScanForCameras(), 0u);
  EXPECT_EQ(discovery_->DriveString(), "");
  EXPECT_EQ(discovery_->ProductName(), u"");
  EXPECT_FALSE(discovery_->IsCameraDrivePresent());
}

TEST_F(DiscoveryTest, SerialGateFollowsTheCameraList) {
  const std::string first = AddDrive("a", CameraIdentity(u"SERIAL-A", 0x0a21));
  const std::string other = AddDrive("b", CameraIdentity(u"SERIAL-B", 0x0b00));
  std::u16string serial;
  // No camera known: any device with a serial number passes.
  EXPECT_TRUE(discovery_->SerialGate(other, u"0b00", serial));
  EXPECT_EQ(serial, u"SERIAL-B");

  // Takes the second drive out of the catalog only. Its entry in identities_ remains, so the gate
  // can still read its serial below.
  catalog_.drives.pop_back();
  ASSERT_EQ(discovery_->ScanForCameras(), 1u);
  // One camera known: only its product id passes; the serial comes back either way.
  EXPECT_FALSE(discovery_->SerialGate(other, u"0b00", serial));
  EXPECT_EQ(serial, u"SERIAL-B");
  EXPECT_TRUE(discovery_->SerialGate(first, u"0a21", serial));
  EXPECT_EQ(serial, u"SERIAL-A");
}

TEST_F(DiscoveryTest, SingleDriveChecksDoNotTouchTheCameraList) {
  const std::string drive = AddDrive("a", CameraIdentity());
  const DriveInfo info = catalog_.drives.back();

  // The light check decides from the label and USB identity and leaves both the camera and the
  // stored texts alone.
  EXPECT_TRUE(discovery_->IsCameraDriveLight(info));
  EXPECT_EQ(port_.Camera(drive)->counters().transfers, 0u);  // no command-list query
  EXPECT_EQ(discovery_->ProductName(), u"");                 // nothing stored

  // The full check sends the command-list query and stores the identity texts, but adding to the
  // camera list is left to ScanForCameras.
  EXPECT_TRUE(discovery_->IsCameraDrive(info));
  EXPECT_GT(port_.Camera(drive)->counters().transfers, 0u);
  EXPECT_EQ(discovery_->ProductName(), u"Live Camera");
  EXPECT_TRUE(discovery_->CameraList().empty());
}

// ---- The camera monitor's checks ---------------------------------------------

TEST_F(DiscoveryTest, FindOtherCamera) {
  const std::string connected = AddDrive("a", CameraIdentity(u"SERIAL-A", 0x0a21));
  ASSERT_EQ(discovery_->ScanForCameras(), 1u);
  // Added after the scan, so it is in the catalog but not in the camera list, as if plugged in
  // while the first camera was connected.
  AddDrive("other-model", CameraIdentity(u"SERIAL-X", 0x0b00));

  discovery_->SetConnectionWindowOpen(true);
  EXPECT_FALSE(discovery_->FindOtherCamera()) << "a camera of another model is not reported";

  const std::string same = AddDrive("b", CameraIdentity(u"SERIAL-B", 0x0a21));
  EXPECT_TRUE(discovery_->FindOtherCamera());
  // The connected camera matches its own model too, yet it must not appear here as another camera.
  EXPECT_EQ(discovery_->OtherCameraList(), std::vector<std::string>{same});
  // The search must not send commands to the other camera, so it can do no more than the light
  // check does.
  EXPECT_EQ(port_.Camera(same)->counters().transfers, 0u);

  // Closing the window makes the next search return false and empty its list, while the connected
  // camera stays known.
  discovery_->SetConnectionWindowOpen(false);
  EXPECT_FALSE(discovery_->FindOtherCamera()) << "the re-scan runs only while the window is open";
  EXPECT_TRUE(discovery_->OtherCameraList().empty());
  EXPECT_EQ(discovery_->CameraList(), std::vector<std::string>{connected});
}

TEST_F(DiscoveryTest, FindOtherCameraNeedsAConnectedCamera) {
  // The drive would qualify, but no scan has accepted it, so there is no connected model to
  // compare others with.
  AddDrive("a", CameraIdentity());
  discovery_->SetConnectionWindowOpen(true);
  EXPECT_FALSE(discovery_->FindOtherCamera());
}

TEST_F(DiscoveryTest, DrivePresence) {
  EXPECT_FALSE(discovery_->IsCameraDrivePresent());
  AddDrive("a", CameraIdentity());
  ASSERT_EQ(discovery_->ScanForCameras(), 1u);
  EXPECT_TRUE(discovery_->IsCameraDrivePresent());
  catalog_.drives.clear();
  // No scan runs between the removal and this check, so presence is judged from the current
  // catalog and not from the last scan's result.
  EXPECT_FALSE(discovery_->IsCameraDrivePresent());
}

// The monitor's thread never sees the camera list while a scan rewrites it.
TEST_F(DiscoveryTest, MonitorNeverSeesAScanHalfDone) {
  AddDrive("a", CameraIdentity());
  ASSERT_EQ(discovery_->ScanForCameras(), 1u);
  discovery_->SetConnectionWindowOpen(true);
  std::atomic<bool> stop{false};
  std::atomic<int> badReads{0};
  std::thread monitor([&] {
    while (!stop.load()) {
      // The one drive listed is the connected camera, so a true result means that the search did
      // not recognise it as already known, as could happen with a half-rewritten list.
      if (discovery_->FindOtherCamera()) ++badReads;
      // The catalog stays the same while both threads run, so the list must hold one camera at
      // every look; a scan that cleared it in view of this thread would show as size 0.
      if (discovery_->CameraList().size() != 1 || !discovery_->IsCameraDrivePresent()) ++badReads;
    }
  });
  for (int i = 0; i < 30; ++i) discovery_->ScanForCameras();
  stop = true;
  // The join has to come before the count is read, and before the fixture that the thread uses is
  // torn down.
  monitor.join();
  EXPECT_EQ(badReads.load(), 0);
}

TEST(DriveVerdictText, PermissionProblemSaysWhatToDo) {
  // Filled in by hand, since the text depends on the report alone and needs no scan.
  DriveReport report;
  report.verdict = DriveVerdict::NoPermission;
  report.code = rc::kAccessDenied;
  EXPECT_TRUE(NeedsDeviceAccess(report));
  EXPECT_NE(DescribeVerdict(report).find("udev rule"), std::string::npos);
  // The advice must point to the udev rule and not suggest running the program as root.
  EXPECT_EQ(DescribeVerdict(report).find("root"), std::string::npos);
}

}  // namespace
}  // namespace velmora
