/*
 * Exercises SgPassThrough without a camera, from a drive name to its device node, then opening and
 * locking that node, and last the SG_IO request and the reading of its result. FakeSystem builds
 * sysfs and device folders in a temporary directory and passes their roots in Options, so a name
 * such as /dev/sdb is looked up there. Links to /dev/null or a pseudo-terminal supply the
 * character device that Open insists on. The request tests also replace the ioctl with a callable
 * that inspects the sg_io_hdr_t and fills in the completion.
 */
#include "platform/linux/sg_pass_through.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "camera/camera_transport.h"
#include "support/sim_test_support.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using velmora::testing::TempDir;

// A sysfs tree and a /dev folder in a temporary directory.
class FakeSystem {
 public:
  FakeSystem() {
    fs::create_directories(dir_.path() / "sys/class/block");
    fs::create_directories(dir_.path() / "dev");
  }
  // Makes a disk known to the fake sysfs, with one folder per generic entry under
  // device/scsi_generic. It creates nothing in the device folder; a test that opens the disk adds
  // the node itself with LinkDev or one of the other ways.
  void AddDisk(const std::string& name, const std::vector<std::string>& genericEntries) {
    const fs::path device = dir_.path() / "sys/devices/host0/target0:0:0/0:0:0:0";
    fs::create_directories(device / name);
    const fs::path block = dir_.path() / "sys/class/block" / name;
    fs::create_directories(block);
    // With no entries the scsi_generic folder is missing altogether, not merely empty.
    if (!genericEntries.empty()) {
      fs::create_directories(block / "device/scsi_generic");
      for (const auto& e : genericEntries)
        fs::create_directories(block / "device/scsi_generic" / e);
    }
  }
  // The target is usually a real device outside the tree, since creating a device node would need
  // root rights.
  void LinkDev(const std::string& name, const fs::path& target) {
    fs::create_symlink(target, dir_.path() / "dev" / name);
  }
  // The temporary stream is closed at the end of the statement, so the file is complete on disk
  // when the function returns.
  void PlainFileDev(const std::string& name) { std::ofstream(dir_.path() / "dev" / name) << "x"; }
  // Both roots have to be redirected, or a test would look at the machine's real disks. Tests that
  // need shorter waits or their own ioctl change the returned copy.
  SgPassThrough::Options Options() const {
    SgPassThrough::Options o;
    o.sysfsRoot = (dir_.path() / "sys").string();
    o.devRoot = (dir_.path() / "dev").string();
    return o;
  }
  std::string Dev(const std::string& name) const { return (dir_.path() / "dev" / name).string(); }

 private:
  TempDir dir_;
};

TEST(SgPassThroughResolve, PrefersTheGenericNode) {
  FakeSystem sys;
  sys.AddDisk("sdb", {"sg2"});
  sys.AddDisk("sdc", {});
  // Of these entries sg10 and sg3 are well formed, being sg followed by digits. They compare as
  // text, and '1' sorts before '3', so sg10 wins although 3 is the smaller number.
  sys.AddDisk("sdd", {"sg10", "sg3", "bogus", "sg", "sgx1"});
  sys.AddDisk("sde", {"bogus"});
  SgPassThrough port(sys.Options());
  struct Case {
    const char* drive;
    std::string node;
  } cases[] = {
      {"/dev/sdb", sys.Dev("sg2")},
      {"/dev/sdc", sys.Dev("sdc")},   // no generic node: the block node
      {"/dev/sdd", sys.Dev("sg10")},  // several: the first by name, never a malformed one
      {"/dev/sde", sys.Dev("sde")},
      {"/dev/sdz", sys.Dev("sdz")},  // not in sysfs at all
  };
  for (const auto& c : cases) {
    std::string node;
    // Resolving succeeds even for sdz, which exists nowhere: the result is just a path, and a
    // missing node shows up when it is opened.
    EXPECT_EQ(port.ResolveNode(c.drive, node), 0) << c.drive;
    EXPECT_EQ(node, c.node) << c.drive;
  }
}

TEST(SgPassThroughResolve, RefusesNamesThatAreNotOneDeviceNode) {
  FakeSystem sys;
  SgPassThrough port(sys.Options());
  // The last name has a zero byte inside. Its explicit length of 11 keeps the "/x" behind that
  // byte, while a C string would end at a valid /dev/sdb.
  for (const std::string& drive :
       {std::string(""), std::string("sdb"), std::string("/dev/"), std::string("/dev"),
        std::string("/dev/.."), std::string("/dev/."), std::string("/dev/../etc/passwd"),
        std::string("/dev/sdb/../sg1"), std::string("/dev/disk/by-id/x"), std::string("/dev//sdb"),
        std::string("/sys/class/block/sdb"), std::string("virtual:x"),
        std::string("/dev/sdb\0/x", 11)}) {
    // A refused name must leave the output as it was, so the caller's value is checked as well as
    // the code.
    std::string node = "unchanged";
    EXPECT_EQ(port.ResolveNode(drive, node), kRefusedDriveName) << drive;
    EXPECT_EQ(node, "unchanged");
  }
}

