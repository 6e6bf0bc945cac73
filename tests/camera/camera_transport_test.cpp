/*
 * Runs CameraTransport against a simulated camera instead of hardware and checks what it returns,
 * how often it retries and what reaches the device. Most tests go through a fixture that turns a
 * fault text into a camera with that behaviour, calls the transport, then compares the result code
 * with the camera's own counters and the number of pauses. The last two tests build their
 * transports directly, to check which drive names get as far as the port and which codes come back
 * from a failed open.
 */
#include "camera/camera_transport.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/virtual_camera_port.h"
#include "support/sim_test_support.h"

namespace velmora {
namespace {

using velmora::testing::TempDir;
using velmora::testing::U16;
using velmora::testing::U32;

// Forwards to another port and remembers which drives were opened.
class RecordingPort : public PassThrough {
 public:
  // The wrapped port is held by reference and not owned, so it must outlive this object.
  explicit RecordingPort(PassThrough& next) : next_(next) {}
  std::unique_ptr<PassThroughDevice> Open(const std::string& drive, ResultCode& error) override {
    // Recorded before forwarding, so an open that the next port refuses still counts as having
    // reached the port.
    opened.push_back(drive);
    return next_.Open(drive, error);
  }
  std::vector<std::string> opened;

 private:
  PassThrough& next_;
};

// Calling Transport() again destroys the port and transport of the previous call, so a reference
// from an earlier call must not be used afterwards.
class TransportTest : public ::testing::Test {
 protected:
  // A transport on a fresh virtual camera with the given faults; pauses are
  // counted instead of slept.
  CameraTransport& Transport(const char* faults = "") {
    FaultSpec spec;
    std::string error;
    // EXPECT rather than ASSERT, because a failed ASSERT returns void and this function has to
    // return a reference.
    EXPECT_TRUE(ParseFaultSpec(faults, spec, error)) << error;
    port_ = std::make_unique<VirtualCameraPort>(spec);
    transport_ =
        std::make_unique<CameraTransport>(*port_, drive_, [this](std::chrono::milliseconds d) {
          // Checked on every pause, so a wait of another length fails whichever test caused it.
          // Nothing sleeps: 19 pauses would otherwise cost 950 ms.
          EXPECT_EQ(d.count(), 50);
          ++pauses_;
        });
    return *transport_;
  }
  // Dereferences port_, so Transport() must have been called first in the test.
  VirtualCamera& Camera() { return *port_->Camera(drive_); }

