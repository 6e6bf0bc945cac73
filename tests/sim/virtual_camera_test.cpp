/*
 * Drives a simulated camera through raw transfers and checks its stored records, refusals, sense
 * data and injected faults. A request takes two transfers, a command block to the device and then
 * a response block from it; Exchange runs the pair, while tests of a single phase call Transfer
 * themselves. Errors show at two levels: SCSI status 2 with sense bytes, or a status word inside a
 * response whose SCSI status is 0. The camera's state lives in a temporary file, so a camera can
 * be rebuilt with other faults on the same state.
 */
#include "sim/virtual_camera.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "camera/camera_transport.h"
#include "sim/virtual_camera_port.h"
#include "support/sim_test_support.h"

namespace velmora {
namespace {

using namespace velmora::testing;

// A spec that does not parse is reported with the parser's message but does not stop the test: a
// function that returns a value cannot use gtest's ASSERT macros.
FaultSpec Faults(const char* text) {
  FaultSpec spec;
  std::string error;
  EXPECT_TRUE(ParseFaultSpec(text, spec, error)) << error;
  return spec;
}

struct SenseExpectation {
  std::uint8_t key, asc, ascq;
};

// Reads the fixed sense layout only: key in the low four bits of byte 2, ASC in byte 12, ASCQ in
// byte 13. The ASSERT leaves just this function, so the calling test goes on after a transfer that
// did not complete.
void ExpectCheck(const TransferStatus& s, SenseExpectation e) {
  ASSERT_EQ(s.kind, TransferStatus::Kind::Completed);
  EXPECT_EQ(s.scsiStatus, 2);
  EXPECT_EQ(s.sense[0], 0x70) << "fixed-format sense";
  EXPECT_EQ(s.sense[2] & 0x0F, e.key);
  EXPECT_EQ(s.sense[12], e.asc);
  EXPECT_EQ(s.sense[13], e.ascq);
}

class VirtualCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera_ = std::make_unique<VirtualCamera>(dir_.File("camera.state"));
    ASSERT_EQ(camera_->Attach(), 0);
  }
  void Reattach(const char* faults) {
    camera_ = std::make_unique<VirtualCamera>(dir_.File("camera.state"), Faults(faults));
    ASSERT_EQ(camera_->Attach(), 0);
  }
  TempDir dir_;
  std::unique_ptr<VirtualCamera> camera_;
};

TEST_F(VirtualCameraTest, CommandListHoldsOperationsOneToEight) {
  const RawExchange r = Exchange(*camera_, 1);
  ASSERT_EQ(r.response.scsiStatus, 0);
  EXPECT_EQ(r.status(), 0);
  ASSERT_EQ(U32(r.payload()), 8u);
  // The payload is a 32-bit count, then 16-bit operation codes from byte 4: i = 0 reads bytes 4
  // and 5 and expects 1, i = 7 reads bytes 18 and 19 and expects 8.
  for (std::uint16_t i = 0; i < 8; ++i) EXPECT_EQ(U16(r.payload() + 4 + 2 * i), i + 1);
}

TEST_F(VirtualCameraTest, ReadsReturnTheStoredRecords) {
  const VirtualCamera::State sample = VirtualCamera::SampleState();
  struct Case {
    std::uint16_t op;
    const std::vector<std::uint8_t>* record;
  } cases[] = {{3, &sample.ustream}, {5, &sample.sns}, {7, &sample.wifi}};
  for (const auto& c : cases) {
    const RawExchange r = Exchange(*camera_, c.op);
    ASSERT_EQ(r.response.scsiStatus, 0) << c.op;
    EXPECT_EQ(r.status(), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(r.payload(), r.payload() + c.record->size()), *c.record);
    // Nothing follows the record.
    for (std::size_t i = 16 + c.record->size(); i < kBlockSize; ++i) ASSERT_EQ(r.block[i], 0);
  }
}

