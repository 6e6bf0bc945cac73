/*
 * Checks how a CameraConnection turns camera answers into results, texts and settings, and how it
 * writes settings back. The first part feeds hand-built byte payloads to the list reader directly
 * or through a scripted camera; the second runs against a virtual camera whose state lives in a
 * file in a temporary folder. There, a test calls Start to get a new port and connection, usually
 * reads the records, perhaps edits the settings or installs faults, and transfers. It then
 * compares the camera's state with a copy taken earlier. Since the file outlives a port, a second
 * Start sees what was written before.
 */
#include "camera/camera_connection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sim/fault_spec.h"
#include "sim/virtual_camera.h"
#include "sim/virtual_camera_port.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// ---- Command-list and last-error payloads ----------------------------------

Bytes CommandListPayload(std::uint32_t declared, const std::vector<std::uint16_t>& ids) {
  // The layout is a four-byte count and then two bytes for each id, low byte first. A declared
  // count of 3 with ids 1, 2, 3 gives ten bytes: 03 00 00 00 01 00 02 00 03 00. The count is taken
  // as given and not checked against the ids, so a test can make it lie.
  Bytes p(4 + 2 * ids.size());
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(declared >> (8 * i));
  for (std::size_t i = 0; i < ids.size(); ++i) {
    p[4 + 2 * i] = static_cast<std::uint8_t>(ids[i]);
    p[5 + 2 * i] = static_cast<std::uint8_t>(ids[i] >> 8);
  }
  return p;
}

