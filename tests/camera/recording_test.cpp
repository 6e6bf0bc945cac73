// The recording format: its text form read back, the reader's refusals, the
// writer's file, and the placeholders for secrets.
#include "camera/recording.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/records.h"
#include "support/sim_test_support.h"

namespace velmora {
namespace {

using velmora::testing::TempDir;

// Binary mode keeps every byte as it is in the file. A path that cannot be opened also gives an
// empty string, so a comparison with "" does not prove that the file exists.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives the line without its line end, so callers add the "\n". The writer test compares the file
// with this text, so the fields set here and in that test must stay equal.
std::string HeaderLine(bool secretsKept = false) {
  RecordingHeader header;
  header.program = "Velmora test";
  header.secretsKept = secretsKept;
  header.chosenDrive = "/dev/sdb";
  return FormatRecordingHeader(header);
}

// One event of each kind, with values that show a field mixed up.
std::vector<RecordingEvent> SampleEvents() {
  // The order counts: other tests take the catalog as [0], the open as [5] and the transfer as
  // [6]. A new kind belongs at the end.
  std::vector<RecordingEvent> events;
  RecordingEvent catalog;
  catalog.kind = RecordingEvent::Kind::Catalog;
  // The second drive has a space and a colon in its path and a zero as its last value, so a reader
  // that splits on spaces or drops zeros fails.
  catalog.drives = {{"/dev/sdb", "ZERLIN", 2064}, {"virtual:a b.state", "ZERLIN", 0}};
  events.push_back(catalog);

  RecordingEvent presence;
  presence.kind = RecordingEvent::Kind::Presence;
  presence.drive = "/dev/sdb";
  presence.present = true;
  events.push_back(presence);

  RecordingEvent bind;
  bind.kind = RecordingEvent::Kind::Bind;
  // The opposite of the presence event above, so a reader that gives the flag one fixed value
  // fails on one of the two.
  bind.present = false;
  bind.text = "libstelvane.so: not found";
  events.push_back(bind);

  RecordingEvent identity;
  identity.kind = RecordingEvent::Kind::Identity;
  identity.drive = "/dev/sdb";
  identity.code = rc::kSuccess;
  identity.identity = {3, 0x1234, 0x0a21, u"Quorvan Corporation", u"Zerlin \u00e9 Camera"};
  events.push_back(identity);

  RecordingEvent serial;
  serial.kind = RecordingEvent::Kind::Serial;
  serial.drive = "/dev/sdc";
  serial.code = std::nullopt;  // the library had no answer
  serial.serial = u"VC0001";
  serial.bcdDevice = 0x0100;
  events.push_back(serial);

  RecordingEvent open;
  open.kind = RecordingEvent::Kind::Open;
  // Only the open and the transfer carry a number here. The reader expects the numbers to run 1, 2
  // and so on, so these two must follow each other without a gap.
  open.exchange = 1;
  open.drive = "/dev/sdb";
  // This is 0x8108, which the text form writes as 33032. The wrong type case searches for that
  // number, so another value here would leave its line unchanged and valid.
  open.result = rc::kAccessDenied;
  // The out of range case searches for "systemError":13, so this value and that case change
  // together.
  open.systemError = 13;
  events.push_back(open);

  RecordingEvent transfer;
  transfer.kind = RecordingEvent::Kind::Transfer;
  transfer.exchange = 2;
  transfer.drive = "/dev/sdb";
  transfer.cdb = velmora::testing::kVendorCommand;
  transfer.direction = DataDirection::FromDevice;
  transfer.operation = 7;
  // A whole block, which the text form gives as a length of 8192. Two bad-file cases replace that
  // number.
  transfer.data.assign(kBlockSize, 0);
  transfer.data[6] = 0x01;
  // Byte 100 has to come back, so the line carries at least 101 bytes of data. That is more than
  // the 2 that a bad-file case claims as the length.
  transfer.data[100] = 0xFE;
  transfer.status.kind = TransferStatus::Kind::Completed;
  transfer.status.scsiStatus = 2;
  transfer.status.sense[0] = 0x70;
  // Bytes 2 and 13 are set with zeros between them, so sense data that is shifted or cut short no
  // longer compares equal.
  transfer.status.sense[2] = 0x09;
  transfer.status.sense[13] = 0x81;
  transfer.microseconds = 1234;
  events.push_back(transfer);
  return events;
}

std::string SampleText() {
  std::string text = HeaderLine() + "\n";
  for (const RecordingEvent& event : SampleEvents()) text += FormatRecordingEvent(event) + "\n";
  return text;
}

TEST(RecordingFormat, EveryEventReadsBackAsWritten) {
  Recording recording;
  std::string error;
  // An assertion, since the checks that follow mean nothing when the text was refused.
  ASSERT_TRUE(ParseRecording(SampleText(), recording, error)) << error;
  EXPECT_EQ(recording.header.program, "Velmora test");
  EXPECT_FALSE(recording.header.secretsKept);
  EXPECT_EQ(recording.header.chosenDrive, "/dev/sdb");
  // The open and the transfer count as exchanges, the five state events before them do not.
  EXPECT_EQ(recording.exchanges, 2u);
  const std::vector<RecordingEvent> expected = SampleEvents();
  // Must hold before the loop, which indexes both lists with the same i.
  ASSERT_EQ(recording.events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const RecordingEvent& a = expected[i];
    const RecordingEvent& b = recording.events[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(b.line, i + 2);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.exchange, b.exchange);
    EXPECT_EQ(a.drives, b.drives);
    EXPECT_EQ(a.drive, b.drive);
    EXPECT_EQ(a.present, b.present);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.identity.vendorId, b.identity.vendorId);
    EXPECT_EQ(a.identity.productId, b.identity.productId);
    EXPECT_EQ(a.identity.product, b.identity.product);
    EXPECT_EQ(a.identity.manufacturer, b.identity.manufacturer);
    EXPECT_EQ(a.serial, b.serial);
    EXPECT_EQ(a.bcdDevice, b.bcdDevice);
    EXPECT_EQ(a.result, b.result);
    EXPECT_EQ(a.systemError, b.systemError);
    EXPECT_EQ(a.cdb, b.cdb);
    EXPECT_EQ(a.direction, b.direction);
    EXPECT_EQ(a.operation, b.operation);
    EXPECT_EQ(a.data, b.data);
    EXPECT_EQ(a.status.kind, b.status.kind);
    EXPECT_EQ(a.status.scsiStatus, b.status.scsiStatus);
    EXPECT_EQ(a.status.sense, b.status.sense);
    EXPECT_EQ(a.microseconds, b.microseconds);
  }
  // Lines end with CR LF after an editor on another system: still read.
  std::string crlf;
  for (char c : SampleText()) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  EXPECT_TRUE(ParseRecording(crlf, recording, error)) << error;
}

// A file that is cut off, edited by hand or of another kind is refused with
// the line or exchange that is wrong.
TEST(RecordingFormat, BadFilesAreRefusedNamingTheLine) {
  const std::string header = HeaderLine() + "\n";
  const std::vector<RecordingEvent> events = SampleEvents();
  const std::string open = FormatRecordingEvent(events[5]);
  const std::string transfer = FormatRecordingEvent(events[6]);
  // Changes the first match only and works on a copy, so the shared lines stay intact. Without a
  // match the text comes back as it was, and the case then fails because a valid file is accepted.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  // The error is the expected start of the message, not the whole of it, so a case can stop after
  // the field name and leave the rest of the wording free.
  struct Case {
    const char* what;
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"empty", "", "line 1: empty file"},
      {"foreign JSON", "{\"name\": \"x\"}\n", "line 1: not a Velmora camera recording"},
      {"not JSON at all", "PK\x03\x04", "line 1: not a JSON object"},
      {"newer version", replaced(header, "\"version\":1", "\"version\":2"),
       "line 1: format version 2 is not known"},
      {"secrets word", replaced(header, "placeholders", "some"), "line 1: \"secrets\""},
      {"cut off line", header + open.substr(0, open.size() / 2), "line 2: not a JSON object"},
      {"empty line", header + "\n" + open + "\n", "line 2: empty line"},
      {"unknown event", header + replaced(open, "\"open\"", "\"close\""),
       "line 2: unknown event \"close\""},
      {"exchange missing", header + transfer + "\n", "exchange 1 (line 2): numbered 2"},
      {"wrong type", header + replaced(open, "\"result\":33032", "\"result\":\"33032\""),
       "line 2: \"result\" must be a whole number"},
      {"bad direction", header + open + "\n" + replaced(transfer, "from-device", "sideways"),
       "line 3: \"direction\""},
      {"odd hex", header + open + "\n" + replaced(transfer, "\"cdb\":\"7a07", "\"cdb\":\"7a0"),
       "line 3: \"cdb\""},
      {"data longer than its length", header + open + "\n" + replaced(transfer, "8192", "2"),
       "line 3: \"data\""},
      {"length beyond a block", header + open + "\n" + replaced(transfer, "8192", "8193"),
       "line 3: \"length\" must be at most 8192"},
      {"code out of range", header + replaced(open, "\"systemError\":13", "\"systemError\":1e99"),
       "line 2: \"systemError\""},
      {"deep nesting", header + std::string(1000, '[') + std::string(1000, ']') + "\n",
       "line 2: nested too deeply"},
      {"line too long", header + std::string(kLongestRecordingLine + 1, ' ') + "\n",
       "line 2: too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New for each case, so an error left by the case before cannot pass for this one.
    Recording recording;
    std::string error;
    EXPECT_FALSE(ParseRecording(c.text, recording, error));
    // Searching backwards from position 0 can match only at the very start, so the line number
    // must open the message.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(RecordingFormat, FilesLargerThanTheBoundAreRefusedUnread) {
  TempDir dir;
  const std::string path = dir.File("huge.jsonl");
  {
    // The braces close the stream, which puts the header on disk before the file is stretched.
    std::ofstream out(path, std::ios::binary);
    out << HeaderLine() << "\n";
  }
  // Sparse: no 64 MiB are written to disk.
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kLargestRecording + 1)), 0);
  Recording recording;
  std::string error;
  EXPECT_FALSE(LoadRecording(path, recording, error));
  // Searched for anywhere in the message, because only this part of the wording matters here.
  EXPECT_NE(error.find("larger than 64 MiB"), std::string::npos) << error;
  // The folder is new, so this file does not exist. The message must name the file and differ from
  // the one about size.
  EXPECT_FALSE(LoadRecording(dir.File("missing.jsonl"), recording, error));
  EXPECT_NE(error.find("missing.jsonl: cannot open"), std::string::npos) << error;
}

