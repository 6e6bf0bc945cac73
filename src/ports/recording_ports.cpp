/*
 * Wraps a front end's camera ports so that their answers are written down, or answers those ports
 * from a loaded recording. When recording, the wrappers ask the port underneath, copy its answer
 * into a RecordingEvent and hand that to a shared RecordingWriter. When replaying, thin port
 * classes forward to a shared ReplaySession whose cursor next_ stands on the next open or
 * transfer; the other events are state, looked up around the cursor without moving it. A matching
 * exchange advances the cursor, and a mismatch sets problem_ and ends the session for good. A
 * registry keyed by file name keeps writers and sessions, so ports built later carry on where
 * earlier ones stood. The registry mutex and a session mutex are not held together, and the stop
 * handler runs with neither held.
 */
#include "ports/recording_ports.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <velmora/build_settings.h>

#include "camera/recording.h"

namespace velmora {
namespace {

std::string Decimal(std::size_t n) { return std::to_string(n); }

// Sets the kind and the drive alone; other fields keep their defaults. Catalog and Bind events
// concern no single drive and leave it empty, which is what ReplaySession::Answer is asked for
// when it looks them up.
RecordingEvent StateEvent(RecordingEvent::Kind kind, std::string drive = {}) {
  RecordingEvent event;
  event.kind = kind;
  event.drive = std::move(drive);
  return event;
}

// ---------------------------------------------------------------------------
// Recording: each port hands the call on and writes down the answer.

class RecordingCatalog : public DriveCatalog {
 public:
  RecordingCatalog(std::unique_ptr<DriveCatalog> base, std::shared_ptr<RecordingWriter> writer)
      : base_(std::move(base)), writer_(std::move(writer)) {}

  std::vector<DriveInfo> ListRemovableDrives() override {
    std::vector<DriveInfo> drives = base_->ListRemovableDrives();
    RecordingEvent event = StateEvent(RecordingEvent::Kind::Catalog);
    event.drives = drives;
    writer_->Write(std::move(event));
    return drives;
  }

  bool DrivePresent(const DriveInfo& drive) override {
    const bool present = base_->DrivePresent(drive);
    // The device node is the key: ReplaySession::Present finds this event again by comparing it
    // with drive.node.
    RecordingEvent event = StateEvent(RecordingEvent::Kind::Presence, drive.node);
    event.present = present;
    writer_->Write(std::move(event));
    return present;
  }

 private:
  std::unique_ptr<DriveCatalog> base_;
  std::shared_ptr<RecordingWriter> writer_;
};

class RecordingIdentification : public IdentificationLibrary {
 public:
  RecordingIdentification(std::unique_ptr<IdentificationLibrary> base,
                          std::shared_ptr<RecordingWriter> writer)
      : base_(std::move(base)), writer_(std::move(writer)) {}

  bool Bind() override {
    RecordingEvent event = StateEvent(RecordingEvent::Kind::Bind);
    event.present = base_->Bind();
    // Read straight after Bind so that the text belongs to this attempt. Unbind and IsBound leave
    // no event; in a replay IsBound repeats the result of the latest Bind call.
    event.text = base_->BindProblem();
    const bool bound = event.present;
    writer_->Write(std::move(event));
    return bound;
  }
  void Unbind() override { base_->Unbind(); }
  bool IsBound() const override { return base_->IsBound(); }
  std::string BindProblem() const override { return base_->BindProblem(); }

  std::optional<ResultCode> GetVenIdAndProdId(const std::string& drive, UsbIdentity& out) override {
    RecordingEvent event = StateEvent(RecordingEvent::Kind::Identity, drive);
    event.code = base_->GetVenIdAndProdId(drive, out);
    // Written down whatever the code says, so a failed query replays with the same identity as
    // well as the same code.
    event.identity = out;
    const std::optional<ResultCode> code = event.code;
    writer_->Write(std::move(event));
    return code;
  }