// The reader has two limits, the declared count and the bytes present, and the smaller one decides
// how many ids come back. The declared count itself is reported unaltered, even when it is
// 0xFFFFFFFF.
TEST(CommandIdListReader, NeverReadsBeyondThePayload) {
  struct Case {
    const char* name;
    std::uint32_t declared;
    std::vector<std::uint16_t> present;
    std::size_t expectedIds;
  } cases[] = {
      {"as declared", 3, {1, 2, 3}, 3},
      {"declares fewer than present", 2, {1, 2, 3}, 2},
      {"declares far more", 0xFFFFFFFF, {1, 2, 3}, 3},
      {"declares some but holds none", 5, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An exact-size heap block: a read beyond it is caught by the sanitizer.
    const Bytes p = CommandListPayload(c.declared, c.present);
    const CommandIdList list = ReadCommandIdList(p.data(), p.size());
    EXPECT_EQ(list.declaredCount, c.declared);
    EXPECT_EQ(list.ids.size(), c.expectedIds);
  }
  // Lengths 0, 1 and 3 cannot hold the four-byte count. Length 5 holds a count of 0xFFFFFFFF and
  // then half an id, which must not be returned as an entry.
  for (std::size_t length : {0, 1, 3, 5}) {
    const Bytes p(length, 0xFF);
    EXPECT_TRUE(ReadCommandIdList(p.data(), p.size()).ids.empty()) << length;
  }
  // A whole payload holds at most 4086 entries.
  Bytes full(kMaxPayload, 0x01);
  // The filler bytes declare 0x01010101 entries, far more than fit, so the payload size sets the
  // limit: 4 + 2 * 4086 = 8176 bytes.
  EXPECT_EQ(ReadCommandIdList(full.data(), full.size()).ids.size(), 4086u);
}

TEST(CommandIdListReader, ListText) {
  // An id is printed as four lower-case hex digits with leading zeros, so 0x00AB becomes 00ab.
  // With four blanks in front and CR LF behind, an entry takes ten characters, which the size
  // check for the huge count below relies on.
  const CommandIdList list{3, {0x0001, 0x00AB, 0xBEEF}};
  EXPECT_EQ(FormatCommandIdList(list),
            "Number of commands = 3\r\n    0001\r\n    00ab\r\n    beef\r\n");
  EXPECT_EQ(FormatCommandIdList({}), "Number of commands = 0\r\n");
}

// ---- A camera that answers fixed payloads ------------------------------------

// Answers every operation with the payload given for it (status 0) and notes
// the operations that reached it. Used where the virtual camera cannot
// produce the payload a case needs.
class ScriptedCamera : public PassThrough {
 public:
  // Keyed by operation code. An operation without an entry is answered with an empty payload, so
  // the caller sees only zeros.
  std::map<std::uint16_t, Bytes> payloads;
  // Holds the codes in the order they were sent, so a test can prove that nothing else was sent.
  std::vector<std::uint16_t> operations;

  // The name is ignored, so a test may pass a drive that does not exist. The device keeps a
  // reference to this camera, so the camera must outlive it; the tests declare the camera before
  // the connection for that reason.
  std::unique_ptr<PassThroughDevice> Open(const std::string&, ResultCode& error) override {
    error = rc::kSuccess;
    return std::make_unique<Device>(*this);
  }

 private:
  // One operation takes two transfers: a block to the device names the operation, and the
  // following transfer fetches the answer. The code has to be remembered between them, because the
  // second transfer does not carry it.
  class Device : public PassThroughDevice {
   public:
    explicit Device(ScriptedCamera& camera) : camera_(camera) {}
    TransferStatus Transfer(const std::array<std::uint8_t, kCdbSize>&, DataDirection direction,
                            std::uint8_t* data, std::size_t length) override {
      if (direction == DataDirection::ToDevice) {
        // The operation code sits in bytes 4 and 5 of the block, low byte first: 02 01 would be
        // 0x0102.
        op_ = static_cast<std::uint16_t>(data[4] | data[5] << 8);
        camera_.operations.push_back(op_);
      } else {
        // Clearing the whole block first gives a header with status 0 and makes a short payload
        // read as if padded with zeros. The copy is then cut to the room behind the header, so
        // length must be at least kBlockHeaderSize.
        std::memset(data, 0, length);
        const Bytes& p = camera_.payloads[op_];
        std::memcpy(data + kBlockHeaderSize, p.data(),
                    std::min(p.size(), length - kBlockHeaderSize));
      }
      TransferStatus status;
      // Completed speaks only for the transport; the camera's own status is in the zeroed block
      // header.
      status.kind = TransferStatus::Kind::Completed;
      return status;
    }

   private:
    ScriptedCamera& camera_;
    std::uint16_t op_ = 0;
  };
};

// The cases fit a rule that counts entries with codes 1 to 8 and wants exactly eight. Codes 9 and
// 10 are passed over, a repeated 1 can stand in for a missing 8, and a ninth entry in the range
// causes refusal. The last case has eight entries but none in the range, so the list's length
// alone is not enough.
TEST(CheckCommandIds, CoverageOfTheEightCodes) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> ids;
    bool accepted;
  } cases[] = {
      {"1 to 8", {1, 2, 3, 4, 5, 6, 7, 8}, true},
      {"1 to 7", {1, 2, 3, 4, 5, 6, 7}, false},
      {"1 to 10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
      {"1 twice, 8 missing", {1, 1, 2, 3, 4, 5, 6, 7}, true},
      {"1 to 8 and 1 again", {1, 2, 3, 4, 5, 6, 7, 8, 1}, false},
      {"empty", {}, false},
      {"other codes only", {0, 9, 0x100, 0xFFFF, 0x0101, 0x0201, 0x0301, 0x0401}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedCamera camera;
    camera.payloads[kOpGetCommandIds] =
        CommandListPayload(static_cast<std::uint32_t>(c.ids.size()), c.ids);
    CameraConnection connection(camera);
    EXPECT_EQ(connection.CheckCommandIds("/dev/sdz"), c.accepted);
    // The list is kept as status text for refused cameras too, so the user can see what the camera
    // offered.
    EXPECT_EQ(connection.LastStatusText(),
              FormatCommandIdList({static_cast<std::uint32_t>(c.ids.size()), c.ids}));
    // Exactly one command goes out, also when the list is refused: there is no second try.
    EXPECT_EQ(camera.operations, (std::vector<std::uint16_t>{kOpGetCommandIds}));
  }
}

TEST(CheckCommandIds, HugeDeclaredCountReadsOnlyThePayload) {
  ScriptedCamera camera;
  // The eight real ids are followed by zeros to the end of the payload. Code 0 is outside 1 to 8,
  // so those entries do not disturb the count and the camera is still accepted.
  camera.payloads[kOpGetCommandIds] = CommandListPayload(0xFFFFFFFF, {1, 2, 3, 4, 5, 6, 7, 8});
  CameraConnection connection(camera);
  // The rest of the block is zero: entries of code 0 up to the payload's end.
  EXPECT_TRUE(connection.CheckCommandIds("/dev/sdz"));
  const std::string& text = connection.LastStatusText();
  EXPECT_EQ(text.rfind("Number of commands = 4294967295\r\n    0001\r\n", 0), 0u);
  // The heading line is followed by 4086 entries of ten characters, 40860 in all, although the
  // heading repeats the declared 4294967295.
  EXPECT_EQ(text.size(), std::string("Number of commands = 4294967295\r\n").size() + 4086 * 10);
}

// The payload 0, 1, 0, 0 is 0x0100 as a little-endian number, yet it counts as no error. A test of
// the whole word against zero would therefore fail here.
TEST(CheckLastError, OnlyTheLowByteOfTheFirstWordCounts) {
  struct Case {
    Bytes payload;
    bool error;
  } cases[] = {
      {{0, 0, 0, 0}, false},
      {{0, 1, 0, 0}, false},  // second byte set: no error
      {{0, 0xFF, 0xFF, 0xFF, 1}, false},
      {{1, 0, 0, 0}, true},
      {{0x80}, true},
  };
  for (const Case& c : cases) {
    ScriptedCamera camera;
    camera.payloads[kOpGetLastErrorInfo] = c.payload;
    CameraConnection connection(camera);
    // CheckLastError takes no drive argument, unlike CheckCommandIds, so the drive has to be set
    // beforehand.
    connection.SetDrive("/dev/sdz");
    std::vector<std::u16string> codes;
    connection.SetLastErrorTextHook(
        [&codes](const std::u16string& code) { codes.push_back(code); });
    EXPECT_EQ(connection.CheckLastError(), c.error);
    // The hook must run once with the text "a" on an error and not at all otherwise; collecting
    // the calls in a vector shows both.
    EXPECT_EQ(codes, c.error ? std::vector<std::u16string>{u"a"} : std::vector<std::u16string>{});
    EXPECT_EQ(connection.LastStatusText(), "");
  }
}

// ---- Against the virtual camera ----------------------------------------------

class VirtualCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/velmora-connection-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    drive_ = "virtual:" + (dir_ / "camera.state").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A fresh port with the given faults, and a connection on it.
  void Start(const std::string& faults = "") {
    // An unreadable fault string ends only this function, as ASSERT does in a helper; the calling
    // test goes on.
    FaultSpec spec;
    std::string error;
    ASSERT_TRUE(ParseFaultSpec(faults, spec, error)) << error;
    port_ = std::make_unique<VirtualCameraPort>(spec);
    // The injected sleeper counts the pauses and returns at once, so retry tests do not wait.
    connection_ = std::make_unique<CameraConnection>(
        *port_, [this](std::chrono::milliseconds) { ++pauses_; });
    connection_->SetDrive(drive_);
  }

  // Returned by value, so a copy taken before a transfer stays as it was while the camera changes.
  VirtualCamera::State CameraState() { return port_->Camera(drive_)->state(); }
  VirtualCamera::Counters Counters() { return port_->Camera(drive_)->counters(); }

  fs::path dir_;
  std::string drive_;
  // Declared before connection_, which refers to it: members are destroyed in reverse order, so
  // the connection goes first.
  std::unique_ptr<VirtualCameraPort> port_;
  std::unique_ptr<CameraConnection> connection_;
  // Start does not reset this, so the number runs on over several connections in one test.
  int pauses_ = 0;
};

