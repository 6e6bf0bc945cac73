// velmora-cli's drive list and its search for the camera, on drives mocked
// with umockdev; a mocked camera's generic node is answered by a virtual
// camera through the real SCSI generic adapter.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/find_camera.h"
#include "ports/camera_ports.h"
#include "support/sg_io_emulator.h"
#include "support/umock_devices.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Index 0 shows up as /dev/sdb with serial ZR0000001 and generic node /dev/sg2, index 1 as
// /dev/sdc with ZR0000002; the expected texts below rely on this numbering.
MockDrive Drive(int i) { return NumberedCamera(i); }

// Runs the CLI in process against a testbed and a temporary directory of its own for each test,
// with SetUp and TearDown switching the process-wide pass-through factory around it.
class CliUmock : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InMockEnvironment()) << "run under umockdev-wrapper";
    // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
    char pattern[] = "/tmp/velmora-cli-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // RunCli takes only arguments and streams, so the emulated adapter has to reach it through
    // this global factory.
    SetSystemPassThroughFactory(
        [] { return std::make_unique<SgPassThrough>(EmulatedSgOptions()); });
  }
  void TearDown() override {
    // The factory outlives the fixture, so it is emptied here lest the next test inherit it.
    SetSystemPassThroughFactory({});
    // Emulators go while the testbed they were built on still exists, and before the directory
    // that holds their cameras' state files is deleted.
    emulators_.clear();
    std::error_code ec;
    // With the error_code overload a failed removal does not throw out of TearDown.
    fs::remove_all(dir_, ec);
  }
  // A mocked drive; with a generic node, a virtual camera answers behind it.
  void Add(const MockDrive& d) {
    bed_.Add(d);
    // Without a generic node there is nothing to answer on, so the drive is mocked and gets no
    // camera.
    if (!d.sg) return;
    // The state file is named after the disk, so two drives in one test do not share state. The
    // handler's copy of the shared pointer keeps the camera alive after Add returns.
    auto camera = std::make_shared<VirtualCamera>((dir_ / (d.disk + ".state")).string());
    // A failure here leaves only Add, not the calling test, which then goes on with a mocked drive
    // that nothing answers for.
    ASSERT_EQ(camera->Attach(), rc::kSuccess);
    emulators_.push_back(std::make_unique<SgIoEmulator>(
        bed_.get(), "/dev/sg" + std::to_string(*d.sg),
        [camera](sg_io_hdr_t& r, const std::uint8_t* cdb, std::uint8_t* data, std::uint8_t* sense) {
          return AnswerWithCamera(*camera, r, cdb, data, sense);
        }));
  }
  Outcome Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome o;
    o.status = cli::RunCli(args, out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
  }
  std::string VirtualOption() const {
    return "--virtual-camera=" + (dir_ / "virtual.state").string();
  }

  // Declared in this order so that destruction, which runs backwards, also drops the emulators
  // before the testbed.
  fs::path dir_;
  MockBed bed_;
  std::vector<std::unique_ptr<SgIoEmulator>> emulators_;
};

TEST_F(CliUmock, ListWithoutDrivesSaysSoInOneLine) {
  const Outcome o = Run({"list"});
  EXPECT_EQ(o.status, cli::kExitOk);
  EXPECT_EQ(o.out, "No removable USB drives found.\n");
  EXPECT_EQ(o.err, "");
}

TEST_F(CliUmock, ListShowsEachDriveAndItsVerdict) {
  MockDrive stick = Drive(0);
  stick.idVendor = "0781";
  stick.idProduct = "5581";
  stick.product = "Ultra";
  stick.label = "STICK\x1b[2J";  // a label is outside input, shown without control characters
  Add(stick);
  Add(Drive(1));
  const Outcome o = Run({"list"});
  EXPECT_EQ(o.status, cli::kExitOk);
  // The escape byte in the stick's label comes out as "?", while the printable "[2J" after it
  // stays. The second drive keeps its defaults and is the only one counted as a camera.
  EXPECT_EQ(
      o.out,
      "/dev/sdb  label \"STICK?[2J\"  id 0781:5581  serial \"ZR0000001\"  product \"Ultra\"\n"
      "    not a camera: USB vendor id is not the camera maker's\n"
      "/dev/sdc  label \"ZERLIN\"  id 33e5:0a01  serial \"ZR0000002\"  product \"ZR-100 Live\"\n"
      "    accepted as a camera\n"
      "1 camera found: /dev/sdc\n");
}