  std::optional<ResultCode> GetUSBSerialAndBcdDevice(const std::string& drive,
                                                     std::u16string& serial,
                                                     std::uint16_t* bcdDevice) override {
    // A local takes the number so that it is recorded even when the caller passes null and does
    // not want it. A replay may then serve a caller that does ask for it.
    std::uint16_t bcd = 0;
    RecordingEvent event = StateEvent(RecordingEvent::Kind::Serial, drive);
    event.code = base_->GetUSBSerialAndBcdDevice(drive, serial, &bcd);
    if (bcdDevice != nullptr) *bcdDevice = bcd;
    event.serial = serial;
    event.bcdDevice = bcd;
    const std::optional<ResultCode> code = event.code;
    writer_->Write(std::move(event));
    return code;
  }

 private:
  std::unique_ptr<IdentificationLibrary> base_;
  std::shared_ptr<RecordingWriter> writer_;
};

class RecordingDevice : public PassThroughDevice {
 public:
  RecordingDevice(std::unique_ptr<PassThroughDevice> base, std::string drive,
                  std::shared_ptr<RecordingWriter> writer)
      : base_(std::move(base)), drive_(std::move(drive)), writer_(std::move(writer)) {}

  TransferStatus Transfer(const std::array<std::uint8_t, kCdbSize>& cdb, DataDirection direction,
                          std::uint8_t* data, std::size_t length) override {
    // The time spans the wrapped call alone, on a clock that setting the system time does not
    // move. Replay does not compare durations.
    const auto start = std::chrono::steady_clock::now();
    const TransferStatus status = base_->Transfer(cdb, direction, data, length);
    const auto took = std::chrono::steady_clock::now() - start;
    RecordingEvent event;
    event.kind = RecordingEvent::Kind::Transfer;
    event.drive = drive_;
    event.cdb = cdb;
    event.direction = direction;
    // A block sent to the device names the operation, and later transfers in other directions
    // inherit it. After a command phase of operation 7, the read that follows is recorded under 7
    // too. ReplaySession::Transfer derives the operation the same way, and the two must stay in
    // step or matching exchanges would be refused.
    if (direction == DataDirection::ToDevice) operation_ = BlockOperation(data, length);
    event.operation = operation_;
    // Copied after the call, so a read is recorded with the bytes it delivered. The whole buffer
    // is kept whatever the status, because replay compares its length with the one the program
    // asks for.
    if (data != nullptr) event.data.assign(data, data + length);
    event.status = status;
    event.microseconds = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(took).count());
    writer_->Write(std::move(event));
    return status;
  }

 private:
  std::unique_ptr<PassThroughDevice> base_;
  std::string drive_;
  std::shared_ptr<RecordingWriter> writer_;
  std::uint16_t operation_ = 0;  // of the last command phase
};

class RecordingPassThrough : public PassThrough {
 public:
  RecordingPassThrough(std::unique_ptr<PassThrough> base, std::shared_ptr<RecordingWriter> writer)
      : base_(std::move(base)), writer_(std::move(writer)) {}

  // Goes through OpenWithDetail so that either way of opening leaves exactly one Open event.
  std::unique_ptr<PassThroughDevice> Open(const std::string& drive, ResultCode& error) override {
    int systemError = 0;
    return OpenWithDetail(drive, error, systemError);
  }

  std::unique_ptr<PassThroughDevice> OpenWithDetail(const std::string& drive, ResultCode& error,
                                                    int& systemError) override {
    std::unique_ptr<PassThroughDevice> device = base_->OpenWithDetail(drive, error, systemError);
    RecordingEvent event;
    event.kind = RecordingEvent::Kind::Open;
    event.drive = drive;
    // Success is judged by the device pointer, not by what the base left in `error`. Replay
    // decides from this stored result whether to hand out a device, so it must be kSuccess exactly
    // when one was opened.
    event.result = device ? rc::kSuccess : error;
    event.systemError = device ? 0 : systemError;
    writer_->Write(std::move(event));
    if (!device) return nullptr;
    return std::make_unique<RecordingDevice>(std::move(device), drive, writer_);
  }

  bool LacksGenericNode(const std::string& drive) override {
    return base_->LacksGenericNode(drive);
  }