TEST_F(VirtualCameraTest, ReadAllFillsTheModelAndTakesTheSnapshot) {
  Start();
  EXPECT_TRUE(connection_->CheckCommandIds(drive_));
  EXPECT_EQ(connection_->LastStatusText().rfind("Number of commands = 8\r\n    0001\r\n", 0), 0u);

  const ReadAllResult result = connection_->ReadAll();
  EXPECT_TRUE(result.AllRead());
  const VirtualCamera::State state = CameraState();
  // The connection's stored copies must match the camera's bytes exactly, not merely decode to the
  // same settings.
  EXPECT_EQ(Bytes(connection_->Records().wifi.begin(), connection_->Records().wifi.end()),
            state.wifi);
  EXPECT_EQ(Bytes(connection_->Records().sns.begin(), connection_->Records().sns.end()), state.sns);

  const CameraSettings& s = connection_->Settings();
  EXPECT_EQ(s.wifiSsid, u"Harbour-Studio");
  EXPECT_EQ(s.wifiPassword, u"tidewater-42");
  EXPECT_EQ(s.wifiSecurity, 2);
  EXPECT_EQ(s.postMessage, u"We're live!");
  EXPECT_EQ(s.title, u"Evening session at Harbour Studio");
  EXPECT_EQ(s.videoSize, u"1");
  EXPECT_EQ(s.channelId, u"0");
  EXPECT_TRUE(s.recordOn);
  // Only the last operation's text is kept, which shows that ReadAll reads the streaming record
  // last.
  EXPECT_EQ(connection_->LastStatusText(), "Read Ustream Data");
  EXPECT_TRUE(connection_->Unchanged());
  EXPECT_EQ(connection_->SettingsAtRead().wifiSsid, u"Harbour-Studio");
}

