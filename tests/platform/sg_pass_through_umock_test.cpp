// The real SCSI generic adapter, unmodified, against the virtual camera's
// protocol logic: umockdev provides sysfs and the device nodes, and an ioctl
// handler answers SG_IO on the mocked node with the virtual camera.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "camera/camera_connection.h"
#include "camera/camera_transport.h"
#include "platform/linux/sg_pass_through.h"
#include "sim/fault_spec.h"
#include "sim/virtual_camera.h"
#include "support/sg_io_emulator.h"
#include "support/umock_devices.h"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, camera state file, mock bed and adapter. A test adds a
// drive to bed_, calls Emulate for the node the adapter will open, and then works through port_.
// The ioctl handler reads camera_ and ioctlErrno_ through the captured this at each request, so
// faults and errors may be changed after Emulate.
class SgPassThroughUmock : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InMockEnvironment()) << "run under umockdev-wrapper";
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array.
    char pattern[] = "/tmp/velmora-sg-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    camera_ = std::make_unique<VirtualCamera>((dir_ / "camera.state").string());
    ASSERT_EQ(camera_->Attach(), rc::kSuccess);
  }
  // The emulator goes first because its handler still refers to camera_. Taking an error_code
  // keeps a failed clean-up from throwing.
  void TearDown() override {
    emulator_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Emulate(const std::string& node) {
    emulator_ = std::make_unique<SgIoEmulator>(
        bed_.get(), node,
        [this](sg_io_hdr_t& r, const std::uint8_t* cdb, std::uint8_t* data, std::uint8_t* sense) {
          // A set errno is returned before the camera is asked, so the camera sees nothing of that
          // request.
          if (ioctlErrno_ != 0) return ioctlErrno_;
          return AnswerWithCamera(*camera_, r, cdb, data, sense);
        });
    ASSERT_TRUE(emulator_->attached());
  }
  // Replaces the camera's faults with the parsed text. A failed ASSERT leaves just this helper, so
  // after a bad text the test goes on with the faults the camera had before.
  void SetFaults(const char* text) {
    FaultSpec spec;
    std::string error;
    ASSERT_TRUE(ParseFaultSpec(text, spec, error)) << error;
    camera_->SetFaults(spec);
  }

  fs::path dir_;
  MockBed bed_;
  std::unique_ptr<VirtualCamera> camera_;
  std::unique_ptr<SgIoEmulator> emulator_;
  // 0 lets the camera answer; another value becomes the errno of the emulated ioctl.
  int ioctlErrno_ = 0;
  SgPassThrough port_{EmulatedSgOptions()};
  // Handed to the transport in place of real pauses, so the busy cases with their retries take no
  // time.
  CameraTransport::Sleeper noSleep_ = [](std::chrono::milliseconds) {};
};

struct NodeChoiceCase {
  const char* name;
  // Without a value the mocked drive has no generic node.
  std::optional<int> sg;
  const char* expected;
};

TEST_F(SgPassThroughUmock, NodeChoice) {
  const NodeChoiceCase cases[] = {
      {"generic node named in sysfs", 3, "/dev/sg3"},
      {"no generic node: block node", std::nullopt, "/dev/sdc"},
  };
  // Both drives stay in the same bed, so each needs its own name, minor and USB port: 1 gives sdb,
  // minor 16, and 2 gives sdc, minor 32. The increment comes after the name and the minor have
  // used the value.
  int port = 1;
  for (const NodeChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    MockDrive d;
    d.disk = port == 1 ? "sdb" : "sdc";
    d.minor = 16 * port;
    d.usbPort = port++;
    d.sg = c.sg;
    const std::string drive = bed_.Add(d);
    std::string node;
    EXPECT_EQ(port_.ResolveNode(drive, node), rc::kSuccess);
    EXPECT_EQ(node, c.expected);
  }
}

TEST_F(SgPassThroughUmock, CommandListThroughTheGenericNode) {
  const std::string drive = bed_.Add(MockDrive{});
  Emulate("/dev/sg2");
  CameraConnection connection(port_, noSleep_);
  EXPECT_TRUE(connection.CheckCommandIds(drive)) << connection.LastErrorText();
  // One exchange counts as one command phase at the camera but takes at least two requests at the
  // node, since the response is fetched separately.
  EXPECT_EQ(camera_->counters().commandPhases, 1u);
  EXPECT_GE(emulator_->requests(), 2);
}