 private:
  std::unique_ptr<PassThrough> base_;
  std::shared_ptr<RecordingWriter> writer_;
};

// ---------------------------------------------------------------------------
// Replay: one session per file answers every port made for it.

class ReplaySession {
 public:
  // A non-empty `problem` makes a session that is stopped from the start: Expect refuses its
  // exchanges. newlyStopped_ stays false in that case, so the stop handler is not called and the
  // text is to be had from Problem().
  ReplaySession(Recording recording, std::string problem)
      : recording_(std::move(recording)), problem_(std::move(problem)) {
    // State events ahead of the first exchange thereby count as already recorded. With two Catalog
    // events before the first Open, next_ becomes 2 and the newer list answers; with next_ at 0,
    // Answer would fall back to the older one.
    Advance();
  }

  // Needs no lock, because recording_ is not changed after construction. For the same reason the
  // event pointers from Answer and Expect stay valid when the cursor moves.
  const RecordingHeader& Header() const { return recording_.header; }

  // Asking does not use the answer up: the same list comes back until an exchange carries the
  // cursor past a newer Catalog event.
  std::vector<DriveInfo> Drives() {
    std::lock_guard lock(mutex_);
    const RecordingEvent* catalog = Answer(RecordingEvent::Kind::Catalog, {});
    return catalog != nullptr ? catalog->drives : std::vector<DriveInfo>{};
  }

  bool Present(const DriveInfo& drive) {
    std::lock_guard lock(mutex_);
    // The last word on the drive so far; before any, whether it is listed.
    for (std::size_t i = next_; i-- > 0;) {
      // Walks back from the cursor. After Catalog (listing /dev/sdb) and Presence (/dev/sdb,
      // false), the Presence event is met first and the drive is reported as gone, although the
      // list still has it.
      const RecordingEvent& event = recording_.events[i];
      if (event.kind == RecordingEvent::Kind::Presence && event.drive == drive.node) {
        return event.present;
      }
      // A newer list overrules presence answers given before it, so the search ends here and the
      // list decides.
      if (event.kind == RecordingEvent::Kind::Catalog) break;
    }
    // Answer starts from the same cursor, so it finds the list that ended the loop, or a later one
    // when none has been passed yet.
    const RecordingEvent* catalog = Answer(RecordingEvent::Kind::Catalog, {});
    if (catalog == nullptr) return false;
    return std::any_of(catalog->drives.begin(), catalog->drives.end(),
                       [&](const DriveInfo& listed) { return listed.node == drive.node; });
  }

  // Loads no library; it takes the recorded outcome and keeps it for IsBound and BindProblem. A
  // call made after further exchanges can give another result, since a newer Bind event may have
  // been passed by then.
  bool Bound() {
    std::lock_guard lock(mutex_);
    const RecordingEvent* bind = Answer(RecordingEvent::Kind::Bind, {});
    bound_ = bind != nullptr && bind->present;
    bindProblem_ = bind != nullptr ? bind->text : std::string("not in the recording");
    return bound_;
  }
  bool IsBound() const {
    std::lock_guard lock(mutex_);
    return bound_;
  }
  std::string BindProblem() const {
    std::lock_guard lock(mutex_);
    return bound_ ? std::string() : bindProblem_;
  }

  std::optional<ResultCode> Identity(const std::string& drive, UsbIdentity& out) {
    std::lock_guard lock(mutex_);
    const RecordingEvent* answer = Answer(RecordingEvent::Kind::Identity, drive);
    if (answer == nullptr) return rc::kOpenFailed;  // no device behind the drive
    out = answer->identity;
    return answer->code;
  }

  std::optional<ResultCode> Serial(const std::string& drive, std::u16string& serial,
                                   std::uint16_t* bcdDevice) {
    std::lock_guard lock(mutex_);
    const RecordingEvent* answer = Answer(RecordingEvent::Kind::Serial, drive);
    // Cleared before the answer is tested, so that no serial from an earlier call survives a
    // missing answer. *bcdDevice is left as it was in that case, and so is `out` in Identity.
    serial.clear();
    if (answer == nullptr) return rc::kOpenFailed;
    serial = answer->serial;
    if (bcdDevice != nullptr) *bcdDevice = answer->bcdDevice;
    return answer->code;
  }