TEST_F(VirtualCameraTest, WritesAreStoredOnlyAtTheRecordsLength) {
  // A ustream record is accepted at 1428 + 4n bytes, n being its count: 1428 for 0, 1436 for 2,
  // 1448 for 5. The resize forces the length under test whatever n asks for, and byte 300 gives
  // the read-back a mark to find.
  auto ustream = [](std::uint32_t n, std::size_t length) {
    std::vector<std::uint8_t> r = UstreamRecord(n);
    r.resize(length, 0);
    r[300] = 0x5A;
    return r;
  };
  struct Case {
    const char* name;
    std::uint16_t writeOp, readOp;
    std::vector<std::uint8_t> payload;
    bool accepted;
  } cases[] = {
      {"wifi 104", 6, 7, std::vector<std::uint8_t>(104, 0x11), true},
      {"wifi 103", 6, 7, std::vector<std::uint8_t>(103, 0x11), false},
      {"wifi 105", 6, 7, std::vector<std::uint8_t>(105, 0x11), false},
      {"sns 5929", 4, 5, std::vector<std::uint8_t>(5929, 0x22), true},
      {"sns 5928", 4, 5, std::vector<std::uint8_t>(5928, 0x22), false},
      {"ustream n=2", 2, 3, ustream(2, 1436), true},
      {"ustream n=0", 2, 3, ustream(0, 1428), true},
      {"ustream n=5", 2, 3, ustream(5, 1448), true},
      {"ustream n=2 but 1440 bytes", 2, 3, ustream(2, 1440), false},
      {"ustream n=3 but 1436 bytes", 2, 3, ustream(3, 1436), false},
      {"ustream huge n", 2, 3, ustream(0x40000000, 1436), false},
      {"ustream shorter than its count", 2, 3, std::vector<std::uint8_t>(200, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one camera and nothing resets it, so a refused write is compared with what
    // earlier cases left: the 103-byte Wi-Fi write must still read back the 104 bytes of 0x11
    // stored just before it.
    const VirtualCamera::State before = camera_->state();
    const RawExchange w = Exchange(*camera_, c.writeOp, c.payload);
    ASSERT_EQ(w.response.scsiStatus, 0);
    EXPECT_EQ(w.status(), c.accepted ? 0 : 0x0101);
    const RawExchange r = Exchange(*camera_, c.readOp);
    const std::vector<std::uint8_t>& expected = c.accepted ? c.payload
                                                           : (c.readOp == 7   ? before.wifi
                                                              : c.readOp == 5 ? before.sns
                                                                              : before.ustream);
    EXPECT_EQ(std::vector<std::uint8_t>(r.payload(), r.payload() + expected.size()), expected);
    if (!c.accepted) {
      EXPECT_EQ(camera_->state(), before);
    }
  }
}

TEST_F(VirtualCameraTest, LengthBeyondTheBlockIsRefused) {
  // 104 bytes is a length the Wi-Fi write accepts, so the refusal comes from the length of 8177
  // given with it.
  const RawExchange w = Exchange(*camera_, 6, std::vector<std::uint8_t>(104, 1), 8177);
  EXPECT_EQ(w.status(), 0x0101);
  EXPECT_EQ(camera_->state(), VirtualCamera::SampleState());
}

TEST_F(VirtualCameraTest, UnknownOperationsAreNotSupported) {
  // 0 and 9 lie just outside the operations 1 to 8; the other two have bits set in the high byte.
  for (std::uint16_t op : {0, 9, 0x100, 0xFFFF}) {
    const RawExchange r = Exchange(*camera_, op);
    ASSERT_EQ(r.response.scsiStatus, 0) << op;
    EXPECT_EQ(r.status(), 0x0100) << op;
  }
}

TEST_F(VirtualCameraTest, LastErrorFlagFromStateOrFault) {
  EXPECT_EQ(U32(Exchange(*camera_, 8).payload()), 0u);
  Reattach("lasterror=1");
  EXPECT_EQ(U32(Exchange(*camera_, 8).payload()), 1u);
}

TEST_F(VirtualCameraTest, MalformedTransfersAreIllegalRequests) {
  Block block = CommandBlock(7);
  // The block holds a command for operation 7 throughout, so these refusals come from the CDB. The
  // last one is a standard SCSI INQUIRY for 0x24 = 36 bytes, refused like the others as an unknown
  // operation code (ASC 0x20).
  std::array<std::uint8_t, kCdbSize> otherCdbs[] = {
      {0x7A, 0x06, 0, 0, 0, 0, 0, 0, 0},
      {0x7B, 0x07, 0, 0, 0, 0, 0, 0, 0},
      {0x7A, 0x07, 0, 0, 0, 0, 0, 0, 1},
      {0x12, 0, 0, 0, 0x24, 0, 0, 0, 0},
  };
  for (const auto& cdb : otherCdbs) {
    ExpectCheck(camera_->Transfer(cdb, DataDirection::ToDevice, block.data(), kBlockSize),
                {5, 0x20, 0});
  }
  ExpectCheck(camera_->Transfer(kVendorCommand, DataDirection::ToDevice, block.data(), 512),
              {5, 0x24, 0});
  ExpectCheck(camera_->Transfer(kVendorCommand, DataDirection::ToDevice, nullptr, kBlockSize),
              {5, 0x24, 0});
  // A response phase without a command before it.
  ExpectCheck(
      camera_->Transfer(kVendorCommand, DataDirection::FromDevice, block.data(), kBlockSize),
      {5, 0x2C, 0});
  EXPECT_EQ(camera_->counters().commandPhases, 0u);
}

TEST_F(VirtualCameraTest, BusyCountsDownThenAnswers) {
  Reattach("busy=2");
  Block cmd = CommandBlock(7);
  // Each refused command uses up one of the two busy answers, so the exchange after the loop is
  // the first to get through.
  for (int i = 0; i < 2; ++i) {
    ExpectCheck(camera_->Transfer(kVendorCommand, DataDirection::ToDevice, cmd.data(), kBlockSize),
                {9, 0x81, 0x81});
  }
  EXPECT_EQ(Exchange(*camera_, 7).response.scsiStatus, 0);
}

TEST_F(VirtualCameraTest, RepeatDropsThePendingCommand) {
  // The fault acts in the response phase: the command is taken with status 0, and the single
  // repeat is spent on the first request for its response. The last exchange is then free of it.
  Reattach("repeat=1@op:7");
  Block cmd = CommandBlock(7);
  Block resp{};
  ASSERT_EQ(
      camera_->Transfer(kVendorCommand, DataDirection::ToDevice, cmd.data(), kBlockSize).scsiStatus,
      0);
  ExpectCheck(camera_->Transfer(kVendorCommand, DataDirection::FromDevice, resp.data(), kBlockSize),
              {9, 0x81, 0x83});
  // Asking again for the response alone is out of sequence; the whole
  // exchange has to run again.
  ExpectCheck(camera_->Transfer(kVendorCommand, DataDirection::FromDevice, resp.data(), kBlockSize),
              {5, 0x2C, 0});
  EXPECT_EQ(Exchange(*camera_, 7).status(), 0);
}

TEST_F(VirtualCameraTest, OperationScopedFaults) {
  struct Case {
    const char* faults;
    std::uint16_t hitOp, missOp;
  } cases[] = {
      {"timeout@op:6", 6, 7},
      {"illegal@op:5", 5, 7},
      {"fail@op:4", 4, 5},
      {"status=0x0100@op:5", 5, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.faults);
    Reattach(c.faults);
    // The operation outside the fault's scope runs first on the fresh camera, so a fault that
    // ignored its scope would show here.
    const RawExchange miss = Exchange(*camera_, c.missOp);
    EXPECT_EQ(miss.response.scsiStatus, 0);
    EXPECT_EQ(miss.status(), 0);
    const RawExchange hit = Exchange(*camera_, c.hitOp);
    // A fault may show in the command transfer or only in the response's status word, which the
    // check below reads just when the command went through.
    const bool commandOk =
        hit.command.kind == TransferStatus::Kind::Completed && hit.command.scsiStatus == 0;
    EXPECT_TRUE(!commandOk || hit.status() != 0) << "the fault did not show";
  }
}

TEST_F(VirtualCameraTest, FaultKindsAnswerAsDocumented) {
  Reattach("timeout");
  EXPECT_EQ(Exchange(*camera_, 7).command.kind, TransferStatus::Kind::TimedOut);
  Reattach("illegal");
  ExpectCheck(Exchange(*camera_, 7).command, {5, 0x24, 0});
  Reattach("fail");
  ExpectCheck(Exchange(*camera_, 7).command, {3, 0, 0});
  Reattach("descriptor,busy=1");
  // Descriptor-format sense (0x72) packs key, ASC and ASCQ into bytes 1 to 3, so ExpectCheck,
  // which reads the fixed layout, does not fit.
  const TransferStatus d = Exchange(*camera_, 7).command;
  EXPECT_EQ(d.scsiStatus, 2);
  EXPECT_EQ(d.sense[0], 0x72);
  EXPECT_EQ(d.sense[1], 9);
  EXPECT_EQ(d.sense[2], 0x81);
  EXPECT_EQ(d.sense[3], 0x81);
  Reattach("status=0x0101@op:6");
  const VirtualCamera::State before = camera_->state();
  EXPECT_EQ(Exchange(*camera_, 6, std::vector<std::uint8_t>(104, 9)).status(), 0x0101);
  EXPECT_EQ(camera_->state(), before) << "a refused write must not be stored";
}

TEST_F(VirtualCameraTest, AlterKeepsAWriteWithOneByteInverted) {
  const VirtualCamera::State sample = VirtualCamera::SampleState();
  std::vector<std::uint8_t> wifi(104, 0x41);
  struct Case {
    const char* faults;
    std::uint16_t op;
    bool altered;
  } cases[] = {
      {"alter=5@op:6", 6, true},   // the Wi-Fi write it names
      {"alter=5", 6, true},        // every write
      {"alter=5@op:4", 6, false},  // another record's writes only
      {"alter=104", 6, false},     // beyond the record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faults);
    // Puts the sample back so that a case cannot pass on the Wi-Fi record an earlier one left.
    // This comes before Reattach because the new camera takes its state from this file.
    ASSERT_EQ(SaveCameraState(dir_.File("camera.state"), sample), 0);
    Reattach(c.faults);
    // The write is acknowledged as if all was well.
    const RawExchange write = Exchange(*camera_, c.op, wifi);
    EXPECT_EQ(write.response.scsiStatus, 0);
    EXPECT_EQ(write.status(), 0);
    std::vector<std::uint8_t> expected = wifi;
    // Byte 5 becomes 0x41 ^ 0xFF = 0xBE. Offsets in the 104-byte record run from 0 to 103, so
    // alter=104 changes nothing.
    if (c.altered) expected[5] ^= 0xFF;
    EXPECT_EQ(camera_->state().wifi, expected);
    const RawExchange read = Exchange(*camera_, 7);
    EXPECT_EQ(std::vector<std::uint8_t>(read.payload(), read.payload() + 104), expected);
  }
}

TEST_F(VirtualCameraTest, UnplugAfterNTransfers) {
  Reattach("unplug=2");
  // One exchange is two transfers, so this one uses up the allowance of 2 and the next fails at
  // its command.
  EXPECT_EQ(Exchange(*camera_, 7).response.scsiStatus, 0);
  const RawExchange gone = Exchange(*camera_, 7);
  EXPECT_EQ(gone.command.kind, TransferStatus::Kind::Failed);
  EXPECT_NE(gone.command.systemError, 0);
  EXPECT_EQ(camera_->Attach(), rc::kFileNotFound);
  camera_->SetUnplugged(false);
  Reattach("");
  EXPECT_EQ(Exchange(*camera_, 7).response.scsiStatus, 0);
}

}  // namespace
}  // namespace velmora