// A refusal comes before the first write, so the camera's whole state must stay equal. The SSID
// limit is counted in UTF-8 bytes, not characters: eleven times U+3042 at three bytes is 33, one
// more than the 32 allowed.
TEST_F(VirtualCameraTest, TransferWritesNothingItCannotWriteWhole) {
  const struct {
    const char* what;
    bool read;                                  // the records were read first
    std::function<void(CameraSettings&)> edit;  // what the user changed
    std::function<bool()> sameCamera;           // the identity check, if any
    // The refusal gives the reason; the text column names the setting that is too long, and is
    // None when length is not the reason.
    TransferRefusal refusal;
    RecordText text;
  } cases[] = {
      {"never read", false, [](CameraSettings&) {}, {}, TransferRefusal::NotRead, RecordText::None},
      {"SSID of 33 bytes",
       true,
       [](CameraSettings& s) { s.wifiSsid = std::u16string(33, u'x'); },
       {},
       TransferRefusal::DoesNotFit,
       RecordText::WifiSsid},
      {"SSID of 11 characters, 33 bytes",
       true,
       [](CameraSettings& s) { s.wifiSsid = std::u16string(11, u'\u3042'); },
       {},
       TransferRefusal::DoesNotFit,
       RecordText::WifiSsid},
      {"MAC key of 41 bytes",
       true,
       [](CameraSettings& s) { s.ustreamMacKey = std::u16string(41, u'k'); },
       {},
       TransferRefusal::DoesNotFit,
       RecordText::UstreamMacKey},
      {"another camera at the drive", true, [](CameraSettings& s) { s.wifiSsid = u"Elsewhere"; },
       [] { return false; }, TransferRefusal::CameraChanged, RecordText::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    const VirtualCamera::State before = CameraState();
    if (c.read) {
      ASSERT_TRUE(connection_->ReadAll().AllRead());
    }
    c.edit(connection_->Settings());
    // An empty function tests false, so those cases run with no identity check installed at all.
    if (c.sameCamera) connection_->SetIdentityCheck(c.sameCamera);
    const TransferResult result = connection_->TransferAll();
    EXPECT_FALSE(result.Completed());
    EXPECT_EQ(result.refusal, c.refusal);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(result.written, 0);
    EXPECT_EQ(CameraState(), before);
  }
  // Fits exactly: 32 bytes of SSID and 40 of key go through.
  Start();
  ASSERT_TRUE(connection_->ReadAll().AllRead());
  connection_->Settings().wifiSsid = std::u16string(32, u'x');
  connection_->Settings().ustreamMacKey = std::u16string(40, u'k');
  connection_->SetIdentityCheck([] { return true; });
  EXPECT_TRUE(connection_->TransferAll().Completed());
}

TEST_F(VirtualCameraTest, TransferWritesAllThreeAndReadsBack) {
  Start();
  // Needed before the transfer: a connection that has not read the records is refused with
  // NotRead.
  connection_->ReadAll();
  CameraSettings& s = connection_->Settings();
  s.SetWifiSsid(u"Studio \u00E9");
  s.SetTwitterToken(u"tw-token");
  s.twitterOn = true;
  s.videoSize = u"3";
  s.title = u"New title";
  EXPECT_FALSE(connection_->Unchanged());

  const TransferResult result = connection_->TransferAll();
  EXPECT_TRUE(result.Completed());
  EXPECT_EQ(result.written, 3);
  EXPECT_EQ(connection_->LastStatusText(), "Wrote Ustream Data");
  // A completed transfer takes a new snapshot, so the edits no longer count as changes.
  EXPECT_TRUE(connection_->Unchanged());
  EXPECT_EQ(CameraState().ustream.size(), 1436u);

  // A new connection reads back what was written.
  Start();
  EXPECT_TRUE(connection_->ReadAll().AllRead());
  const CameraSettings& back = connection_->Settings();
  EXPECT_EQ(back.wifiSsid, u"Studio \u00E9");
  EXPECT_EQ(back.twitterToken, u"tw-token");
  EXPECT_TRUE(back.twitterOn);
  EXPECT_EQ(back.videoSize, u"3");
  EXPECT_EQ(back.title, u"New title");
  // This setting was not edited. The records are written whole, so it shows that a transfer
  // carries untouched settings along.
  EXPECT_EQ(back.description, u"Live music and a chat from the harbour front.");
}

// The records go out in a fixed order: WiFi (operation 6), SNS (4), streaming (2). The first
// failure ends the transfer without undoing earlier writes, so the written count tells how far the
// camera was changed.
TEST_F(VirtualCameraTest, TransferStopsAtTheFirstFailure) {
  struct Case {
    const char* faults;
    RecordKind failed;
    int written;
    ResultCode code;
    const char* errorText;
  } cases[] = {
      {"status=0x0101@op:6", RecordKind::WifiApInfo, 0, rc::kInvalidParameter,
       "Cannot Write WiFi AP Info Data"},
      {"fail@op:4", RecordKind::SnsInfo, 1, rc::kGeneralFailure, "Cannot Write SNS Info Data"},
      {"status=0x0100@op:2", RecordKind::UstreamData, 2, rc::kNotSupported,
       "Cannot Write Ustream Data"},
      {"timeout@op:2", RecordKind::UstreamData, 2, rc::kTimeout, "Cannot Write Ustream Data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faults);
    // Starts the case from the sample state again. Otherwise the "changed" SSID written by the
    // second case would already be on the camera in the third, and the comparison of before and
    // after would find no difference.
    fs::remove(dir_ / "camera.state");
    Start();
    connection_->ReadAll();
    const VirtualCamera::State before = CameraState();
    const unsigned phasesBefore = Counters().commandPhases;
    // Faults are set after the read so that they meet only the transfer.
    port_->Camera(drive_)->SetFaults([&] {
      FaultSpec spec;
      std::string error;
      EXPECT_TRUE(ParseFaultSpec(c.faults, spec, error));
      return spec;
    }());
    connection_->Settings().SetWifiSsid(u"changed");
    connection_->Settings().postMessage = u"changed";
    connection_->Settings().title = u"changed";

    const TransferResult result = connection_->TransferAll();
    EXPECT_EQ(result.failed, c.failed);
    EXPECT_EQ(result.written, c.written);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(connection_->LastErrorText(), c.errorText);
    EXPECT_FALSE(connection_->Unchanged());  // no new snapshot

    const VirtualCamera::State after = CameraState();
    // The fixed order lets the count alone say which records changed: one means WiFi, two means
    // WiFi and SNS.
    EXPECT_EQ(after.wifi != before.wifi, c.written >= 1);
    EXPECT_EQ(after.sns != before.sns, c.written >= 2);
    EXPECT_EQ(after.ustream, before.ustream);
    // Nothing after the failed record was even sent (the failed one's own
    // command phase reaches the camera unless the fault breaks it).
    // Each record written was read back once.
    const unsigned phases = Counters().commandPhases - phasesBefore;
    // A confirmed record costs two commands, the write and its read-back. For the fault on
    // operation 4 one record was confirmed, so 2 or 3 commands are expected; with two confirmed, 4
    // or 5.
    EXPECT_GE(phases, static_cast<unsigned>(2 * c.written));
    EXPECT_LE(phases, static_cast<unsigned>(2 * c.written + 1));
  }
}

// A record counts as written only once its read-back matches, so a WiFi record that reached the
// camera altered still gives 0. The alter number is a byte position: 4 and 5 are neighbours in the
// WiFi record but belong to different settings. Operations 7 and 5 are the read-backs for writes 6
// and 4.
TEST_F(VirtualCameraTest, EveryWrittenRecordIsReadBackAndADifferenceNamed) {
  struct Case {
    const char* faults;  // set after the records were read
    RecordKind failed;
    int written;
    std::vector<RecordField> differing;
    bool readBackFailed;
  } cases[] = {
      {"alter=5@op:6", RecordKind::WifiApInfo, 0, {RecordField::WifiSsid}, false},
      {"alter=4@op:6", RecordKind::WifiApInfo, 0, {RecordField::WifiSecurity}, false},
      {"alter=4101@op:4", RecordKind::SnsInfo, 1, {RecordField::PostMessage}, false},
      {"alter=1@op:4", RecordKind::SnsInfo, 1, {RecordField::TwitterConsumer}, false},
      {"alter=233@op:2", RecordKind::UstreamData, 2, {RecordField::Title}, false},
      {"alter=216@op:2", RecordKind::UstreamData, 2, {RecordField::VideoSize}, false},
      {"alter=0@op:2", RecordKind::UstreamData, 2, {RecordField::StreamingFixedValues}, false},
      // The write went through, its read-back did not.
      {"fail@op:5", RecordKind::SnsInfo, 1, {}, true},
      {"timeout@op:7", RecordKind::WifiApInfo, 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faults);
    fs::remove(dir_ / "camera.state");
    Start();
    // This read has to come before the faults are set, since ReadAll uses the same read operations
    // as the read-back and would fail on the last two cases.
    ASSERT_TRUE(connection_->ReadAll().AllRead());
    FaultSpec spec;
    std::string error;
    ASSERT_TRUE(ParseFaultSpec(c.faults, spec, error)) << error;
    port_->Camera(drive_)->SetFaults(spec);
    connection_->Settings().SetWifiSsid(u"changed");
    connection_->Settings().title = u"changed";

    const TransferResult result = connection_->TransferAll();
    EXPECT_FALSE(result.Completed());
    EXPECT_EQ(result.failed, c.failed);
    EXPECT_EQ(result.written, c.written);
    EXPECT_EQ(result.differing, c.differing);
    EXPECT_EQ(result.readBackFailed, c.readBackFailed);
    // The code must show a failure even when the transfers themselves went through and only the
    // contents differ.
    EXPECT_NE(result.code, rc::kSuccess);
    EXPECT_FALSE(connection_->Unchanged());  // Save stays possible
    EXPECT_EQ(connection_->LastErrorText(),
              c.readBackFailed ? "Cannot Read Back Written Data" : "Written Data Differs");
  }
}

TEST(DifferingFields, EveryByteOfARecordBelongsToASetting) {
  CameraSettings settings;
  StoredRecords stored;
  stored.ustream.count = 2;
  std::vector<std::uint8_t> wifi, sns, ustream;
  EncodeWifiApInfo(settings, wifi);
  EncodeSnsInfo(settings, sns);
  EncodeUstreamData(settings, stored.ustream, ustream);
  for (const auto& [kind, record] :
       {std::pair{RecordKind::WifiApInfo, &wifi}, std::pair{RecordKind::SnsInfo, &sns},
        std::pair{RecordKind::UstreamData, &ustream}}) {
    SCOPED_TRACE(std::string(RecordName(kind)));
    std::vector<std::uint8_t> back = *record;
    // The read-back is longer than the record, as a camera's full payload is; the zeros behind the
    // record must not be compared.
    back.resize(kMaxPayload, 0);
    EXPECT_TRUE(DifferingFields(kind, *record, back.data(), back.size()).empty());
    for (std::size_t i = 0; i < record->size(); ++i) {
      // One bit is flipped, checked and flipped back, so a single byte differs at a time. Exactly
      // one field must be named: none would mean a byte that nobody checks, two would mean
      // overlapping settings.
      back[i] ^= 0x01;
      EXPECT_EQ(DifferingFields(kind, *record, back.data(), back.size()).size(), 1u) << i;
      back[i] ^= 0x01;
    }
    // Bytes after the record are no part of it.
    back[record->size()] = 0xFF;
    EXPECT_TRUE(DifferingFields(kind, *record, back.data(), back.size()).empty());
  }
  // The names the CLI reports are the settings file's keys.
  const std::pair<RecordField, const char*> keys[] = {
      {RecordField::WifiSsid, "wifi.ssid"},
      {RecordField::PostMessage, "socialMedia.message"},
      {RecordField::Title, "streaming.title"},
      {RecordField::VideoSize, "streaming.videoSize"},
  };
  for (const auto& [field, key] : keys) EXPECT_EQ(RecordFieldKey(field), key);
}

// The three reads stand on their own: a refused streaming read leaves the other two loaded and
// reports its own code.
TEST_F(VirtualCameraTest, RefusedStreamingReadStillLoadsTheOthers) {
  Start("status=0x0100@op:3");
  const ReadAllResult result = connection_->ReadAll();
  EXPECT_EQ(result.wifi, rc::kSuccess);
  EXPECT_EQ(result.sns, rc::kSuccess);
  EXPECT_EQ(result.ustream, rc::kNotSupported);
  EXPECT_EQ(connection_->LastErrorText(), "Cannot Read Ustream Data");
  const CameraSettings& s = connection_->Settings();
  EXPECT_EQ(s.wifiSsid, u"Harbour-Studio");
  EXPECT_EQ(s.postMessage, u"We're live!");
  // The streaming copy stays all zero.
  EXPECT_EQ(s.title, u"");
  EXPECT_FALSE(s.recordOn);
  // An all-zero record decodes to "1" here, not to an empty text.
  EXPECT_EQ(s.videoSize, u"1");
  // The snapshot is taken even though one read failed, so the settings do not look edited.
  EXPECT_TRUE(connection_->Unchanged());
}

TEST_F(VirtualCameraTest, FailedReadKeepsTheStoredCopy) {
  Start();
  connection_->ReadAll();
  const StoredRecords before = connection_->Records();
  // The fault is set only after a good read, so there are stored copies that a failed load could
  // spoil.
  port_->Camera(drive_)->SetFaults([] {
    FaultSpec spec;
    std::string error;
    ParseFaultSpec("illegal", spec, error);
    return spec;
  }());
  const struct {
    std::function<ResultCode(CameraConnection&)> load;
    const char* errorText;
  } loads[] = {
      {[](CameraConnection& c) { return c.LoadWifiApInfo(); }, "Cannot Read WiFi AP Info Data"},
      {[](CameraConnection& c) { return c.LoadSnsInfo(); }, "Cannot Read SNS Info Data"},
      {[](CameraConnection& c) { return c.LoadUstreamData(); }, "Cannot Read Ustream Data"},
  };
  for (const auto& l : loads) {
    EXPECT_EQ(l.load(*connection_), rc::kNotSupported);
    EXPECT_EQ(connection_->LastErrorText(), l.errorText);
  }
  EXPECT_EQ(connection_->Records().wifi, before.wifi);
  EXPECT_EQ(connection_->Records().sns, before.sns);
  EXPECT_EQ(connection_->Records().ustream, before.ustream);
  EXPECT_FALSE(connection_->CheckCommandIds(drive_));
  EXPECT_EQ(connection_->LastErrorText(), "Cannot Get Command IDs");
  // False covers both "no error" and "could not ask"; only the error text tells the two apart.
  EXPECT_FALSE(connection_->CheckLastError());
  EXPECT_EQ(connection_->LastErrorText(), "Cannot Get Last Error");
}

TEST_F(VirtualCameraTest, StatusTextsOfSuccessfulOperations) {
  Start();
  const struct {
    std::function<void(CameraConnection&)> run;
    const char* statusText;
  } steps[] = {
      {[](CameraConnection& c) { c.LoadWifiApInfo(); }, "Read WiFi AP Info Data"},
      {[](CameraConnection& c) { c.LoadSnsInfo(); }, "Read SNS Info Data"},
      {[](CameraConnection& c) { c.LoadUstreamData(); }, "Read Ustream Data"},
      {[](CameraConnection& c) { EXPECT_TRUE(c.SaveWifiApInfo()); }, "Wrote WiFi AP Info Data"},
      {[](CameraConnection& c) { EXPECT_TRUE(c.SaveSnsInfo()); }, "Wrote SNS Info Data"},
      {[](CameraConnection& c) { EXPECT_TRUE(c.SaveUstreamData()); }, "Wrote Ustream Data"},
      {[](CameraConnection& c) { EXPECT_FALSE(c.CheckLastError()); }, ""},
  };
  // The steps share one connection and their order matters: the loads fill the records that the
  // saves then write. The last step shows that an operation without a status text clears the
  // previous one.
  for (const auto& step : steps) {
    step.run(*connection_);
    EXPECT_EQ(connection_->LastStatusText(), step.statusText);
    EXPECT_EQ(connection_->LastResult(), rc::kSuccess);
  }
  EXPECT_EQ(connection_->LastErrorText(), "");
}

TEST_F(VirtualCameraTest, LastErrorReportedThroughTheHook) {
  Start("lasterror=1");
  std::u16string code;
  connection_->SetLastErrorTextHook([&code](const std::u16string& c) { code = c; });
  EXPECT_TRUE(connection_->CheckLastError());
  EXPECT_EQ(code, u"a");
}

// The limits on both sides are tested: after 19 busy answers and 19 pauses the next try succeeds,
// while a twentieth busy answer ends the read with a general failure.
TEST_F(VirtualCameraTest, BusyCameraIsRetriedThroughTheInjectedSleeper) {
  Start("busy=19");
  EXPECT_EQ(connection_->LoadWifiApInfo(), rc::kSuccess);
  EXPECT_EQ(pauses_, 19);
  Start("busy=20");
  EXPECT_EQ(connection_->LoadWifiApInfo(), rc::kGeneralFailure);
}

TEST_F(VirtualCameraTest, WithoutADriveNothingIsSent) {
  Start();
  connection_->SetDrive("");
  // The refusal has a code of its own, so it can be told from a camera failure.
  EXPECT_EQ(connection_->LoadWifiApInfo(), kRefusedDriveName);
  EXPECT_FALSE(connection_->SaveWifiApInfo());
  // Compared with a newly made StoredRecords to show that the refused load left the stored copy
  // untouched.
  EXPECT_EQ(connection_->Records().wifi, StoredRecords{}.wifi);
}

}  // namespace
}  // namespace velmora