  // True when the recorded open succeeded; otherwise `error` and
  // `systemError` are the recorded ones (or a failure when the replay
  // stopped).
  bool Open(const std::string& drive, ResultCode& error, int& systemError) {
    RecordingEvent actual;
    actual.kind = RecordingEvent::Kind::Open;
    actual.drive = drive;
    std::unique_lock lock(mutex_);
    const RecordingEvent* expected = Expect(actual);
    if (expected == nullptr) {
      error = rc::kOpenFailed;
      systemError = EIO;
      // May release the lock to run the handler, so nothing of the session may be read after this
      // call.
      Stopped(lock);
      return false;
    }
    // An open that failed while recording is a match like any other: it is consumed, its codes are
    // handed out and false is returned, while the replay goes on. Only a null from Expect means
    // that the replay has stopped.
    error = expected->result;
    systemError = expected->systemError;
    Consume();
    return error == rc::kSuccess;
  }

  // Rebuilds the event RecordingDevice would have written, has Expect compare it, then plays the
  // recorded outcome back into the caller's buffer. `operation` is the calling device's own field
  // and carries the command phase over to the transfers after it.
  TransferStatus Transfer(const std::string& drive, std::uint16_t& operation,
                          const std::array<std::uint8_t, kCdbSize>& cdb, DataDirection direction,
                          std::uint8_t* data, std::size_t length) {
    RecordingEvent actual;
    actual.kind = RecordingEvent::Kind::Transfer;
    actual.drive = drive;
    actual.cdb = cdb;
    actual.direction = direction;
    if (direction == DataDirection::ToDevice) operation = BlockOperation(data, length);
    actual.operation = operation;
    if (data != nullptr && direction == DataDirection::ToDevice) {
      actual.data.assign(data, data + length);
      // The file holds placeholders where secrets were, so the outgoing copy is hidden in the same
      // way before the comparison; otherwise a block with the right secrets would differ. The
      // caller's own buffer is not touched.
      if (!recording_.header.secretsKept) {
        HideRecordSecrets(operation, actual.data.data(), actual.data.size());
      }
    } else {
      // Nothing is being sent, so the zeros stand for the length alone. A 512-byte read becomes
      // 512 zeros, and Expect compares just the size with the recorded data.
      actual.data.assign(data != nullptr ? length : 0, 0);
    }
    std::unique_lock lock(mutex_);
    const RecordingEvent* expected = Expect(actual);
    if (expected == nullptr) {
      Stopped(lock);
      TransferStatus failed;
      failed.kind = TransferStatus::Kind::Failed;
      failed.systemError = EIO;
      return failed;
    }
    if (direction == DataDirection::FromDevice && data != nullptr) {
      // Expect has already required equal sizes, so the recorded bytes fill exactly `length` bytes
      // and cannot run past the buffer.
      std::copy(expected->data.begin(), expected->data.end(), data);
      if (!recording_.header.secretsKept) RestoreWrittenSecrets(drive, operation, data, length);
    } else if (direction == DataDirection::ToDevice && data != nullptr &&
               !recording_.header.secretsKept) {
      // Keeps the bytes as sent, before any hiding, for RestoreWrittenSecrets. A later block with
      // the same drive and operation replaces the earlier one, so a read-back is matched with the
      // latest write.
      written_[{drive, operation}].assign(data, data + length);
    }
    // A transfer recorded as failed returns its recorded status here and still counts as replayed.
    const TransferStatus status = expected->status;
    Consume();
    return status;
  }

  std::string Problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
  }

