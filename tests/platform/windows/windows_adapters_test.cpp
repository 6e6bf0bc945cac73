// The Windows adapters' decisions on recorded answers of the Windows calls:
// which drives count, how a pass-through answer and its sense become a
// result code through the shared transport, how drive opening fails, and
// what the device tree's ids say. Wine passes no SCSI command to a disk, so
// the answers come from tables; the last test puts a virtual camera behind
// a recorded drive and finds it as a real camera is found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "camera/camera_connection.h"
#include "camera/camera_transport.h"
#include "camera/discovery.h"
#include "platform/windows/scsi_pass_through.h"
#include "platform/windows/usb_identification.h"
#include "platform/windows/windows_drive_catalog.h"
#include "platform/windows/windows_system.h"
#include "sim/virtual_camera.h"
#include "sim/virtual_camera_port.h"

namespace velmora {
namespace {

using windows::ScsiAnswer;
using windows::ScsiRequest;
using windows::UsbDeviceFacts;
using windows::VolumeFacts;

// The value GetDriveType returns for a fixed disk.
constexpr unsigned kDriveFixed = 3;

// What Windows would say about one drive letter. The mask bit is kept apart from the other facts,
// so a letter can have facts and still be missing from the mask.
struct RecordedDrive {
  char letter = 'E';
  bool inMask = true;
  unsigned type = windows::kDriveRemovable;
  VolumeFacts volume;
  UsbDeviceFacts usb;
};

// Manufacturer and product are the same whatever ids are passed. A drive of another vendor made
// with this therefore differs in its ids, not in its texts.
UsbDeviceFacts UsbFound(std::u16string instanceId, std::vector<std::u16string> hardwareIds = {}) {
  UsbDeviceFacts facts;
  facts.status = UsbDeviceFacts::Status::Found;
  facts.instanceId = std::move(instanceId);
  facts.hardwareIds = std::move(hardwareIds);
  facts.manufacturer = u"Quorvan Corporation";
  facts.product = u"Zerlin Live Camera";
  return facts;
}

// For the answers that come without a device: the ids and texts keep their defaults.
UsbDeviceFacts UsbStatus(UsbDeviceFacts::Status status) {
  UsbDeviceFacts facts;
  facts.status = status;
  return facts;
}

VolumeFacts Volume(std::u16string label, std::uint32_t serial) {
  VolumeFacts v;
  v.label = std::move(label);
  v.serialNumber = serial;
  return v;
}

// A volume that could not be read: label and serial number keep their defaults and the Windows
// error tells why.
VolumeFacts VolumeError(std::uint32_t error) {
  VolumeFacts v;
  v.error = error;
  return v;
}

ScsiAnswer Good() {
  ScsiAnswer a;
  a.kind = ScsiAnswer::Kind::Returned;
  return a;
}

// CHECK CONDITION with `senseLength` bytes of fixed-format sense written.
ScsiAnswer Check(std::uint8_t key, std::uint8_t asc, std::uint8_t ascq,
                 std::uint8_t senseLength = 18) {
  ScsiAnswer a;
  a.kind = ScsiAnswer::Kind::Returned;
  a.scsiStatus = 0x02;
  // Limits what counts as written, while the bytes below are filled in regardless. A length of 8
  // thus leaves codes at bytes 12 and 13 that the adapter has to ignore.
  a.senseLength = senseLength;
  // 0x70 marks current fixed-format sense, which has the key in byte 2 and the additional codes in
  // bytes 12 and 13.
  a.sense[0] = 0x70;
  a.sense[2] = key;
  // The additional length counts the bytes after byte 7: 8 + 10 gives the 18 bytes of the default
  // senseLength.
  a.sense[7] = 10;
  a.sense[12] = asc;
  a.sense[13] = ascq;
  return a;
}

// CHECK CONDITION with descriptor-format sense: 0x72 in byte 0, then key and codes in bytes 1 to
// 3, and a header of 8 bytes with no descriptors. Read at the fixed-format offsets, key 0x05 with
// code 0x20 would give 0x20 in the key's place, whose low four bits are 0.
ScsiAnswer DescriptorCheck(std::uint8_t key, std::uint8_t asc, std::uint8_t ascq) {
  ScsiAnswer a;
  a.kind = ScsiAnswer::Kind::Returned;
  a.scsiStatus = 0x02;
  a.senseLength = 8;
  a.sense[0] = 0x72;
  a.sense[1] = key;
  a.sense[2] = asc;
  a.sense[3] = ascq;
  return a;
}

// The call itself failed with a Windows error, so there is no SCSI status or sense to look at.
ScsiAnswer CallFailed(std::uint32_t error) {
  ScsiAnswer a;
  a.kind = ScsiAnswer::Kind::CallFailed;
  a.error = error;
  return a;
}

// The adapter's own wait ran out. This is not the port driver's time-out, which arrives as
// CallFailed: the one ends as rc::kTimeout, the other as a general failure with ETIMEDOUT.
ScsiAnswer WaitExpired() {
  ScsiAnswer a;
  a.kind = ScsiAnswer::Kind::WaitExpired;
  return a;
}

// Answers the Windows calls from recorded facts and plays pass-through
// answers back in order (GOOD once they run out, or what `device` says).
class RecordedSystem : public windows::WindowsSystem {
 public:
  std::vector<RecordedDrive> drives;
  // Used up from the front, one for each Send, and taken before device is asked.
  std::deque<ScsiAnswer> answers;
  std::function<ScsiAnswer(const ScsiRequest&)> device;
  // A nonzero value makes OpenVolume fail with it; lockError does the same for LockDrive.
  std::uint32_t openError = 0;
  std::uint32_t lockError = 0;
  bool lockTaken = false;  // another program holds every drive's lock

