// The transfer log and the result detail: what an exchange reports about
// itself, and that no byte of a record reaches the log.
#include "camera/transfer_log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <string>
#include <vector>

#include "camera/camera_connection.h"
#include "camera/camera_transport.h"
#include "sim/fault_spec.h"
#include "sim/virtual_camera_port.h"
#include "support/sim_test_support.h"

namespace velmora {
namespace {

using velmora::testing::TempDir;

// Keeps each entry in two forms: the fields for exact checks and the formatted line for text
// searches. The line is made while the entry is being written, so both lists have the same order
// and length.
class CollectingLog : public TransferLog {
 public:
  void Write(const TransferLogEntry& entry) override {
    entries.push_back(entry);
    lines.push_back(FormatTransferLogEntry(entry));
  }
  std::string Text() const {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
  }
  std::vector<TransferLogEntry> entries;
  std::vector<std::string> lines;
};

// Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
// returns one. A bad spec still fails the test.
FaultSpec Faults(const char* text) {
  FaultSpec spec;
  std::string error;
  EXPECT_TRUE(ParseFaultSpec(text, spec, error)) << error;
  return spec;
}

// The order of the members matters. drive_ is built from dir_, and connection_ works on *port_, so
// it is declared later and destroyed first.
class TransferLogTest : public ::testing::Test {
 protected:
  // Each test calls this first, since port_ and connection_ are null until then. The log is
  // attached before any exchange, so the opening of the drive is recorded too.
  void Use(const char* faults) {
    port_ = std::make_unique<VirtualCameraPort>(Faults(faults));
    // The wait function adds up the milliseconds instead of sleeping, so retries take no real time
    // and the total can be checked.
    connection_ = std::make_unique<CameraConnection>(
        *port_, [this](std::chrono::milliseconds d) { waited_ += static_cast<int>(d.count()); });
    connection_->SetDrive(drive_);
    connection_->SetTransferLog(&log_);
  }
  int Count(TransferLogEntry::Event event) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& e : log_.entries) n += e.event == event;
    return n;
  }

  TempDir dir_;
  std::string drive_ = "virtual:" + dir_.File("camera.state");
  std::unique_ptr<VirtualCameraPort> port_;
  std::unique_ptr<CameraConnection> connection_;
  CollectingLog log_;
  int waited_ = 0;
};

TEST_F(TransferLogTest, BusyAnswersAndTheirWaitsAreLogged) {
  Use("busy=3");
  ASSERT_EQ(connection_->LoadWifiApInfo(), rc::kSuccess);
  // Open, four command-phase sends (three busy), three waits, one response
  // phase, the outcome.
  EXPECT_EQ(Count(TransferLogEntry::Event::Open), 1);
  // Four sends of the command phase and one response phase.
  EXPECT_EQ(Count(TransferLogEntry::Event::Phase), 5);
  EXPECT_EQ(Count(TransferLogEntry::Event::Wait), 3);
  EXPECT_EQ(Count(TransferLogEntry::Event::Completed), 1);
  // Three waits of 50 ms each.
  EXPECT_EQ(waited_, 150);
  int busyAnswers = 0;
  for (const auto& e : log_.entries) {
    // Holds for every entry, waits and the opening included, so a single line can be understood
    // without its neighbours.
    EXPECT_EQ(e.operation, kOpReadWifiApInfo);
    EXPECT_EQ(e.drive, drive_);
    // Phases that went well have no sense data and are passed over.
    if (e.event == TransferLogEntry::Event::Phase && e.detail.hasSense) {
      EXPECT_EQ(e.detail.senseKey, 9);
      EXPECT_EQ(e.detail.asc, 0x81);
      EXPECT_EQ(e.detail.ascq, 0x81);
      ++busyAnswers;
    }
  }
  // Without this count the sense checks in the loop would also pass if no entry had sense data.
  EXPECT_EQ(busyAnswers, 3);
  const std::string text = log_.Text();
  EXPECT_NE(text.find("(sense 9/81/81)"), std::string::npos) << text;
  EXPECT_NE(text.find("camera busy, waiting 50 ms"), std::string::npos) << text;
  EXPECT_NE(text.find("ReadWifiApInfo: result 0x0000"), std::string::npos) << text;
}

TEST_F(TransferLogTest, RepeatsAndFailuresCarryTheirDetail) {
  // The two faults hit different calls: the repeat is used up by the Wi-Fi load, and the failure
  // waits for operation 5, which is the SNS load.
  Use("repeat=1,fail@op:5");
  ASSERT_EQ(connection_->LoadWifiApInfo(), rc::kSuccess);
  // The one repeat makes the whole exchange run again, so the last entry belongs to attempt 2.
  EXPECT_EQ(log_.entries.back().attempt, 2) << "two exchanges";
  EXPECT_NE(log_.Text().find("asks to repeat the exchange, waiting 50 ms"), std::string::npos);

  EXPECT_EQ(connection_->LoadSnsInfo(), rc::kGeneralFailure);
  EXPECT_TRUE(connection_->LastDetail().hasSense);
  EXPECT_EQ(connection_->LastDetail().senseKey, 3);
  // The additional codes were not set by this fault and print as 00/00.
  EXPECT_EQ(DescribeResult(connection_->LastResult(), connection_->LastDetail()),
            "0x8000 (general failure) (sense 3/00/00)");
  EXPECT_EQ(log_.entries.back().result, rc::kGeneralFailure);
}