  std::string Leftover() const {
    std::lock_guard lock(mutex_);
    // A stopped replay necessarily leaves exchanges behind; Problem() gives the reason, so they
    // are not reported a second time.
    if (!problem_.empty()) return {};
    for (std::size_t i = next_; i < recording_.events.size(); ++i) {
      const RecordingEvent& event = recording_.events[i];
      if (event.kind != RecordingEvent::Kind::Open && event.kind != RecordingEvent::Kind::Transfer)
        continue;
      // With twelve exchanges recorded and eight replayed, the cursor stands on the ninth and the
      // text begins "exchanges 9 to 12". State events that were never asked for do not count as
      // left over.
      return "exchanges " + Decimal(event.exchange) + " to " + Decimal(recording_.exchanges) +
             " of the recording were never asked for, from " + DescribeExchange(event) + " (line " +
             Decimal(event.line) + ")";
    }
    return {};
  }

 private:
  // Draws the line the session rests on: opens and transfers must come in recorded order, while
  // all other kinds are state that may be asked for at any time and repeatedly.
  static bool IsExchange(const RecordingEvent& event) {
    return event.kind == RecordingEvent::Kind::Open || event.kind == RecordingEvent::Kind::Transfer;
  }

  // Takes in the state recorded before the next exchange.
  void Advance() {
    while (next_ < recording_.events.size() && !IsExchange(recording_.events[next_])) ++next_;
  }
  // To be called with mutex_ held and after Expect has returned an event, since it steps over
  // next_ without a check. Expect itself does not move the cursor.
  void Consume() {
    ++next_;
    ++replayed_;
    Advance();
  }

  // The answer to a state question: the last one recorded so far, or, when
  // it has not been asked yet at this point, the first one recorded later
  // (the drive is the same drive; only the order of questions differs).
  const RecordingEvent* Answer(RecordingEvent::Kind kind, const std::string& drive) const {
    auto matches = [&](const RecordingEvent& event) {
      return event.kind == kind && event.drive == drive;
    };
    // Counts down from next_ - 1 to 0 and does not run when next_ is 0. With Serial events for a
    // drive at 2 and 6 and the cursor at 5, this loop returns the one at 2; with the cursor at 1
    // it finds none, and the loop below returns the one at 2 as the first still to come.
    for (std::size_t i = next_; i-- > 0;) {
      if (matches(recording_.events[i])) return &recording_.events[i];
    }
    for (std::size_t i = next_; i < recording_.events.size(); ++i) {
      if (matches(recording_.events[i])) return &recording_.events[i];
    }
    return nullptr;
  }

  // The recorded exchange when `actual` matches it; null (with problem_
  // set) when not. The caller holds mutex_.
  const RecordingEvent* Expect(const RecordingEvent& actual) {
    // Makes a stop final: even a request that would match is refused, and the first problem text
    // is kept.
    if (!problem_.empty()) return nullptr;
    // Exchanges are counted from 1, so after six replayed ones the message speaks of exchange 7.
    const std::size_t number = replayed_ + 1;
    if (next_ >= recording_.events.size()) {
      problem_ = "exchange " + Decimal(number) + ": the recording ends after exchange " +
                 Decimal(replayed_) + ", but the program asked for " + DescribeExchange(actual);
      newlyStopped_ = true;
      return nullptr;
    }
    const RecordingEvent& expected = recording_.events[next_];
    const std::string where =
        "exchange " + Decimal(number) + " (line " + Decimal(expected.line) + "): ";
    bool same = expected.kind == actual.kind && expected.drive == actual.drive;
    if (same && actual.kind == RecordingEvent::Kind::Transfer) {
      // The sizes belong to this test because std::mismatch below walks `actual` for as long as
      // `expected` lasts; a shorter block would be read past its end.
      same = expected.direction == actual.direction && expected.cdb == actual.cdb &&
             expected.operation == actual.operation && expected.data.size() == actual.data.size();
    }
    if (!same) {
      problem_ = where + "expected " + DescribeExchange(expected) + ", but the program asked for " +
                 DescribeExchange(actual);
      newlyStopped_ = true;
      return nullptr;
    }
    if (actual.kind == RecordingEvent::Kind::Transfer &&
        actual.direction == DataDirection::ToDevice && expected.data != actual.data) {
      // The offset reported counts from 0: recorded 01 02 03 against sent 01 02 04 differs from
      // byte 2 on.
      const auto differ =
          std::mismatch(expected.data.begin(), expected.data.end(), actual.data.begin());
      problem_ = where + "the bytes sent in " + DescribeExchange(actual) +
                 " differ from the recorded ones from byte " +
                 Decimal(static_cast<std::size_t>(differ.first - expected.data.begin())) + " on";
      newlyStopped_ = true;
      return nullptr;
    }
    return &expected;
  }