  TempDir dir_;
  // Initialised from dir_, which therefore has to be declared above it.
  std::string drive_ = "virtual:" + dir_.File("camera.state");
  std::unique_ptr<VirtualCameraPort> port_;
  // Declared after port_ so that it is destroyed first, since it was built on that port.
  std::unique_ptr<CameraTransport> transport_;
  int pauses_ = 0;
};

// Solves length = 1428 + 4 * n for n: 1440 gives 3 and 8176 gives 1687. The length must be at
// least 1428, or the unsigned subtraction wraps, and a remainder below 4 is dropped.
std::vector<std::uint8_t> UstreamOfLength(std::size_t length) {
  return velmora::testing::UstreamRecord(static_cast<std::uint32_t>((length - 1428) / 4));
}

TEST_F(TransportTest, ReadsThePayloadAtOffset16AndClearsTheRest) {
  CameraTransport& t = Transport();
  // Filled with 0xEE so that a byte the transport leaves untouched cannot pass for a cleared one.
  std::vector<std::uint8_t> response(kBlockSize, 0xEE);
  ASSERT_EQ(t.ReadWifiApInfo(response.data()), 0);
  const auto sample = VirtualCamera::SampleState();
  EXPECT_TRUE(std::equal(sample.wifi.begin(), sample.wifi.end(), response.begin() + 16));
  // The record takes 104 bytes after offset 16, so the bytes from 120 to the end of the block must
  // be zero.
  for (std::size_t i = 16 + 104; i < kBlockSize; ++i) ASSERT_EQ(response[i], 0) << i;

  ASSERT_EQ(t.GetCommandIds(response.data()), 0);
  EXPECT_EQ(U32(response.data() + 16), 8u);
  ASSERT_EQ(t.GetLastErrorInfo(response.data()), 0);
  EXPECT_EQ(U32(response.data() + 16), 0u);
}

TEST_F(TransportTest, WriteThenReadRoundTrips) {
  CameraTransport& t = Transport();
  std::vector<std::uint8_t> wifi(104, 0);
  wifi[0] = 1;
  std::memcpy(wifi.data() + 5, "abc", 3);
  ASSERT_EQ(t.WriteWifiApInfo(wifi.data(), 104), 0);
  std::vector<std::uint8_t> sns(5929, 7);
  ASSERT_EQ(t.WriteSnsInfo(sns.data(), 5929), 0);
  const auto ustream = UstreamOfLength(1440);
  ASSERT_EQ(t.WriteUstreamData(ustream.data(), 1440), 0);
  // Compared with the camera's stored state rather than only read back, so that matching mistakes
  // in writing and reading cannot cancel out.
  EXPECT_EQ(Camera().state().wifi, wifi);
  EXPECT_EQ(Camera().state().sns, sns);
  EXPECT_EQ(Camera().state().ustream, ustream);
  std::vector<std::uint8_t> response(kBlockSize);
  ASSERT_EQ(t.ReadSnsInfo(response.data()), 0);
  EXPECT_TRUE(std::equal(sns.begin(), sns.end(), response.begin() + 16));
  EXPECT_EQ(pauses_, 0);
}

TEST_F(TransportTest, LargestPayloadIsSentOneMoreIsRefusedUnsent) {
  CameraTransport& t = Transport();
  const auto largest = UstreamOfLength(kMaxPayload);
  ASSERT_EQ(largest.size(), 8176u);
  EXPECT_EQ(t.WriteUstreamData(largest.data(), 8176), 0);
  EXPECT_EQ(Camera().state().ustream, largest);

  // Taken after the successful write; the refusals below must leave both counters as they are,
  // which shows that they happen before the drive is opened.
  const unsigned before = Camera().counters().transfers;
  const unsigned opensBefore = Camera().counters().opens;
  std::vector<std::uint8_t> tooLong(8177, 0);
  EXPECT_EQ(t.WriteUstreamData(tooLong.data(), 8177), rc::kInvalidParameter);
  // The buffer holds just 8177 bytes, so the length has to be refused before the data is read.
  // Adding 16 to this length in 32 bits would wrap to 15 and slip past a limit check.
  EXPECT_EQ(t.WriteUstreamData(tooLong.data(), 0xFFFFFFFFu), rc::kInvalidParameter);
  EXPECT_EQ(t.WriteWifiApInfo(nullptr, 104), rc::kInvalidParameter);
  EXPECT_EQ(t.ReadWifiApInfo(nullptr), rc::kInvalidParameter);
  EXPECT_EQ(Camera().counters().transfers, before);
  EXPECT_EQ(Camera().counters().opens, opensBefore);
}

TEST_F(TransportTest, NullBlocksOfThePhasesAreInvalid) {
  CameraTransport& t = Transport();
  ResultCode error = 0;
  auto device = port_->Open(drive_, error);
  ASSERT_NE(device, nullptr);
  std::uint8_t block[kBlockSize] = {};
  EXPECT_EQ(t.RunPhase(DataDirection::ToDevice, device.get(), nullptr), rc::kInvalidParameter);
  EXPECT_EQ(t.Exchange(device.get(), nullptr, block), rc::kInvalidParameter);
  EXPECT_EQ(t.Exchange(device.get(), block, nullptr), rc::kInvalidParameter);
  // The device was opened by the test itself, so the proof that nothing was sent is the transfer
  // count, not the open count.
  EXPECT_EQ(Camera().counters().transfers, 0u);
}

struct RetryCase {
  const char* faults;
  ResultCode expected;
  int pauses;
  unsigned transfers;
  // Counts command phases that got through, not attempts: busy=20 uses up its 20 sends and leaves
  // this at 0.
  unsigned commandPhases;
};

TEST_F(TransportTest, BusyAndRepeatRetries) {
  // A clean exchange is two transfers. With busy=19 the first phase takes 20 sends and the
  // response one, giving 21; with repeat=19 twenty exchanges give 40. Twenty tries have 19 pauses
  // between them, so the last failure is not followed by a pause.
  const RetryCase cases[] = {
      // busy on the first phase: one phase loop of up to 20 sends
      {"busy=19", 0, 19, 19 + 2, 1},
      {"busy=20", rc::kGeneralFailure, 19, 20, 0},
      {"busy=25", rc::kGeneralFailure, 19, 20, 0},
      // repeat on the response phase: the whole exchange runs again
      {"repeat=1", 0, 1, 4, 2},
      {"repeat=19", 0, 19, 40, 20},
      {"repeat=20", rc::kBusyRepeat, 19, 40, 20},
      {"repeat=21", rc::kBusyRepeat, 19, 40, 20},
      // both: busy pauses inside phases plus pauses between exchanges
      {"busy=3,repeat=2", 0, 3 + 2, 3 + 6, 3},
      // the same rules with descriptor-format sense
      {"descriptor,busy=19", 0, 19, 21, 1},
      {"descriptor,repeat=20", rc::kBusyRepeat, 19, 40, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.faults);
    // The fixture's count carries over from case to case, while the camera's counters start afresh
    // with the new port.
    pauses_ = 0;
    CameraTransport& t = Transport(c.faults);
    std::vector<std::uint8_t> response(kBlockSize);
    EXPECT_EQ(t.ReadWifiApInfo(response.data()), c.expected);
    EXPECT_EQ(pauses_, c.pauses);
    EXPECT_EQ(Camera().counters().transfers, c.transfers);
    EXPECT_EQ(Camera().counters().commandPhases, c.commandPhases);
  }
}

struct OutcomeCase {
  const char* faults;
  std::uint16_t op;  // read operation
  ResultCode expected;
  // Tells where the outcome was decided: 0 means the open failed, 1 the command phase, 2 that the
  // response phase was reached as well.
  unsigned transfers;
};

TEST_F(TransportTest, SenseStatusAndTransferOutcomes) {
  // The op:5 suffix limits a fault to operation 5, so operation 7 succeeds under the same text. Of
  // the four status values, 0x0100 and 0x0101 become errors while 0x0200 and 0x0001 count as
  // success.
  const OutcomeCase cases[] = {
      {"illegal", 7, rc::kNotSupported, 1},
      {"descriptor,illegal", 7, rc::kNotSupported, 1},
      {"fail", 7, rc::kGeneralFailure, 1},
      {"descriptor,fail", 7, rc::kGeneralFailure, 1},
      {"timeout", 7, rc::kTimeout, 1},
      {"timeout@op:5", 7, 0, 2},
      {"timeout@op:5", 5, rc::kTimeout, 1},
      {"status=0x0100", 7, rc::kNotSupported, 2},
      {"status=0x0101", 7, rc::kInvalidParameter, 2},
      {"status=0x0200", 7, 0, 2},
      {"status=0x0001", 7, 0, 2},
      {"unplug=0", 7, rc::kFileNotFound, 0},
      {"unplug=1", 7, rc::kGeneralFailure, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.faults) + " op " + std::to_string(c.op));
    pauses_ = 0;
    CameraTransport& t = Transport(c.faults);
    std::vector<std::uint8_t> response(kBlockSize);
    EXPECT_EQ(t.ReadRecord(c.op, response.data()), c.expected);
    EXPECT_EQ(Camera().counters().transfers, c.transfers);
    EXPECT_EQ(pauses_, 0) << "none of these is retried";
  }
}

TEST_F(TransportTest, UnknownOperationIsNotSupported) {
  std::vector<std::uint8_t> response(kBlockSize);
  EXPECT_EQ(Transport().ReadRecord(42, response.data()), rc::kNotSupported);
}

TEST_F(TransportTest, WriteOfTheWrongLengthIsAnInvalidParameter) {
  CameraTransport& t = Transport();
  // One byte short of the 104-byte record; the camera must keep its initial state instead of
  // taking part of the data.
  std::vector<std::uint8_t> wifi(103, 1);
  EXPECT_EQ(t.WriteWifiApInfo(wifi.data(), 103), rc::kInvalidParameter);
  EXPECT_EQ(Camera().state(), VirtualCamera::SampleState());
}

TEST_F(TransportTest, UnplugBetweenOperations) {
  // Two transfers are exactly one read, so the camera vanishes between operations and the next
  // open reports it missing. With unplug=1 it vanishes inside an exchange, which gives a general
  // failure instead.
  CameraTransport& t = Transport("unplug=2");
  std::vector<std::uint8_t> response(kBlockSize);
  EXPECT_EQ(t.ReadWifiApInfo(response.data()), 0);
  EXPECT_EQ(t.ReadWifiApInfo(response.data()), rc::kFileNotFound);
}

TEST(TransportDriveNames, OnlyDeviceNodesAndVirtualDrivesReachThePort) {
  TempDir dir;
  VirtualCameraPort virtualPort;
  RecordingPort port(virtualPort);
  // A device node must be a single plain name directly below /dev/. The last entry passes its
  // length, 10, because construction from a bare literal would stop at the NUL and yield the valid
  // name /dev/sdb.
  struct Case {
    std::string drive;
    bool reachesPort;
  } cases[] = {
      {"/dev/sdb", true},
      {"/dev/disk/by-id/usb-camera", false},
      {"virtual:" + dir.File("c.state"), true},
      {"", false},
      {"sdb", false},
      {"dev/sdb", false},
      {"/dev/", false},
      {"/dev", false},
      {"/dev/../etc/passwd", false},
      {"/dev/sdb/..", false},
      {"/dev/./sdb", false},
      {"/dev//sdb", false},
      {"/dev/sdb/", false},
      {"/tmp/sdb", false},
      {"E:", false},
      {"z", false},
      {std::string("/dev/sdb\0x", 10), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drive);
    port.opened.clear();
    CameraTransport t(port, c.drive, [](std::chrono::milliseconds) {});
    std::vector<std::uint8_t> response(kBlockSize);
    const ResultCode r = t.ReadWifiApInfo(response.data());
    if (c.reachesPort) {
      // The result is not compared here, because the virtual port cannot open /dev/sdb; what
      // counts is one open with the name unchanged.
      EXPECT_EQ(port.opened, std::vector<std::string>{c.drive});
    } else {
      EXPECT_EQ(r, kRefusedDriveName);
      EXPECT_TRUE(port.opened.empty());
    }
  }
}

TEST(TransportOpenErrors, ThePortsCodeIsReturned) {
  TempDir dir;
  {
    // An ordinary file that is used below as if it were a directory, so the state file's path
    // cannot exist.
    std::FILE* f = std::fopen(dir.File("plain").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  VirtualCameraPort port;
  std::vector<std::uint8_t> response(kBlockSize);
  CameraTransport underFile(port, "virtual:" + dir.File("plain/camera.state"));
  EXPECT_EQ(underFile.ReadWifiApInfo(response.data()), rc::kPathNotFound);
  // The virtual port refuses real drives like any other port refuses what
  // it cannot open.
  CameraTransport real(port, "/dev/sdb");
  // This is the same code the transport gives for names it refuses itself; the recorder in the
  // test above is what shows that /dev/sdb gets as far as the port.
  EXPECT_EQ(real.ReadWifiApInfo(response.data()), kRefusedDriveName);
}

}  // namespace
}  // namespace velmora