  // The requests and waits are kept in the order of the calls, so a test can check what the
  // adapter asked for without any real waiting.
  std::vector<ScsiRequest> requests;
  std::vector<std::chrono::milliseconds> waits;
  std::vector<std::chrono::milliseconds> lockWaits;
  // Holds successes: an open or lock that fails adds nothing, which lets the tests match locks
  // against unlocks.
  std::vector<std::string> events;  // "lock E", "open E", "close", "unlock"
  // Counts calls on the system itself, not Send on an open volume. Zero shows that a drive name
  // was refused before Windows was asked anything.
  int systemCalls = 0;

  std::uint32_t LogicalDrives() override {
    ++systemCalls;
    std::uint32_t mask = 0;
    for (const auto& d : drives) {
      // Bit 0 stands for A, so E sets bit 4, which is 0x10.
      if (d.inMask) mask |= 1u << (d.letter - 'A');
    }
    return mask;
  }
  unsigned DriveType(char letter) override {
    ++systemCalls;
    const RecordedDrive* d = Find(letter);
    return d ? d->type : 1;  // DRIVE_NO_ROOT_DIR
  }
  VolumeFacts Volume(char letter) override {
    ++systemCalls;
    const RecordedDrive* d = Find(letter);
    return d ? d->volume : VolumeError(windows::kErrorPathNotFound);
  }
  UsbDeviceFacts UsbDevice(char letter) override {
    ++systemCalls;
    const RecordedDrive* d = Find(letter);
    return d ? d->usb : UsbStatus(UsbDeviceFacts::Status::NoDrive);
  }

  // An open volume that writes to the system's records. It keeps a reference, so the system has to
  // outlive it; its destructor adds the "close" that the order checks look for.
  class Volume_ : public windows::VolumeHandle {
   public:
    explicit Volume_(RecordedSystem& system) : system_(system) {}
    ~Volume_() override { system_.events.push_back("close"); }
    ScsiAnswer Send(const ScsiRequest& request, std::chrono::milliseconds wait) override {
      // Recorded before an answer is chosen, so failed requests are on the list too.
      system_.requests.push_back(request);
      system_.waits.push_back(wait);
      if (!system_.answers.empty()) {
        const ScsiAnswer a = system_.answers.front();
        system_.answers.pop_front();
        return a;
      }
      return system_.device ? system_.device(request) : Good();
    }

   private:
    RecordedSystem& system_;
  };

  // Holding the object is holding the lock; its destructor records the release.
  class Lock_ : public windows::DriveLock {
   public:
    explicit Lock_(RecordedSystem& system) : system_(system) {}
    ~Lock_() override { system_.events.push_back("unlock"); }

   private:
    RecordedSystem& system_;
  };