TEST_F(SgPassThroughUmock, RecordRoundTripThroughTheGenericNode) {
  const std::string drive = bed_.Add(MockDrive{});
  Emulate("/dev/sg2");

  std::vector<std::uint8_t> wifi(kWifiRecordSize);
  // The bytes run 1, 8, 15 and so on, and wrap at i = 37, where 260 becomes 4. Neighbours differ,
  // so a shifted or partly written record shows up.
  for (std::size_t i = 0; i < wifi.size(); ++i) wifi[i] = static_cast<std::uint8_t>(i * 7 + 1);
  CameraTransport writer(port_, drive, noSleep_);
  ASSERT_EQ(writer.WriteWifiApInfo(wifi.data(), static_cast<std::uint32_t>(wifi.size())),
            rc::kSuccess);
  EXPECT_EQ(camera_->state().wifi, wifi);

  std::array<std::uint8_t, kBlockSize> response{};
  // A second transport reads the record back, so the answer cannot come from anything the writer
  // kept. The record follows the block header in the response.
  CameraTransport reader(port_, drive, noSleep_);
  ASSERT_EQ(reader.ReadWifiApInfo(response.data()), rc::kSuccess);
  EXPECT_TRUE(std::equal(wifi.begin(), wifi.end(), response.begin() + kBlockHeaderSize));
}

// umockdev stands in for a block node with an ordinary file, which the
// adapter rightly refuses to send commands to; the fallback is checked up to
// the choice of node and that refusal.
TEST_F(SgPassThroughUmock, BlockNodeFallbackSendsNothingToAnOrdinaryFile) {
  MockDrive d;
  d.sg.reset();
  const std::string drive = bed_.Add(d);
  std::string node;
  ASSERT_EQ(port_.ResolveNode(drive, node), rc::kSuccess);
  EXPECT_EQ(node, drive);
  // Starts as success, so the refusal code has to come from Open.
  ResultCode code = rc::kSuccess;
  EXPECT_FALSE(port_.Open(drive, code));
  EXPECT_EQ(code, kRefusedDriveName);
}

// The camera's answers reach the transport through the adapter's sense
// handling unchanged.
TEST_F(SgPassThroughUmock, CameraAnswersBecomeResultCodes) {
  // Three busy answers are outlasted by the transport's retries and end in success; 25 are more
  // than it puts up with and end in a general failure.
  struct Case {
    const char* faults;
    ResultCode code;
  } cases[] = {
      {"illegal@op:1", rc::kNotSupported}, {"status=0x0100@op:1", rc::kNotSupported},
      {"busy=3@op:1", rc::kSuccess},       {"busy=25@op:1", rc::kGeneralFailure},
      {"fail@op:1", rc::kGeneralFailure},
  };
  const std::string drive = bed_.Add(MockDrive{});
  Emulate("/dev/sg2");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faults);
    SetFaults(c.faults);
    std::array<std::uint8_t, kBlockSize> response{};
    CameraTransport transport(port_, drive, noSleep_);
    EXPECT_EQ(transport.GetCommandIds(response.data()), c.code);
  }
}

TEST_F(SgPassThroughUmock, FailedIoctlKeepsItsErrno) {
  const std::string drive = bed_.Add(MockDrive{});
  Emulate("/dev/sg2");
  for (int error : {ENODEV, EIO, EACCES}) {
    SCOPED_TRACE(error);
    ioctlErrno_ = error;
    ResultCode code = rc::kGeneralFailure;
    auto device = port_.Open(drive, code);
    // Open has to succeed although the ioctl error is already set; the errno is expected from the
    // transfer.
    ASSERT_TRUE(device);
    std::array<std::uint8_t, kBlockSize> block{};
    const TransferStatus status = device->Transfer(
        {0x7A, 0x07, 0, 0, 0, 0, 0, 0, 0}, DataDirection::FromDevice, block.data(), block.size());
    EXPECT_EQ(status.kind, TransferStatus::Kind::Failed);
    EXPECT_EQ(status.systemError, error);
  }
}

TEST_F(SgPassThroughUmock, OpenErrors) {
  const std::string drive = bed_.Add(MockDrive{});
  ResultCode code = rc::kSuccess;
  Emulate("/dev/sg2");

  // A node this user may not open read-write.
  {
    WithoutDeviceAccess noAccess(bed_, "/dev/sg2");
    EXPECT_FALSE(port_.Open(drive, code));
  }
  EXPECT_EQ(code, rc::kAccessDenied);

  // sysfs names sg2 but its node is gone.
  ASSERT_EQ(::unlink(bed_.DevFile("/dev/sg2").c_str()), 0);
  // Open does not fall back to the block node here: that one is an ordinary file and would give
  // kRefusedDriveName instead.
  EXPECT_FALSE(port_.Open(drive, code));
  EXPECT_EQ(code, rc::kFileNotFound);

  // Not a device node path at all.
  EXPECT_FALSE(port_.Open("/dev/../etc/passwd", code));
  // The path begins with /dev/ but leads out of it, so a look at the prefix alone would let it
  // through.
  EXPECT_EQ(code, kRefusedDriveName);
}

}  // namespace
}  // namespace velmora::test
