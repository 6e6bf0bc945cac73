/*
 * Exercises the port that turns "virtual:" drive names into cameras backed by state files. Open
 * gives a device for transfers and holds the camera exclusively until that device is destroyed,
 * while Camera reaches the shared object behind a drive without counting as an open. The tests
 * cover how faults set for the port and for one camera combine, how a second user waits for the
 * lock, and when a drive counts as present. Contention is tried both with two ports in one process
 * and with two spawned programs.
 */
#include "sim/virtual_camera_port.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "camera/camera_transport.h"
#include "support/sim_test_support.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the children
// inherit the test's environment.
extern char** environ;

namespace velmora {
namespace {

using namespace velmora::testing;

// Uses EXPECT because ASSERT works only in functions that return void. A bad text therefore marks
// the test as failed, but the spec is still returned.
FaultSpec Faults(const char* text) {
  FaultSpec spec;
  std::string error;
  EXPECT_TRUE(ParseFaultSpec(text, spec, error)) << error;
  return spec;
}

TEST(VirtualCameraPortTest, OpensOnlyVirtualDrivesAndKeepsOneCameraPerFile) {
  TempDir dir;
  VirtualCameraPort port(Faults("busy=1"));
  ResultCode error = 0;
  // The prefix must match exactly: "virtual" lacks the colon and "Virtual:x" has the wrong case.
  for (const char* drive : {"/dev/sdb", "", "virtual", "Virtual:x"}) {
    EXPECT_EQ(port.Open(drive, error), nullptr) << drive;
    EXPECT_EQ(error, kRefusedDriveName) << drive;
  }
  const std::string drive = "virtual:" + dir.File("a.state");
  Block cmd = CommandBlock(7);
  {
    auto first = port.Open(drive, error);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(error, 0);
    // Uses up the single refusal of busy=1. This device is then destroyed, so the success of the
    // second one's transfer shows that the count outlives an open.
    EXPECT_EQ(
        first->Transfer(kVendorCommand, DataDirection::ToDevice, cmd.data(), kBlockSize).scsiStatus,
        2);
  }
  auto second = port.Open(drive, error);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(port.Camera(drive), port.Camera(drive));
  // Camera has been called three times by now, yet opens is 2, one for each Open.
  EXPECT_EQ(port.Camera(drive)->counters().opens, 2u);
  // The busy count is shared by every open of the same camera.
  EXPECT_EQ(
      second->Transfer(kVendorCommand, DataDirection::ToDevice, cmd.data(), kBlockSize).scsiStatus,
      0);
  // New faults reach cameras already opened.
  port.SetFaults(Faults("illegal"));
  EXPECT_EQ(
      second->Transfer(kVendorCommand, DataDirection::ToDevice, cmd.data(), kBlockSize).sense[2],
      5);
}

TEST(VirtualCameraPortTest, FaultsOfOneCameraLeaveTheOthersAlone) {
  TempDir dir;
  VirtualCameraPort port(Faults("lasterror=1"));
  const std::string a = "virtual:" + dir.File("a.state");
  const std::string b = "virtual:" + dir.File("b.state");
  port.Camera(a);  // made before its faults are set, b after
  port.SetCameraFaults(a, Faults("illegal@op:7"));
  port.SetCameraFaults(b, Faults("fail@op:7"));
  auto senseKeyOf = [&](const std::string& drive) {
    // The low four bits of byte 2 hold the sense key in SCSI's fixed sense format; the mask drops
    // the flag bits above them.
    return Exchange(*port.Camera(drive), 7).command.sense[2] & 0x0F;
  };
  EXPECT_EQ(senseKeyOf(a), 5);
  EXPECT_EQ(senseKeyOf(b), 3);
  const std::string c = "virtual:" + dir.File("c.state");
  // This camera is first made here and has no faults of its own, so operation 7 ends with sense
  // key 0.
  EXPECT_EQ(senseKeyOf(c), 0);
  // The faults of every camera still apply to each, and replacing them
  // keeps each camera's own.
  auto lastError = [&](const std::string& drive) {
    return U32(Exchange(*port.Camera(drive), 8).payload());
  };
  // The fault of camera a is tied to operation 7, so operation 8 still gets through and returns
  // the last error set for the whole port.
  EXPECT_EQ(lastError(a), 1u);
  port.SetFaults(Faults("lasterror=2"));
  EXPECT_EQ(lastError(b), 2u);
  EXPECT_EQ(senseKeyOf(b), 3);
}

TEST(VirtualCameraPortTest, BareVirtualDriveUsesTheDefaultStateFile) {
  TempDir dir;
  const char* old = std::getenv("XDG_STATE_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_STATE_HOME", dir.path().c_str(), 1);
  // Made after the variable is set, so the default path leads into the temporary folder and not to
  // the user's real state file.
  VirtualCameraPort port;
  ResultCode error = 0;
  // EXPECT and not ASSERT, so that a failure still reaches the lines that restore the variable.
  EXPECT_NE(port.Open("virtual:", error), nullptr);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "velmora" / "virtual-camera.state"));
  if (old)
    ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_STATE_HOME");
}

// ---- One user at a time ------------------------------------------------------