TEST(RecordingWriter, WritesEachLineAtOnceIntoAPrivateFile) {
  TempDir dir;
  const std::string path = dir.File("session.jsonl");
  {
    // An earlier file readable by others is emptied and made private.
    std::ofstream(path) << "old";
    // Set explicitly, because the mode of a new file depends on the umask of whoever runs the
    // test.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  }
  std::string error;
  std::unique_ptr<RecordingWriter> writer = RecordingWriter::Create(path, error);
  ASSERT_NE(writer, nullptr) << error;
  struct stat st {};
  // Also proves that the file exists, which the empty text below could not show.
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadAll(path), "");

  const std::vector<RecordingEvent> events = SampleEvents();
  // State before the header waits for it.
  writer->Write(events[0]);
  // The reader refuses a file whose first line is no header, so an early event must not reach the
  // file yet.
  EXPECT_EQ(ReadAll(path), "");
  RecordingHeader header;
  header.program = "Velmora test";
  header.chosenDrive = "/dev/sdb";
  writer->WriteHeader(header);
  // The header comes first although it was given second, and the held event follows it once.
  EXPECT_EQ(ReadAll(path), HeaderLine() + "\n" + FormatRecordingEvent(events[0]) + "\n");

  // The same answer again is left out; a changed one is written.
  writer->Write(events[0]);
  RecordingEvent changed = events[0];
  // One drive fewer makes this a different answer to the same question. The drive count checked
  // below tells it from the first catalog.
  changed.drives.pop_back();
  writer->Write(changed);
  writer->Write(events[5]);
  writer->Write(events[6]);
  // Each line is in the file while the writer is still open.
  Recording recording;
  ASSERT_TRUE(ParseRecording(ReadAll(path), recording, error)) << error;
  // Five events were passed in and four are kept: the catalog, the changed catalog, the open and
  // the transfer. The repeated catalog is missing.
  ASSERT_EQ(recording.events.size(), 4u);
  EXPECT_EQ(recording.events[1].drives.size(), 1u);
  EXPECT_EQ(recording.events[2].exchange, 1u);
  EXPECT_EQ(recording.events[3].exchange, 2u);
  EXPECT_EQ(writer->Problem(), "");

  // The writer does not create missing folders: it returns null and puts the reason in error.
  EXPECT_EQ(RecordingWriter::Create(dir.File("no/such/folder/x.jsonl"), error), nullptr);
  EXPECT_NE(error.find("cannot create the recording"), std::string::npos) << error;
}