TEST(SgPassThroughOpen, OnlyDeviceNodesAreOpened) {
  FakeSystem sys;
  sys.AddDisk("sdb", {"sg1"});
  sys.LinkDev("sg1", "/dev/null");  // a character device
  sys.AddDisk("sdc", {});
  sys.PlainFileDev("sdc");  // an ordinary file where the node should be
  sys.AddDisk("sdd", {"sg4"});
  fs::create_directories(sys.Dev("sg4"));  // a folder
  // A pipe takes special care: a plain blocking open for reading waits until a writer appears, so
  // the refusal must come without hanging.
  sys.AddDisk("sde", {});
  ::mkfifo(sys.Dev("sde").c_str(), 0600);  // a pipe
  SgPassThrough port(sys.Options());
  struct Case {
    const char* drive;
    ResultCode expected;
  } cases[] = {
      {"/dev/sdb", 0},
      {"/dev/sdc", kRefusedDriveName},
      {"/dev/sdd", kRefusedDriveName},
      {"/dev/sde", kRefusedDriveName},
      {"/dev/sdf", rc::kFileNotFound},  // no node at all
      {"/dev/../sdb", kRefusedDriveName},
  };
  for (const auto& c : cases) {
    // Starts at a value that no case expects, so a 0 proves that Open wrote it.
    ResultCode error = -1;
    auto device = port.Open(c.drive, error);
    EXPECT_EQ(error, c.expected) << c.drive;
    EXPECT_EQ(device != nullptr, c.expected == 0) << c.drive;
  }
}

// The result code and the errno are reported side by side; a missing node gives both.
TEST(SgPassThroughOpen, OpenErrorsKeepTheirErrno) {
  FakeSystem sys;
  SgPassThrough port(sys.Options());
  ResultCode error = -1;
  int systemError = 0;
  EXPECT_EQ(port.OpenWithDetail("/dev/sdf", error, systemError), nullptr);
  EXPECT_EQ(error, rc::kFileNotFound);
  EXPECT_EQ(systemError, ENOENT);
}

TEST(SgPassThroughOpen, NodeWithoutGenericNodeIsReported) {
  FakeSystem sys;
  sys.AddDisk("sdb", {"sg1"});
  sys.AddDisk("sdc", {});
  SgPassThrough port(sys.Options());
  EXPECT_FALSE(port.LacksGenericNode("/dev/sdb"));
  EXPECT_TRUE(port.LacksGenericNode("/dev/sdc"));
  // Not a /dev name, so there is no node to report on and the answer is false, just as for a disk
  // that has its generic node.
  EXPECT_FALSE(port.LacksGenericNode("virtual:x"));
}

// One exchange at a time per node, across programs: the second open waits
// for the lock, then reports the camera busy.
TEST(SgPassThroughOpen, SecondUserOfANodeWaitsThenGetsTheBusyCode) {
  FakeSystem sys;
  sys.AddDisk("sdb", {"sg1"});
  // A character device of the test's own, so that no other program's lock
  // can interfere: a pseudo-terminal.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  // The other end of a pseudo-terminal cannot be opened until grantpt and unlockpt have run. The
  // master stays open to the end of the test to keep that end usable.
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  sys.LinkDev("sg1", ::ptsname(master));
  SgPassThrough::Options o = sys.Options();
  // Short, because the second open below has to sit out the whole wait before it reports the
  // camera busy.
  o.lockWait = std::chrono::milliseconds(100);
  // Two ports in one process play two programs. The lock must therefore conflict between two
  // opens, and one owned by the process as a whole would not.
  SgPassThrough first(o), second(o);
  ResultCode error = -1;
  auto held = first.Open("/dev/sdb", error);
  ASSERT_NE(held, nullptr) << error;
  int systemError = 0;
  EXPECT_EQ(second.OpenWithDetail("/dev/sdb", error, systemError), nullptr);
  EXPECT_EQ(error, kDriveInUse);
  EXPECT_EQ(systemError, EBUSY);
  // Destroying the device gives the lock back. The next open then succeeds and overwrites the busy
  // code still held in error with 0.
  held.reset();
  EXPECT_NE(second.Open("/dev/sdb", error), nullptr);
  EXPECT_EQ(error, 0);
  ::close(master);
}