  std::unique_ptr<windows::VolumeHandle> OpenVolume(char letter, std::uint32_t& error) override {
    ++systemCalls;
    // Written on success as well, where it becomes 0, so the caller's earlier value does not
    // survive.
    error = openError;
    if (error != 0) return nullptr;
    events.push_back(std::string("open ") + letter);
    return std::make_unique<Volume_>(*this);
  }
  std::unique_ptr<windows::DriveLock> LockDrive(char letter, std::chrono::milliseconds wait,
                                                std::uint32_t& error) override {
    ++systemCalls;
    lockWaits.push_back(wait);
    error = lockError;
    // A null result has two meanings, told apart by error: nonzero when the lock could not be
    // made, 0 when another program holds it.
    if (error != 0 || lockTaken) return nullptr;
    events.push_back(std::string("lock ") + letter);
    return std::make_unique<Lock_>(*this);
  }

 private:
  // The pointer leads into drives and is valid until that vector changes.
  const RecordedDrive* Find(char letter) const {
    for (const auto& d : drives) {
      if (d.letter == letter) return &d;
    }
    return nullptr;
  }
};

// The part after the last backslash is the serial number. The revision is not in this id; it comes
// from the REV_ part of a hardware id such as the next one.
const std::u16string kCameraId = u"USB\\VID_33E5&PID_0A21\\VC0000012345";
const std::u16string kCameraRevision = u"USB\\VID_33E5&PID_0A21&REV_0100";

// --- which drives count -----------------------------------------------------

TEST(WindowsDriveCatalog, ListsRemovableUsbDrivesWithAMedium) {
  auto system = std::make_shared<RecordedSystem>();
  // Each letter that is to be left out fails in one respect: C is fixed, D has no medium, F is not
  // on USB, H is not in the mask and K has an unreadable device tree. E and G meet all the
  // conditions.
  system->drives = {
      {'C', true, kDriveFixed, Volume(u"System", 1), UsbStatus(UsbDeviceFacts::Status::NotUsb)},
      // A card reader without a card.
      {'D', true, windows::kDriveRemovable, VolumeError(windows::kErrorNotReady),
       UsbFound(kCameraId)},
      {'E', true, windows::kDriveRemovable, Volume(u"ZERLIN", 0x1234ABCD), UsbFound(kCameraId)},
      // A built-in card slot: removable, but nothing on USB above it.
      {'F', true, windows::kDriveRemovable, Volume(u"SDCARD", 7),
       UsbStatus(UsbDeviceFacts::Status::NotUsb)},
      {'G', true, windows::kDriveRemovable, Volume(u"\u00DC-STICK", 9), UsbFound(kCameraId)},
      // Facts left over for a letter no longer in the mask.
      {'H', false, windows::kDriveRemovable, Volume(u"GONE", 3), UsbFound(kCameraId)},
      // The device tree could not be read.
      {'K', true, windows::kDriveRemovable, Volume(u"ZERLIN", 5),
       UsbStatus(UsbDeviceFacts::Status::NoDeviceList)},
  };
  WindowsDriveCatalog catalog(system);
  // Labels come back as UTF-8, so U+00DC turns into the bytes C3 9C. The third value is the
  // volume's serial number.
  const std::vector<DriveInfo> expected = {{"E:", "ZERLIN", 0x1234ABCD},
                                           {"G:", "\xC3\x9C-STICK", 9}};
  EXPECT_EQ(catalog.ListRemovableDrives(), expected);
}

TEST(WindowsDriveCatalog, DrivePresentWithoutAWalkOfTheDeviceTree) {
  auto system = std::make_shared<RecordedSystem>();
  // Drive C is given the camera's USB ids, so its drive type is what has to rule it out.
  system->drives = {
      {'E', true, windows::kDriveRemovable, Volume(u"ZERLIN", 42), UsbFound(kCameraId)},
      {'C', true, kDriveFixed, Volume(u"System", 1), UsbFound(kCameraId)}};
  WindowsDriveCatalog catalog(system);
  // The name has to be a letter and a colon, in either case. A serial of 0 means it is not known
  // and matches whatever medium is there, while 43 against the recorded 42 is another medium.
  const struct {
    const char* name;
    DriveInfo drive;
    bool present;
  } cases[] = {
      {"listed drive", {"E:", "ZERLIN", 42}, true},
      {"lower-case letter", {"e:", "ZERLIN", 42}, true},
      {"serial not known", {"E:", "ZERLIN", 0}, true},
      {"another medium in the drive", {"E:", "ZERLIN", 43}, false},
      {"letter not in the mask", {"F:", "ZERLIN", 42}, false},
      {"fixed drive", {"C:", "System", 1}, false},
      {"Linux node", {"/dev/sdb", "ZERLIN", 42}, false},
      {"root path", {"E:\\", "ZERLIN", 42}, false},
      {"not a letter", {"1:", "ZERLIN", 42}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(catalog.DrivePresent(c.drive), c.present);
  }
  // Only the mask, the drive type and the volume were asked.
  system->drives[0].usb = UsbStatus(UsbDeviceFacts::Status::NoDeviceList);
  EXPECT_TRUE(catalog.DrivePresent({"E:", "ZERLIN", 42}));
}

// --- pass-through answers and result codes ----------------------------------

struct AnswerCase {
  const char* name;
  std::vector<ScsiAnswer> answers;  // in order; GOOD after them
  ResultCode result;
  // The errno expected in the transport's detail; 0 where the device did answer or the wait ran
  // out.
  int systemError = 0;
  // How often the transport asks to sleep, which is once before each repeat.
  int pauses = 0;
};

TEST(WindowsPassThrough, AnswersBecomeTheTransportsResultCodes) {
  // The transport gives up at the 20th busy answer. It pauses between attempts and not after the
  // last, hence 19 pauses.
  std::vector<ScsiAnswer> busyForever(20, Check(0x09, 0x81, 0x81));
  // An exchange is a command phase and then a response phase. A leading Good() uses up the first,
  // so the answer after it meets the second. Sense key 0x09 with 0x81/0x81 means busy and with
  // 0x81/0x83 asks for the exchange again; either costs one pause when it comes once.
  const AnswerCase cases[] = {
      {"good", {}, rc::kSuccess},
      {"illegal request", {Check(0x05, 0x24, 0x00)}, rc::kNotSupported},
      {"illegal request, descriptor sense", {DescriptorCheck(0x05, 0x20, 0x00)}, rc::kNotSupported},
      {"busy once", {Check(0x09, 0x81, 0x81)}, rc::kSuccess, 0, 1},
      {"busy in the response phase", {Good(), Check(0x09, 0x81, 0x81)}, rc::kSuccess, 0, 1},
      {"busy 20 times", busyForever, rc::kGeneralFailure, 0, 19},
      {"repeat the exchange", {Good(), Check(0x09, 0x81, 0x83)}, rc::kSuccess, 0, 1},
      {"medium error", {Check(0x03, 0x11, 0x00)}, rc::kGeneralFailure},
      {"check condition without sense", {Check(0x05, 0x24, 0x00, 0)}, rc::kGeneralFailure},
      // Sense bytes past what the driver wrote do not count: the vendor
      // code at bytes 12 and 13 is not there.
      {"sense cut short", {Check(0x09, 0x81, 0x81, 8)}, rc::kGeneralFailure},
      {"port driver time-out",
       {CallFailed(windows::kErrorSemaphoreTimeout)},
       rc::kGeneralFailure,
       ETIMEDOUT},
      {"device unplugged",
       {CallFailed(windows::kErrorDeviceNotConnected)},
       rc::kGeneralFailure,
       ENODEV},
      {"access denied at the call",
       {CallFailed(windows::kErrorAccessDenied)},
       rc::kGeneralFailure,
       EACCES},
      {"no completion within the wait", {WaitExpired()}, rc::kTimeout},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh system for each case, so events and leftover answers do not carry over.
    auto system = std::make_shared<RecordedSystem>();
    system->answers.assign(c.answers.begin(), c.answers.end());
    WindowsPassThrough port(system);
    int pauses = 0;
    // Counts the pauses instead of sleeping through them.
    CameraTransport transport(port, "E:", [&](std::chrono::milliseconds) { ++pauses; });
    std::array<std::uint8_t, kBlockSize> response{};
    EXPECT_EQ(transport.ReadRecord(kOpReadWifiApInfo, response.data()), c.result);
    // The result code alone does not tell a time-out from an unplugged device or a refused call,
    // as all three are rc::kGeneralFailure; the errno does.
    EXPECT_EQ(transport.LastDetail().systemError, c.systemError);
    EXPECT_EQ(pauses, c.pauses);
    // Every exchange held the drive's lock with the volume open inside it.
    ASSERT_GE(system->events.size(), 4u);
    // The volume is closed before the lock is released. The other way round, another program could
    // take the lock while this one still had the volume open.
    EXPECT_EQ(system->events.front(), "lock E");
    EXPECT_EQ(system->events[1], "open E");
    EXPECT_EQ(system->events[system->events.size() - 2], "close");
    EXPECT_EQ(system->events.back(), "unlock");
  }
}

TEST(WindowsPassThrough, SendsTheVendorCommandWithTheTransportsLimits) {
  auto system = std::make_shared<RecordedSystem>();
  WindowsPassThrough port(system);
  // The letter is given in lower case on purpose; the events checked at the end expect it in upper
  // case.
  CameraTransport transport(port, "e:", [](std::chrono::milliseconds) {});
  const std::uint8_t payload[4] = {1, 2, 3, 4};
  ASSERT_EQ(transport.WriteRecord(kOpWriteWifiApInfo, payload, sizeof payload), rc::kSuccess);
  // One write takes two requests with the same command bytes: the first carries the payload block
  // to the device and the second fetches the response.
  ASSERT_EQ(system->requests.size(), 2u);
  const std::array<std::uint8_t, kCdbSize> vendorCdb = {0x7A, 0x07, 0, 0, 0, 0, 0, 0, 0};
  for (const ScsiRequest& r : system->requests) {
    EXPECT_EQ(r.cdb, vendorCdb);
    // Whole blocks go both ways, even though the payload has 4 bytes.
    EXPECT_EQ(r.length, kBlockSize);
    EXPECT_EQ(r.timeoutSeconds, 10u);
  }
  EXPECT_EQ(system->requests[0].direction, DataDirection::ToDevice);
  EXPECT_EQ(system->requests[1].direction, DataDirection::FromDevice);
  // Twice the 10 seconds given to the driver, so the driver's own time-out normally comes first
  // and the adapter's wait is the last resort.
  EXPECT_EQ(system->waits[0], std::chrono::milliseconds(20000));
  EXPECT_EQ(system->lockWaits.at(0), std::chrono::milliseconds(5000));
  EXPECT_EQ(system->events.front(), "lock E");  // the letter in upper case
}

TEST(WindowsPassThrough, OpenFailures) {
  // Two cases end in EBUSY and differ in the result code: a lock held elsewhere is kDriveInUse,
  // while a sharing violation on the volume is rc::kAccessDenied.
  const struct {
    const char* name;
    std::string drive;
    std::uint32_t lockError;
    bool lockTaken;
    std::uint32_t openError;
    ResultCode result;
    int systemError;
    // False for names that are not a letter and a colon; they have to be refused with no lock
    // taken and no volume opened.
    bool touchesTheSystem;
  } cases[] = {
      {"another program holds the drive", "E:", 0, true, 0, kDriveInUse, EBUSY, true},
      {"lock cannot be made", "E:", windows::kErrorAccessDenied, false, 0, rc::kAccessDenied,
       EACCES, true},
      {"no permission for the volume", "E:", 0, false, windows::kErrorAccessDenied,
       rc::kAccessDenied, EACCES, true},
      {"drive letter gone", "E:", 0, false, windows::kErrorFileNotFound, rc::kFileNotFound, ENOENT,
       true},
      {"volume held by another program", "E:", 0, false, windows::kErrorSharingViolation,
       rc::kAccessDenied, EBUSY, true},
      {"no medium", "E:", 0, false, windows::kErrorNotReady, rc::kDeviceNotReady, ENXIO, true},
      {"Linux node", "/dev/sdb", 0, false, 0, kRefusedDriveName, 0, false},
      {"root path", "E:\\", 0, false, 0, kRefusedDriveName, 0, false},
      {"device path", "\\\\.\\E:", 0, false, 0, kRefusedDriveName, 0, false},
      {"virtual drive", "virtual:C:\\cam.state", 0, false, 0, kRefusedDriveName, 0, false},
      {"two letters", "EF:", 0, false, 0, kRefusedDriveName, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto system = std::make_shared<RecordedSystem>();
    system->lockError = c.lockError;
    system->lockTaken = c.lockTaken;
    system->openError = c.openError;
    WindowsPassThrough port(system);
    // Both start with values that no case expects, so the adapter has to write them, including the
    // 0 for a refused name.
    ResultCode error = rc::kSuccess;
    int systemError = -1;
    EXPECT_EQ(port.OpenWithDetail(c.drive, error, systemError), nullptr);
    EXPECT_EQ(error, c.result);
    EXPECT_EQ(systemError, c.systemError);
    // Compares whether there were calls at all, not how many.
    EXPECT_EQ(system->systemCalls > 0, c.touchesTheSystem);
    // A failed open leaves no lock behind.
    EXPECT_EQ(std::count(system->events.begin(), system->events.end(), "unlock"),
              std::count_if(system->events.begin(), system->events.end(),
                            [](const std::string& e) { return e.rfind("lock", 0) == 0; }));
  }
}

// --- the USB identity from the device tree ----------------------------------

TEST(UsbIdentification, IdentityFromTheDeviceIds) {
  // Identity and serial number are asked separately and can differ: a device without a serial
  // number still has its ids and revision. An instance id ending with an & in it was made up by
  // Windows and gives no serial, and neither does a single character, while the two of "AB" are
  // accepted. REV_01a0 is read as hexadecimal and gives 0x01A0.
  const struct {
    const char* name;
    std::string drive;
    UsbDeviceFacts usb;
    ResultCode identity;
    std::uint32_t vendorId;
    std::uint32_t productId;
    ResultCode serialCode;
    std::u16string serial;
    std::uint16_t bcdDevice;
  } cases[] = {
      {"camera", "E:", UsbFound(kCameraId, {kCameraRevision, u"USB\\VID_33E5&PID_0A21"}),
       rc::kSuccess, 0x33E5, 0x0A21, rc::kSuccess, u"VC0000012345", 0x0100},
      {"lower-case hex and letter",
       "e:", UsbFound(u"usb\\vid_33e5&pid_0a2f\\AB", {u"USB\\VID_33E5&PID_0A2F&REV_01a0"}),
       rc::kSuccess, 0x33E5, 0x0A2F, rc::kSuccess, u"AB", 0x01A0},
      {"no serial: an id Windows made up",
       "E:", UsbFound(u"USB\\VID_33E5&PID_0A21\\6&2A8B9C1&0&1", {kCameraRevision}), rc::kSuccess,
       0x33E5, 0x0A21, rc::kNoSerialNumber, u"", 0x0100},
      {"serial of one character", "E:", UsbFound(u"USB\\VID_33E5&PID_0A21\\7", {kCameraRevision}),
       rc::kSuccess, 0x33E5, 0x0A21, rc::kNoSerialNumber, u"", 0x0100},
      {"no revision", "E:", UsbFound(kCameraId, {u"USB\\VID_33E5&PID_0A21"}), rc::kSuccess, 0x33E5,
       0x0A21, rc::kSuccess, u"VC0000012345", 0},
      {"not a USB device id", "E:", UsbFound(u"USBSTOR\\DISK&VEN_X&PROD_Y\\1"), rc::kNotSupported,
       0, 0, rc::kNoSerialNumber, u"", 0},
      {"interface of a composite device", "E:", UsbFound(u"USB\\VID_33E5&PID_0A21&MI_00\\6&1"),
       rc::kNotSupported, 0, 0, rc::kNoSerialNumber, u"", 0},
      {"not on USB", "E:", UsbStatus(UsbDeviceFacts::Status::NotUsb), rc::kNotSupported, 0, 0,
       rc::kNoSerialNumber, u"", 0},
      {"no disk behind the letter", "E:", UsbStatus(UsbDeviceFacts::Status::NoDrive),
       rc::kOpenFailed, 0, 0, rc::kNoSerialNumber, u"", 0},
      {"device tree unreadable", "E:", UsbStatus(UsbDeviceFacts::Status::NoDeviceList),
       rc::kOutOfMemory, 0, 0, rc::kNoSerialNumber, u"", 0},
      {"Linux node", "/dev/sdb", UsbFound(kCameraId), rc::kOpenFailed, 0, 0, rc::kNoSerialNumber,
       u"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto system = std::make_shared<RecordedSystem>();
    // The facts are recorded under E in each case, the Linux node included, so that one fails on
    // its name and not for want of a device.
    system->drives = {{'E', true, windows::kDriveRemovable, Volume(u"ZERLIN", 1), c.usb}};
    UsbIdentification library(system);
    ASSERT_TRUE(library.Bind());
    UsbIdentity identity;
    EXPECT_EQ(library.GetVenIdAndProdId(c.drive, identity), c.identity);
    EXPECT_EQ(identity.vendorId, c.vendorId);
    EXPECT_EQ(identity.productId, c.productId);
    EXPECT_EQ(identity.deviceKind, c.identity == rc::kSuccess ? 3u : 0u);
    if (c.identity == rc::kSuccess) {
      EXPECT_EQ(identity.product, u"Zerlin Live Camera");
    }
    // Start values that no case expects: where there is no serial number or revision, the call has
    // to clear them to an empty text and 0.
    std::u16string serial = u"stale";
    std::uint16_t bcd = 0xFFFF;
    EXPECT_EQ(library.GetUSBSerialAndBcdDevice(c.drive, serial, &bcd), c.serialCode);
    EXPECT_EQ(serial, c.serial);
    EXPECT_EQ(bcd, c.bcdDevice);
  }
}

// --- a camera found through the Windows adapters ----------------------------

// The virtual camera behind a recorded removable USB drive E:.
ScsiAnswer AnswerFrom(VirtualCamera& camera, const ScsiRequest& request) {
  // Hands the request to the camera as it stands, with the same command bytes, direction and
  // buffer, so a read fills the adapter's own block.
  const TransferStatus status =
      camera.Transfer(request.cdb, request.direction, request.data, request.length);
  ScsiAnswer answer;
  answer.kind = ScsiAnswer::Kind::Returned;
  answer.scsiStatus = status.scsiStatus;
  // Sense counts as written when the status is not GOOD, with the length of fixed-format sense.
  answer.senseLength = status.scsiStatus != 0 ? 18 : 0;
  answer.sense = status.sense;
  return answer;
}

TEST(WindowsAdapters, DiscoveryFindsTheCameraOnItsDriveLetter) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "velmora-windows-adapters";
  // The folder has to exist before Attach. One left from an earlier run is no error.
  std::filesystem::create_directories(folder);
  VirtualCamera camera((folder / "camera.state").string());
  ASSERT_EQ(camera.Attach(), rc::kSuccess);

  auto system = std::make_shared<RecordedSystem>();
  // Requests carry no drive letter, so the camera would answer on D as well. Discovery has to tell
  // the stick from the camera by what is recorded about the drives, or the scan would count 2.
  system->drives = {
      {'D', true, windows::kDriveRemovable, Volume(u"STICK", 2),
       UsbFound(u"USB\\VID_0781&PID_5567\\4C530001", {u"USB\\VID_0781&PID_5567&REV_0100"})},
      {'E', true, windows::kDriveRemovable, Volume(u"ZERLIN", 77),
       UsbFound(kCameraId, {kCameraRevision})},
  };
  // With no recorded answers queued, each request goes to the camera. The lambda holds a
  // reference, which works because camera is declared before system and so outlives it.
  system->device = [&](const ScsiRequest& request) { return AnswerFrom(camera, request); };

  WindowsDriveCatalog catalog(system);
  WindowsPassThrough port(system);
  CameraConnection connection(port);
  // Catalog, identification and command check share the one recorded system, so they agree about
  // which drives exist.
  CameraDiscovery discovery(catalog, std::make_unique<UsbIdentification>(system),
                            MakeCommandListCheck(connection));
  // The identification is bound before the scan that depends on it.
  ASSERT_TRUE(discovery.BindIdentificationLibrary());
  EXPECT_EQ(discovery.ScanForCameras(), 1u);
  EXPECT_EQ(discovery.DriveString(), "E:");
  EXPECT_TRUE(discovery.IsCameraDrivePresent());

  // The Wi-Fi record comes back over the same adapter.
  CameraTransport transport(port, "E:");
  std::array<std::uint8_t, kBlockSize> response{};
  ASSERT_EQ(transport.ReadWifiApInfo(response.data()), rc::kSuccess);
  // The name starts at byte 21 of the response and is read up to its terminating zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(response.data() + 16 + 5)), "Harbour-Studio");

  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// --- the real calls where a test can reach them ------------------------------

char AbsentLetter() {
  const std::uint32_t mask = windows::MakeWindowsSystem()->LogicalDrives();
  // Goes down from Z and stops at D, so A, B and C are not tried. With all the others in use the
  // result is 0, which the caller checks for.
  for (char letter = 'Z'; letter >= 'D'; --letter) {
    if ((mask & (1u << (letter - 'A'))) == 0) return letter;
  }
  return 0;
}

TEST(WindowsSystemCalls, ALetterWithoutADrive) {
  const char letter = AbsentLetter();
  ASSERT_NE(letter, 0);
  auto system = windows::MakeWindowsSystem();
  EXPECT_NE(system->DriveType(letter), windows::kDriveRemovable);
  EXPECT_NE(system->Volume(letter).error, windows::kErrorSuccess);
  EXPECT_EQ(system->UsbDevice(letter).status, UsbDeviceFacts::Status::NoDrive);
  std::uint32_t error = 0;
  EXPECT_EQ(system->OpenVolume(letter, error), nullptr);
  // Either error says that the drive is not there, so the test does not insist on one.
  EXPECT_TRUE(error == windows::kErrorFileNotFound || error == windows::kErrorPathNotFound)
      << error;

  WindowsDriveCatalog catalog(windows::MakeWindowsSystem());
  // A serial of 0 would match whatever medium was there, so the false has to come from the missing
  // letter.
  EXPECT_FALSE(catalog.DrivePresent({std::string(1, letter) + ":", "ZERLIN", 0}));
}

// The drive's named mutex: a second holder waits, gives up after its wait
// and gets in once the first one lets go, whichever thread it runs on.
TEST(WindowsSystemCalls, OneHolderOfADriveLockAtATime) {
  auto system = windows::MakeWindowsSystem();
  // Tries on a thread of its own because a Windows mutex belongs to a thread, and its owner may
  // take it again without waiting. On the test's thread the second attempt would succeed. The join
  // makes lock and error complete before they are read.
  auto tryLock = [&](std::chrono::milliseconds wait, std::uint32_t& error) {
    std::unique_ptr<windows::DriveLock> lock;
    std::thread([&] { lock = system->LockDrive('Q', wait, error); }).join();
    return lock;
  };
  // Set to 1 so that the 0 checked below has to be written by LockDrive.
  std::uint32_t error = 1;
  std::unique_ptr<windows::DriveLock> first = system->LockDrive('Q', {}, error);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(error, 0u);

  error = 1;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(tryLock(std::chrono::milliseconds(150), error), nullptr);
  EXPECT_EQ(error, 0u);  // busy, not broken
  // A lower bound alone: the attempt has to use up its wait, but a slow machine may take longer.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));

  // Taken on a thread that has ended by the time the test's thread destroys it, so releasing must
  // not depend on the thread that took the lock.
  std::unique_ptr<windows::DriveLock> other;
  std::thread([&] { other = system->LockDrive('R', {}, error); }).join();
  EXPECT_NE(other, nullptr);  // another drive's lock is another mutex

  first.reset();
  std::thread([&] {
    // Succeeds now that first is gone, and is released at the end of this thread.
    auto second = system->LockDrive('Q', std::chrono::milliseconds(150), error);
    EXPECT_NE(second, nullptr);
  }).join();
}

// --- the virtual camera's lock file on Windows -------------------------------

// The lock file's exclusive lock (LockFileEx under flock) keeps a second user
// out while the first one holds the camera, and lets it in afterwards.
TEST(WindowsFileLock, SecondUserOfAVirtualCameraWaitsThenGetsTheBusyCode) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "velmora-windows-lock";
  std::filesystem::create_directories(folder);
  const std::string drive = "virtual:" + (folder / "camera.state").string();

  // Two ports on the same state file stand for two users. The second gets a short wait so that the
  // refusal comes soon.
  VirtualCameraPort first;
  VirtualCameraPort second;
  second.SetLockWait(std::chrono::milliseconds(200));
  ResultCode error = rc::kGeneralFailure;
  int systemError = 0;
  {
    // Holds the camera until the end of this block, so the attempt inside is refused and the one
    // after it is let in.
    auto held = first.OpenWithDetail(drive, error, systemError);
    ASSERT_NE(held, nullptr);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(second.OpenWithDetail(drive, error, systemError), nullptr);
    EXPECT_EQ(error, kDriveInUse);
    EXPECT_EQ(systemError, EBUSY);
    // The busy code has to come after the full wait and not at once.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  }
  // The opened device is a temporary that ends with this statement, so the camera is let go before
  // its folder is removed.
  EXPECT_NE(second.OpenWithDetail(drive, error, systemError), nullptr);
  EXPECT_EQ(error, rc::kSuccess);

  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
}  // namespace velmora