  // Reports a stop once, outside the lock.
  void Stopped(std::unique_lock<std::mutex>& lock);

  // A recording with placeholders answers a record read with placeholders
  // where the camera held secrets. When this replay wrote that record
  // earlier, the camera holds what was written: each placeholder byte that
  // stands where the written block had a hidden secret byte gets that byte
  // back, so that the read-back after a write compares what was sent. The
  // reads and writes of a record share its layout; a record's read
  // operation is its write operation plus one.
  void RestoreWrittenSecrets(const std::string& drive, std::uint16_t readOperation,
                             std::uint8_t* data, std::size_t length) const {
    // Operation 0 has no write before it; subtracting one would wrap round to 65535.
    if (readOperation == 0) return;
    const auto found = written_.find({drive, static_cast<std::uint16_t>(readOperation - 1)});
    if (found == written_.end()) return;
    const std::vector<std::uint8_t>& sent = found->second;
    // Hiding a copy of the sent block shows where its secrets lie: they are the bytes in which the
    // copy and the block now differ.
    std::vector<std::uint8_t> hidden = sent;
    HideRecordSecrets(found->first.second, hidden.data(), hidden.size());
    // The read may ask for more or fewer bytes than were written; bytes beyond the shorter of the
    // two stay as recorded.
    const std::size_t common = std::min(length, sent.size());
    for (std::size_t i = 0; i < common; ++i) {
      // Suppose a byte was sent as 0x73 and hiding turns it into 0x2A. A recorded 0x2A at that
      // place becomes 0x73 again, while another value there is kept, because it is what the
      // recording says the camera returned.
      if (hidden[i] != sent[i] && data[i] == hidden[i]) data[i] = sent[i];
    }
  }

  // Guards the members below except recording_, which stays fixed. Ports and devices share the
  // session and may call it from different threads.
  mutable std::mutex mutex_;
  Recording recording_;
  std::size_t next_ = 0;      // the next event to replay
  std::size_t replayed_ = 0;  // exchanges replayed
  std::string problem_;
  // Set by Expect along with problem_ and cleared by Stopped, so that later refused calls do not
  // run the handler again.
  bool newlyStopped_ = false;
  // The command blocks this replay sent with a record's write operation, by
  // drive and operation (kept only while secrets are hidden in the file).
  std::map<std::pair<std::string, std::uint16_t>, std::vector<std::uint8_t>> written_;
  bool bound_ = false;
  std::string bindProblem_;
};

class ReplayCatalog : public DriveCatalog {
 public:
  explicit ReplayCatalog(std::shared_ptr<ReplaySession> session) : session_(std::move(session)) {}
  std::vector<DriveInfo> ListRemovableDrives() override { return session_->Drives(); }
  bool DrivePresent(const DriveInfo& drive) override { return session_->Present(drive); }

 private:
  std::shared_ptr<ReplaySession> session_;
};

class ReplayIdentification : public IdentificationLibrary {
 public:
  explicit ReplayIdentification(std::shared_ptr<ReplaySession> session)
      : session_(std::move(session)) {}
  bool Bind() override { return session_->Bound(); }
  // The session outlives these ports, and IsBound goes on giving the result of the last Bind call.
  void Unbind() override {}
  bool IsBound() const override { return session_->IsBound(); }
  std::string BindProblem() const override { return session_->BindProblem(); }
  std::optional<ResultCode> GetVenIdAndProdId(const std::string& drive, UsbIdentity& out) override {
    return session_->Identity(drive, out);
  }
  std::optional<ResultCode> GetUSBSerialAndBcdDevice(const std::string& drive,
                                                     std::u16string& serial,
                                                     std::uint16_t* bcdDevice) override {
    return session_->Serial(drive, serial, bcdDevice);
  }