TEST_F(CliUmock, CameraWithoutGenericNodeGetsTheSgHint) {
  MockDrive d = Drive(0);
  // Cleared before Add, which looks at this field to decide whether to start an emulator.
  d.sg.reset();
  Add(d);
  const Outcome o = Run({"list"});
  EXPECT_EQ(o.status, cli::kExitOk);
  EXPECT_NE(o.out.find("load the sg module (sudo modprobe sg)"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("No camera found."), std::string::npos) << o.out;
}

TEST_F(CliUmock, ListTakesInTheVirtualCamera) {
  // No drive is mocked here, so the one camera listed can only come from the option.
  const Outcome o = Run({VirtualOption(), "list"});
  EXPECT_EQ(o.status, cli::kExitOk);
  const std::string drive = "virtual:" + (dir_ / "virtual.state").string();
  EXPECT_NE(o.out.find(drive + "  label \"ZERLIN\""), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("accepted as a camera"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("1 camera found: " + drive), std::string::npos) << o.out;
}

TEST_F(CliUmock, CommandsFindTheCameraThemselves) {
  Add(Drive(0));
  // No device is named in either command, so each run has to search for the single camera anew.
  const Outcome read = Run({"read"});
  EXPECT_EQ(read.status, cli::kExitOk) << read.err;
  EXPECT_NE(read.out.find("\"wifi\""), std::string::npos) << read.out;
  const Outcome commands = Run({"commands"});
  EXPECT_EQ(commands.status, cli::kExitOk) << commands.err;
  EXPECT_NE(commands.out.find("Accepted"), std::string::npos) << commands.out;
}

TEST_F(CliUmock, NoCameraOrSeveral) {
  const struct {
    const char* name;
    int drives;
    const char* message;
  } cases[] = {
      {"none", 0, "no camera found"},
      {"two", 2, "two or more cameras found (/dev/sdb, /dev/sdc)"},
  };
  int added = 0;  // the cases add drives in turn to one testbed
  // Drives are never taken away between cases, so the counts must not fall from one row to the
  // next: the first case adds none, the second adds drives 0 and 1, which become /dev/sdb and
  // /dev/sdc.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (; added < c.drives; ++added) Add(Drive(added));
    const Outcome o = Run({"last-error"});
    // Unlike list, which succeeds without a camera, a command that needs exactly one fails with
    // the usage status.
    EXPECT_EQ(o.status, cli::kExitUsage);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
}

TEST_F(CliUmock, CameraWithoutPermissionGetsInstructions) {
  Add(Drive(0));
  Outcome list, read;
  {
    // Both runs must happen inside this block, while the guard is alive; the checks after it need
    // only the saved outcomes.
    WithoutDeviceAccess noAccess(bed_, "/dev/sg2");
    list = Run({"list"});
    read = Run({"read"});
  }
  EXPECT_EQ(list.status, cli::kExitOk);
  EXPECT_NE(list.out.find("this user may not open the device"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("udev rule"), std::string::npos) << list.out;
  EXPECT_EQ(read.status, cli::kExitUsage);
  EXPECT_NE(read.err.find("may not be opened by this user"), std::string::npos) << read.err;
  EXPECT_NE(read.err.find("replug"), std::string::npos) << read.err;
  // Neither text may contain "root", even as part of a longer word.
  for (const std::string& text : {list.out, read.err})
    EXPECT_EQ(text.find("root"), std::string::npos) << text;
}

}  // namespace
}  // namespace velmora::test