TEST_F(TransferLogTest, NoByteOfARecordReachesTheLog) {
  Use("");
  // Words and digits are searched for separately below, so a log that holds only part of the key
  // is caught as well.
  const std::u16string key = u"Wharf-Key-93178";
  connection_->Settings().SetWifiSsid(u"Quayside-Net");
  connection_->Settings().wifiSecurity = 2;
  connection_->Settings().SetWifiPassword(key);
  ASSERT_TRUE(connection_->SaveWifiApInfo());
  // Saving sends the record out and loading brings it back, so the log text below covers both
  // directions.
  ASSERT_EQ(connection_->LoadWifiApInfo(), rc::kSuccess);
  ASSERT_EQ(connection_->Settings().wifiPassword.size(), key.size());
  const std::string text = log_.Text();
  EXPECT_EQ(text.find("Wharf"), std::string::npos) << text;
  EXPECT_EQ(text.find("93178"), std::string::npos) << text;
  EXPECT_EQ(text.find("Quayside"), std::string::npos) << text;
  // The write's length is logged, not its contents.
  EXPECT_NE(text.find("WriteWifiApInfo command phase, send 1, 8192-byte block, payload 104 bytes"),
            std::string::npos)
      << text;
}

TEST(ResultDetailText, NamesTheSystemOrSenseReason) {
  ResultDetail none;
  // An empty detail adds nothing after the name of the result.
  EXPECT_EQ(DescribeResult(rc::kSuccess, none), "0x0000 (success)");
  ResultDetail denied;
  denied.systemError = EACCES;
  denied.atOpen = true;
  EXPECT_EQ(DescribeResult(rc::kAccessDenied, denied),
            "0x8108 (access denied) (Permission denied)");
  ResultDetail sense;
  sense.hasSense = true;
  sense.senseKey = 3;
  // ascq is left alone and prints as 00, which shows that each code gets two hex digits.
  sense.asc = 0x11;
  // The text starts with a space so that it can be put straight after the result.
  EXPECT_EQ(DescribeDetail(sense), " (sense 3/11/00)");
  ResultDetail inUse;
  inUse.inUse = true;
  inUse.systemError = EBUSY;
  // The in-use flag goes before the system error: EBUSY is set too, but its own text does not
  // appear.
  EXPECT_EQ(DescribeDetail(inUse), " (the camera is in use by another program)");
}

// ---- Sense data without a response code ------------------------------------

// Answers each transfer with the next scripted status; good once the script
// is used up.
class SenseScriptPort : public PassThrough {
 public:
  // Lives in the port and not in the device, so a script goes on where it was if the drive is
  // opened again.
  std::deque<TransferStatus> script;
  int transfers = 0;
  // Succeeds for any path. The device keeps a reference to this port, so the port must outlive it.
  std::unique_ptr<PassThroughDevice> Open(const std::string&, ResultCode& error) override {
    error = rc::kSuccess;
    return std::make_unique<Device>(*this);
  }

 private:
  class Device : public PassThroughDevice {
   public:
    explicit Device(SenseScriptPort& port) : port_(port) {}
    TransferStatus Transfer(const std::array<std::uint8_t, kCdbSize>&, DataDirection, std::uint8_t*,
                            std::size_t) override {
      // Counted before the script is looked at, so the good answers after its end count as well.
      ++port_.transfers;
      if (port_.script.empty()) {
        TransferStatus good;
        good.kind = TransferStatus::Kind::Completed;
        return good;
      }
      // Copied out first, because pop_front destroys the element.
      TransferStatus s = port_.script.front();
      port_.script.pop_front();
      return s;
    }

   private:
    SenseScriptPort& port_;
  };
};

// Builds a check condition (status 2) with key and codes at their fixed-format places, bytes 2, 12
// and 13. Byte 0, which would normally announce that format, stays zero.
TransferStatus CheckWithoutResponseCode(std::uint8_t key, std::uint8_t asc, std::uint8_t ascq) {
  TransferStatus s;
  s.kind = TransferStatus::Kind::Completed;
  s.scsiStatus = 2;
  s.sense[0] = 0;  // the camera left the response code unset
  s.sense[2] = key;
  s.sense[12] = asc;
  s.sense[13] = ascq;
  return s;
}

TEST(SenseWithoutResponseCode, IsReadAsFixedFormat) {
  SenseScriptPort port;
  port.script = {CheckWithoutResponseCode(9, 0x81, 0x81), CheckWithoutResponseCode(9, 0x81, 0x81)};
  int pauses = 0;
  CameraTransport busy(port, "/dev/sdb", [&](std::chrono::milliseconds) { ++pauses; });
  std::vector<std::uint8_t> response(kBlockSize);
  EXPECT_EQ(busy.ReadWifiApInfo(response.data()), rc::kSuccess) << "busy answers were retried";
  // One pause for each busy answer in the script.
  EXPECT_EQ(pauses, 2);
  // Two busy command phases, the third send that succeeds, and the response phase.
  EXPECT_EQ(port.transfers, 4);

  // The first script is used up by now. Key 5 with code 0x24 must end the call as not supported,
  // which again needs the sense bytes to be read without a response code.
  port.script = {CheckWithoutResponseCode(5, 0x24, 0)};
  CameraTransport illegal(port, "/dev/sdb", [](std::chrono::milliseconds) {});
  EXPECT_EQ(illegal.ReadWifiApInfo(response.data()), rc::kNotSupported);
  EXPECT_EQ(illegal.LastDetail().senseKey, 5);
  EXPECT_EQ(illegal.LastDetail().asc, 0x24);
}

}  // namespace
}  // namespace velmora