 private:
  std::shared_ptr<ReplaySession> session_;
};

// Keeps its own command phase, as RecordingDevice does, so that two open devices with interleaved
// transfers do not take over each other's operation.
class ReplayDevice : public PassThroughDevice {
 public:
  ReplayDevice(std::shared_ptr<ReplaySession> session, std::string drive)
      : session_(std::move(session)), drive_(std::move(drive)) {}
  TransferStatus Transfer(const std::array<std::uint8_t, kCdbSize>& cdb, DataDirection direction,
                          std::uint8_t* data, std::size_t length) override {
    return session_->Transfer(drive_, operation_, cdb, direction, data, length);
  }

 private:
  std::shared_ptr<ReplaySession> session_;
  std::string drive_;
  std::uint16_t operation_ = 0;  // of the last command phase
};

class ReplayPassThrough : public PassThrough {
 public:
  explicit ReplayPassThrough(std::shared_ptr<ReplaySession> session)
      : session_(std::move(session)) {}
  std::unique_ptr<PassThroughDevice> Open(const std::string& drive, ResultCode& error) override {
    int systemError = 0;
    return OpenWithDetail(drive, error, systemError);
  }
  std::unique_ptr<PassThroughDevice> OpenWithDetail(const std::string& drive, ResultCode& error,
                                                    int& systemError) override {
    if (!session_->Open(drive, error, systemError)) return nullptr;
    return std::make_unique<ReplayDevice>(session_, drive);
  }

 private:
  std::shared_ptr<ReplaySession> session_;
};

// ---------------------------------------------------------------------------
// The process's recordings and replays, by file name.

struct Registry {
  // Guards the maps and the handler, not the writers and sessions themselves. Callers copy the
  // shared pointer out and use the object after letting go of this lock.
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<RecordingWriter>> writers;
  std::map<std::string, std::shared_ptr<ReplaySession>> replays;
  std::function<void(const std::string&)> stopHandler;
};

// Created on the first call, which C++ makes safe between threads, and kept until the process
// ends.
Registry& Files() {
  static Registry registry;
  return registry;
}

void ReplaySession::Stopped(std::unique_lock<std::mutex>& lock) {
  // Returns with the lock still held when there is nothing new to report; the caller's unique_lock
  // then releases it.
  if (!newlyStopped_) return;
  newlyStopped_ = false;
  const std::string problem = problem_;
  // The handler may well ask ReplayProblem, which takes the registry mutex and then the session's.
  // Neither is recursive, so holding one of them during the handler call would deadlock; hence the
  // copies of the text and the handler.
  lock.unlock();
  std::function<void(const std::string&)> handler;
  {
    std::lock_guard files(Files().mutex);
    handler = Files().stopHandler;
  }
  if (handler) handler(problem);
}

// The writer for `path`, created on first use; null (with `error`) when the
// file cannot be created.
std::shared_ptr<RecordingWriter> WriterFor(const std::string& path, std::string& error) {
  Registry& files = Files();
  std::lock_guard lock(files.mutex);
  auto found = files.writers.find(path);
  if (found != files.writers.end()) return found->second;
  std::shared_ptr<RecordingWriter> writer = RecordingWriter::Create(path, error);
  // A failed creation is not remembered, so the next call for this path tries again. The path text
  // is the key, so callers must spell it the same way each time to reach the same writer.
  if (writer) files.writers.emplace(path, writer);
  return writer;
}

std::shared_ptr<ReplaySession> ReplayFor(const std::string& path) {
  Registry& files = Files();
  std::lock_guard lock(files.mutex);
  auto found = files.replays.find(path);
  if (found != files.replays.end()) return found->second;
  Recording recording;
  std::string error;
  // Drops whatever was read before the error, so that no half-loaded recording answers. The
  // session has no events, and its problem text makes each exchange fail.
  if (!LoadRecording(path, recording, error)) recording = Recording{};
  auto session = std::make_shared<ReplaySession>(std::move(recording), error);
  // Stored even when loading failed, unlike in WriterFor: later calls get the same stopped
  // session, and the file is not read again.
  files.replays.emplace(path, session);
  return session;
}

}  // namespace