TEST(SgPassThroughTransfer, NodeWithoutSgIoFailsWithItsErrno) {
  FakeSystem sys;
  sys.AddDisk("sdb", {"sg1"});
  sys.LinkDev("sg1", "/dev/null");
  SgPassThrough port(sys.Options());
  ResultCode error = -1;
  auto device = port.Open("/dev/sdb", error);
  ASSERT_NE(device, nullptr);
  // This test uses the real ioctl. /dev/null is a character device and opens fine, but it does not
  // know SG_IO and answers ENOTTY, which has to reach the caller unchanged.
  std::array<std::uint8_t, kBlockSize> block{};
  const TransferStatus s = device->Transfer({0x7A, 0x07, 0, 0, 0, 0, 0, 0, 0},
                                            DataDirection::FromDevice, block.data(), kBlockSize);
  EXPECT_EQ(s.kind, TransferStatus::Kind::Failed);
  EXPECT_EQ(s.systemError, ENOTTY);
}

// What the kernel hands back, and what the adapter must make of it.
struct Completion {
  const char* name;
  int ioctlResult;
  // Used when ioctlResult is negative; the header is then left as it was.
  int ioctlErrno;
  unsigned char status, maskedStatus;
  unsigned short hostStatus, driverStatus;
  unsigned char senseLength;
  TransferStatus::Kind kind;
  std::uint8_t scsiStatus;
  int systemError;
};

class SgPassThroughRequest : public ::testing::Test {
 protected:
  // Opens /dev/null through the adapter with `call` standing in for the
  // kernel's SG_IO.
  std::unique_ptr<PassThroughDevice> Device(
      SgPassThrough::SgIoCall call, std::chrono::milliseconds wait = std::chrono::seconds(20)) {
    // A test may call this several times, and creating the same link twice would throw.
    if (!ready_) {
      sys_.AddDisk("sdb", {"sg1"});
      sys_.LinkDev("sg1", "/dev/null");
      ready_ = true;
    }
    SgPassThrough::Options o = sys_.Options();
    o.sgIo = std::move(call);
    o.transferWait = wait;
    // Kept in the fixture so that the port is still there while the test uses the returned device.
    port_ = std::make_unique<SgPassThrough>(o);
    ResultCode error = -1;
    auto device = port_->Open("/dev/sdb", error);
    EXPECT_EQ(error, 0);
    return device;
  }
  FakeSystem sys_;
  bool ready_ = false;
  std::unique_ptr<SgPassThrough> port_;
};

TEST_F(SgPassThroughRequest, RequestCarriesTheVendorCommandBothWays) {
  sg_io_hdr_t seen{};
  std::array<std::uint8_t, kCdbSize> seenCdb{};
  std::vector<std::uint8_t> seenData;
  auto device = Device([&](int fd, sg_io_hdr_t& r) {
    EXPECT_GE(fd, 0);
    seen = r;
    // Command and data are copied during the call because the pointers in the header belong to the
    // request and may be stale once Transfer returns.
    std::memcpy(seenCdb.data(), r.cmdp, kCdbSize);
    auto* p = static_cast<std::uint8_t*>(r.dxferp);
    seenData.assign(p, p + r.dxfer_len);
    if (r.dxfer_direction == SG_DXFER_FROM_DEV) p[6] = 0x01;  // the device answers
    return 0;
  });
  const std::array<std::uint8_t, kCdbSize> cdb = {0x7A, 0x07, 0, 0, 0, 0, 0, 0, 0};
  std::array<std::uint8_t, kBlockSize> block{};
  block[4] = 7;
  ASSERT_EQ(device->Transfer(cdb, DataDirection::ToDevice, block.data(), kBlockSize).kind,
            TransferStatus::Kind::Completed);
  EXPECT_EQ(seen.interface_id, 'S');
  EXPECT_EQ(seen.cmd_len, 9);
  EXPECT_EQ(seen.mx_sb_len, 32);
  EXPECT_EQ(seen.dxfer_len, 8192u);
  EXPECT_EQ(seen.dxfer_direction, SG_DXFER_TO_DEV);
  // The kernel's limit in milliseconds. It is half the 20 seconds the fixture lets the caller
  // wait, so a stuck command normally ends with a completion before the caller gives up.
  EXPECT_EQ(seen.timeout, 10000u);
  EXPECT_EQ(seenCdb, cdb);
  EXPECT_EQ(seenData[4], 7);

  block.fill(0);
  const TransferStatus in =
      device->Transfer(cdb, DataDirection::FromDevice, block.data(), kBlockSize);
  ASSERT_EQ(in.kind, TransferStatus::Kind::Completed);
  EXPECT_EQ(seen.dxfer_direction, SG_DXFER_FROM_DEV);
  EXPECT_EQ(block[6], 0x01) << "data from the device reaches the caller";
}