TEST(VirtualCameraPortLock, SecondUserWaitsThenGetsTheBusyCode) {
  TempDir dir;
  const std::string drive = "virtual:" + dir.File("a.state");
  // Two ports stand for two programs, so the lock must also hold between users within one process.
  VirtualCameraPort holder, waiter;
  waiter.SetLockWait(std::chrono::milliseconds(100));
  ResultCode error = 0;
  auto held = holder.Open(drive, error);
  ASSERT_NE(held, nullptr);

  int systemError = 0;
  // A steady clock cannot be set back during the wait, which would spoil the lower bound of 100
  // ms.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(waiter.OpenWithDetail(drive, error, systemError), nullptr);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  EXPECT_EQ(error, kDriveInUse);
  EXPECT_EQ(systemError, EBUSY);
  // The transport says why.
  CameraTransport transport(waiter, drive);
  std::vector<std::uint8_t> response(kBlockSize);
  EXPECT_EQ(transport.ReadWifiApInfo(response.data()), kDriveInUse);
  EXPECT_TRUE(transport.LastDetail().inUse);
  EXPECT_NE(DescribeResult(kDriveInUse, transport.LastDetail()).find("in use by another program"),
            std::string::npos);

  // A user that waits gets the camera as soon as the other one is done.
  waiter.SetLockWait(std::chrono::seconds(5));
  std::thread release([&] {
    // The release comes after 50 ms, well within the 5 seconds allowed, so the read below has to
    // succeed by waiting. Until the join, only this thread may touch the held device.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    held.reset();
  });
  // An ASSERT that failed here would return before the join, and destroying a thread that is still
  // joinable ends the whole program.
  EXPECT_EQ(transport.ReadWifiApInfo(response.data()), rc::kSuccess);
  release.join();
}

TEST(VirtualCameraPortLock, LockFileBesideTheStateFile) {
  EXPECT_EQ(VirtualCameraPort::LockPathOf("/x/y/camera.state"), "/x/y/camera.state.lock");
}

TEST(VirtualCameraPortLock, ASymlinkInPlaceOfTheLockFileIsNotFollowed) {
  TempDir dir;
  const std::string state = dir.File("a.state");
  const std::string target = dir.File("elsewhere");
  // The link's target does not exist. Following the link while creating the lock file would make
  // it, which the last check would notice.
  std::filesystem::create_symlink(target, VirtualCameraPort::LockPathOf(state));
  VirtualCameraPort port;
  ResultCode error = 0;
  int systemError = 0;
  EXPECT_EQ(port.OpenWithDetail("virtual:" + state, error, systemError), nullptr);
  EXPECT_EQ(systemError, ELOOP);
  EXPECT_FALSE(std::filesystem::exists(target)) << "the link's target was created";
}

// Two programs hammer one camera: every read returns one complete record
// that a write wrote, and no write is lost.
TEST(VirtualCameraPortLock, TwoProgramsNeverInterleave) {
  TempDir dir;
  const std::string state = dir.File("shared.state");
  const std::string iterations = "60";
  std::vector<pid_t> children;
  for (const char* role : {"wifi", "sns"}) {
    std::vector<std::string> args = {VELMORA_HAMMER_PATH, state, role, iterations};
    std::vector<char*> argv;
    // These pointers refer to the strings in args, which must stay alive and unchanged until the
    // spawn. The list ends with a null pointer, as posix_spawn requires.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    children.push_back(pid);
  }
  // Waiting starts only after both programs are launched; waiting inside the first loop would run
  // them one after the other, without contention.
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The exit status means something only after a normal exit, so a child killed by a signal
    // stops the test here.
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the hammer's message above";
  }
}

// ---- Presence, as the camera monitor asks for it -----------------------------------

TEST(VirtualCameraPortPresence, FollowsTheStateFileAndTheUnplugFault) {
  TempDir dir;
  const std::string drive = "virtual:" + dir.File("p.state");
  VirtualCameraPort port(Faults("unplug=2"));
  // Asking for presence must not create the file, as opening the drive does.
  EXPECT_FALSE(port.Present(drive)) << "no state file yet";
  ResultCode error = 0;
  {
    auto device = port.Open(drive, error);
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(port.Present(drive));
    Block cmd = CommandBlock(7);
    device->Transfer(kVendorCommand, DataDirection::ToDevice, cmd.data(), kBlockSize);
    // One transfer of the two allowed has been made, so the camera is still there; the next one
    // uses up the count.
    EXPECT_TRUE(port.Present(drive));
    device->Transfer(kVendorCommand, DataDirection::FromDevice, cmd.data(), kBlockSize);
  }
  EXPECT_FALSE(port.Present(drive)) << "unplugged after two transfers";

  // The same file counts as present through a new port, so the unplugging belongs to the first
  // port's camera and not to the file. The device above is closed by now, which leaves the lock
  // free for this open.
  VirtualCameraPort plain;
  ASSERT_NE(plain.Open(drive, error), nullptr);
  EXPECT_TRUE(plain.Present(drive));
  std::filesystem::remove(dir.File("p.state"));
  EXPECT_FALSE(plain.Present(drive));
  EXPECT_FALSE(plain.Present("/dev/sdb"));
}

}  // namespace
}  // namespace velmora