bool PrepareRecordingOrReplay(const CameraPortOptions& options, std::string& error) {
  if (!options.replayFile.empty()) {
    // Loads the file on first use. A replay that has stopped since then is refused here as well,
    // with the reason for the stop. With both files set, the replay wins and the recording is not
    // opened.
    error = ReplayFor(options.replayFile)->Problem();
    return error.empty();
  }
  if (!options.recordFile.empty()) return WriterFor(options.recordFile, error) != nullptr;
  return true;
}

CameraPorts RecordCameraPorts(CameraPorts ports, const CameraPortOptions& options) {
  std::string error;
  std::shared_ptr<RecordingWriter> writer = WriterFor(options.recordFile, error);
  // The ports go back as they came; PrepareRecordingOrReplay is the call that hands out the
  // reason.
  if (!writer) return ports;
  RecordingHeader header;
  header.program = "Velmora " + std::string(build::kVersionText);
  // Tells a later replay whether to hide secrets in what the program sends before comparing, and
  // whether to restore them in what it reads back.
  header.secretsKept = options.recordSecrets;
  // MakeReplayPorts returns this drive as its own chosenDrive, so a replayed session skips the
  // scan just as the recorded one did.
  header.chosenDrive = ports.chosenDrive;
  writer->WriteHeader(header);
  // Each wrapper takes over the port it replaces, and all three share one writer, so their events
  // land in a single sequence. virtualCamera and chosenDrive pass through unchanged.
  ports.catalog = std::make_unique<RecordingCatalog>(std::move(ports.catalog), writer);
  ports.library = std::make_unique<RecordingIdentification>(std::move(ports.library), writer);
  ports.passThrough = std::make_unique<RecordingPassThrough>(std::move(ports.passThrough), writer);
  return ports;
}

CameraPorts MakeReplayPorts(const CameraPortOptions& options) {
  // The existing session is reused when there is one, so new ports continue at the current
  // exchange and do not start over.
  std::shared_ptr<ReplaySession> session = ReplayFor(options.replayFile);
  CameraPorts ports;
  ports.catalog = std::make_unique<ReplayCatalog>(session);
  ports.library = std::make_unique<ReplayIdentification>(session);
  ports.passThrough = std::make_unique<ReplayPassThrough>(session);
  ports.chosenDrive = session->Header().chosenDrive;
  return ports;
}

std::string ReplayProblem(const std::string& replayFile) {
  std::shared_ptr<ReplaySession> session;
  {
    std::lock_guard lock(Files().mutex);
    auto found = Files().replays.find(replayFile);
    // Looks the file up without loading it: one that was never prepared gives "", the same as a
    // replay that matches so far.
    if (found == Files().replays.end()) return {};
    session = found->second;
  }
  return session->Problem();
}

std::string ReplayLeftover(const std::string& replayFile) {
  std::shared_ptr<ReplaySession> session;
  {
    std::lock_guard lock(Files().mutex);
    auto found = Files().replays.find(replayFile);
    if (found == Files().replays.end()) return {};
    // The shared pointer keeps the session alive once the registry lock is released, and Leftover
    // then takes the session's own lock.
    session = found->second;
  }
  return session->Leftover();
}

std::string RecordingProblem(const std::string& recordFile) {
  std::shared_ptr<RecordingWriter> writer;
  {
    std::lock_guard lock(Files().mutex);
    auto found = Files().writers.find(recordFile);
    if (found == Files().writers.end()) return {};
    writer = found->second;
  }
  return writer->Problem();
}

void SetReplayStopHandler(std::function<void(const std::string& problem)> handler) {
  // Stopped copies the handler under this same lock, so a replaced handler may still be running,
  // or about to run, on another thread when this returns.
  std::lock_guard lock(Files().mutex);
  Files().stopHandler = std::move(handler);
}

}  // namespace velmora