TEST_F(SgPassThroughRequest, CompletionsAreClassified) {
  using K = TransferStatus::Kind;
  // Sense data decides: with it, even a host error counts as completed with check condition,
  // status 2. The masked status is the status shifted right by one, so a masked 1 alone also means
  // 2. Without sense, a host or driver error fails with EIO, or with ETIME for host status 0x03
  // and driver status 0x06. A refused ioctl keeps its own errno.
  const Completion cases[] = {
      {"good", 0, 0, 0, 0, 0, 0, 0, K::Completed, 0, 0},
      {"check condition with sense", 0, 0, 2, 1, 0, 0x08, 18, K::Completed, 2, 0},
      {"only masked status", 0, 0, 0, 1, 0, 0x08, 18, K::Completed, 2, 0},
      {"sense flagged by the driver", 0, 0, 0, 0, 0, 0x08, 18, K::Completed, 2, 0},
      {"host error without sense", 0, 0, 0, 0, 0x01, 0, 0, K::Failed, 0, EIO},
      {"driver error without sense", 0, 0, 0, 0, 0, 0x04, 0, K::Failed, 0, EIO},
      {"host error with sense", 0, 0, 2, 1, 0x07, 0x08, 18, K::Completed, 2, 0},
      // The kernel's own time-out ends the command: a completion with an
      // error, not a wait that ran out.
      {"host time-out", 0, 0, 0, 0, 0x03, 0, 0, K::Failed, 0, ETIME},
      {"driver time-out", 0, 0, 0, 0, 0, 0x06, 0, K::Failed, 0, ETIME},
      {"ioctl refused", -1, ENODEV, 0, 0, 0, 0, 0, K::Failed, 0, ENODEV},
      {"ioctl denied", -1, EPERM, 0, 0, 0, 0, 0, K::Failed, 0, EPERM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto device = Device([&c](int, sg_io_hdr_t& r) {
      if (c.ioctlResult < 0) {
        errno = c.ioctlErrno;
        return -1;
      }
      r.status = c.status;
      r.masked_status = c.maskedStatus;
      r.host_status = c.hostStatus;
      r.driver_status = c.driverStatus;
      r.sb_len_wr = c.senseLength;
      // Every byte differs, so a shifted or shortened copy is noticed.
      for (unsigned i = 0; i < c.senseLength; ++i) r.sbp[i] = static_cast<unsigned char>(0xA0 + i);
      return 0;
    });
    std::array<std::uint8_t, kBlockSize> block{};
    const TransferStatus s =
        device->Transfer({0x7A, 0x07}, DataDirection::ToDevice, block.data(), kBlockSize);
    EXPECT_EQ(s.kind, c.kind);
    EXPECT_EQ(s.scsiStatus, c.scsiStatus);
    EXPECT_EQ(s.systemError, c.systemError);
    if (c.kind == K::Completed) {
      for (unsigned i = 0; i < kSenseSize; ++i) {
        // With 18 bytes written, indexes 0 to 17 hold 0xA0 to 0xB1 and the rest must be zero. The
        // good case writes none, so all of its sense is zero.
        EXPECT_EQ(s.sense[i], i < c.senseLength ? 0xA0 + i : 0) << i;
      }
    }
  }
}

TEST_F(SgPassThroughRequest, GivingUpKeepsTheRequestsBuffersAlive) {
  std::promise<void> release;
  // A shared future because the callable is stored as a copyable function, and a plain future
  // cannot be copied.
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> finished;
  auto device = Device(
      [released, &finished](int fd, sg_io_hdr_t& r) {
        released.wait();  // the kernel completes only after the caller gave up
        // Touch everything the request points to; under AddressSanitizer a
        // freed buffer here is an error.
        std::memset(r.dxferp, 0x55, r.dxfer_len);
        std::memset(r.sbp, 0x70, r.mx_sb_len);
        r.sb_len_wr = r.mx_sb_len;
        struct stat st {};
        const bool open = ::fstat(fd, &st) == 0;
        finished.set_value();
        return open ? 0 : -1;
      },
      std::chrono::milliseconds(0));
  // On the heap, so it can be freed while the request is still pending and a late write to it
  // would be caught.
  auto block = std::make_unique<std::array<std::uint8_t, kBlockSize>>();
  const TransferStatus s =
      device->Transfer({0x7A, 0x07}, DataDirection::FromDevice, block->data(), kBlockSize);
  EXPECT_EQ(s.kind, TransferStatus::Kind::TimedOut);
  block.reset();
  device.reset();  // the caller closes its descriptor too
  release.set_value();
  // Waits for the late call, which still refers to the local promise.
  finished.get_future().wait();
}

}  // namespace
}  // namespace velmora