// Offsets count from the end of the 16-byte block header, so offset 0 is byte 16. No zero is
// written after the text and no bound is checked: the block must be zeroed beforehand and long
// enough.
void PutText(std::vector<std::uint8_t>& block, std::size_t offset, const std::string& text) {
  std::copy(text.begin(), text.end(), block.begin() + 16 + offset);
}

// Each record's secret fields become placeholders of the same length; the
// texts around them, the block header and the zero after each text stay.
TEST(RecordingSecrets, SecretFieldsBecomePlaceholdersOfTheSameLength) {
  struct Field {
    std::size_t offset;
    bool secret;
  };
  struct Case {
    std::uint16_t operation;
    std::vector<Field> fields;
  };
  // Operations 1 and 8 are the counter-examples: a text at the Wi-Fi password offset stays
  // readable under operation 1, so the operation decides what is hidden and not the offset alone.
  const Case cases[] = {
      {6, {{wifi_record::kSsid, false}, {wifi_record::kPassword, true}}},
      {7, {{wifi_record::kSsid, false}, {wifi_record::kPassword, true}}},
      {4,
       {{sns_record::kConsumerKey, false},
        {sns_record::kTwitterToken, true},
        {sns_record::kTwitterTokenSecret, true},
        {sns_record::kMessage1, false},
        {sns_record::kFacebookToken, true}}},
      {5, {{sns_record::kTwitterToken, true}, {sns_record::kFacebookToken, true}}},
      {2,
       {{ustream_record::kAccessToken, true},
        {ustream_record::kMacKey, true},
        {ustream_record::kChannelUrl, false},
        {ustream_record::kTitle, false}}},
      {3, {{ustream_record::kAccessToken, true}, {ustream_record::kMacKey, true}}},
      {1, {{wifi_record::kPassword, false}}},
      {8, {{0, false}}},
  };
  // Nine characters in ten bytes, because the accented letter takes two in UTF-8. Ten placeholders
  // are expected, so the length is counted in bytes.
  const std::string text = "s3cr\xC3\xA9t-42";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    std::vector<std::uint8_t> block(kBlockSize, 0);
    block[0] = 0x68;
    block[4] = static_cast<std::uint8_t>(c.operation);
    block[6] = 0x01;
    for (const Field& f : c.fields) PutText(block, f.offset, text);
    // Taken after the texts are in place and before the call, as the reference for the header
    // check.
    const std::vector<std::uint8_t> before = block;
    HideRecordSecrets(c.operation, block.data(), block.size());
    for (const Field& f : c.fields) {
      // Eleven bytes for the ten of the text: the last one is the zero that must still end the
      // field.
      const std::string after(block.begin() + 16 + f.offset,
                              block.begin() + 16 + f.offset + text.size() + 1);
      // The zero is added as a character. As a string literal it would count as empty and add
      // nothing.
      EXPECT_EQ(after, f.secret ? std::string(text.size(), kSecretPlaceholder) + '\0' : text + '\0')
          << f.offset;
    }
    EXPECT_TRUE(std::equal(block.begin(), block.begin() + 16, before.begin()));
  }
  // A short block is left alone rather than overrun.
  std::vector<std::uint8_t> shortBlock(20, 'x');
  // Twenty bytes are the 16-byte header and only four bytes of record, although operation 6 does
  // have a field to hide.
  HideRecordSecrets(6, shortBlock.data(), shortBlock.size());
  EXPECT_EQ(shortBlock, std::vector<std::uint8_t>(20, 'x'));
}

TEST(RecordingFormat, OperationsAndExchangesAreNamed) {
  // A known number gets a description, and 42 shows the fallback for one that is not in the list.
  EXPECT_EQ(DescribeOperation(6), "operation 6 (write the Wi-Fi record)");
  EXPECT_EQ(DescribeOperation(42), "operation 42 (unknown to this program)");
  const std::vector<RecordingEvent> events = SampleEvents();
  EXPECT_EQ(DescribeExchange(events[5]), "opening /dev/sdb");
  // The phase follows from the direction: the sample reads from the device, which makes it the
  // response phase.
  EXPECT_EQ(DescribeExchange(events[6]),
            "the response phase of operation 7 (read the Wi-Fi record) on /dev/sdb");
}

}  // namespace
}  // namespace velmora
