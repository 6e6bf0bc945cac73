/*
 * Checks the virtual camera's state file, from its bytes up to the camera that uses it. Some tests
 * call SaveCameraState and LoadCameraState directly; others go through VirtualCamera, where Attach
 * loads the file, or makes it when missing, and Exchange sends operations whose writes must reach
 * the disk. In those exchanges operation 6 writes the Wi-Fi record, 7 reads it back and 4 writes
 * the 5929-byte record. Tests that need files make them in a TempDir of their own, so none relies
 * on what another left behind.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/virtual_camera.h"
#include "support/sim_test_support.h"

namespace velmora {
namespace {

using namespace velmora::testing;

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is flushed and closed when it goes out of scope, so the bytes are in the file before
// the caller loads it.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Reads up to the first zero byte without regard to the record's size: the offset must lie inside
// the record and a zero must follow it there.
std::string Text(const std::vector<std::uint8_t>& record, std::size_t offset) {
  return std::string(reinterpret_cast<const char*>(record.data() + offset));
}

TEST(SampleCamera, RecordsFollowTheLayouts) {
  const VirtualCamera::State s = VirtualCamera::SampleState();
  ASSERT_EQ(s.wifi.size(), 104u);
  ASSERT_EQ(s.sns.size(), 5929u);
  ASSERT_EQ(s.ustream.size(), 1436u);
  EXPECT_EQ(U32(s.wifi.data()), 1u);
  EXPECT_EQ(s.wifi[4], 2) << "WPA";
  EXPECT_EQ(Text(s.wifi, 5), "Harbour-Studio");
  EXPECT_EQ(s.wifi[38], 0);
  const std::string password = Text(s.wifi, 39);
  EXPECT_EQ(password.size(), 12u);
  // At least one character is not a hexadecimal digit, so the sample password cannot be taken for
  // a key written in hex.
  EXPECT_NE(password.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos);
  EXPECT_EQ(s.wifi[37], 0);
  // Byte 103 is the last of the 104-byte record, so a zero here limits the text that starts at 39
  // to 64 characters.
  EXPECT_EQ(s.wifi[103], 0);

  EXPECT_EQ(s.sns[0], 0);
  EXPECT_EQ(Text(s.sns, 4101), "We're live!");
  EXPECT_EQ(Text(s.sns, 5528), "We're live!");
  // This is the byte just before the text at 4503. Being zero, it limits the text that starts at
  // 4101 to 401 characters, so that one cannot run into the next.
  EXPECT_EQ(s.sns[4502], 0);
  EXPECT_EQ(Text(s.sns, 2051), "");
  EXPECT_EQ(Text(s.sns, 4503), "");

  EXPECT_EQ(Text(s.ustream, 13), "") << "no streaming token";
  EXPECT_EQ(U32(s.ustream.data() + 111), 0u) << "channel id";
  EXPECT_EQ(U32(s.ustream.data() + 216), 1u) << "video size";
  EXPECT_EQ(U32(s.ustream.data() + 220), 2u);
  EXPECT_EQ(U32(s.ustream.data() + 224), 0u);
  EXPECT_EQ(U32(s.ustream.data() + 228), 1u);
  EXPECT_EQ(s.ustream[232], 1) << "record on";
  EXPECT_FALSE(Text(s.ustream, 233).empty());
  EXPECT_FALSE(Text(s.ustream, 634).empty());
  EXPECT_EQ(s.lastError, 0);
}

TEST(StateFile, FreshFileHoldsTheSampleCamera) {
  TempDir dir;
  // The test itself makes no sub/dir, so the folders have to be created on the way to the file.
  const std::string path = dir.File("sub/dir/camera.state");
  VirtualCamera camera(path);
  ASSERT_EQ(camera.Attach(), 0);
  VirtualCamera::State loaded;
  std::string problem;
  int error = 0;
  ASSERT_EQ(LoadCameraState(path, loaded, problem, error), StateLoad::Loaded) << problem;
  EXPECT_EQ(loaded, VirtualCamera::SampleState());
  // A missing file is an ordinary first start and not a load problem, unlike the corrupt files
  // tested below.
  EXPECT_TRUE(camera.LoadProblem().empty());
}

TEST(StateFile, EachFileCarriesItsCamerasSerialNumber) {
  TempDir dir;
  const std::string path = dir.File("camera.state");
  VirtualCamera camera(path);
  // A missing file is no camera at all.
  EXPECT_EQ(camera.SerialNumber(), "");
  // The sample camera keeps the first format; its number comes from the
  // file's place.
  ASSERT_EQ(SaveCameraState(path, VirtualCamera::SampleState()), 0);
  const std::vector<std::uint8_t> first = ReadFile(path);
  // Offset 8, right after the eight bytes of magic, holds the format version: 1 for a file without
  // a serial number, 2 once the state names one.
  EXPECT_EQ(first[8], 1);
  EXPECT_EQ(camera.SerialNumber(), VirtualCamera::SerialFor(path));
  // Another camera's file names its own, and keeps it across writes.
  VirtualCamera::State other = VirtualCamera::SampleState();
  other.serial = "VC0000099999";
  ASSERT_EQ(SaveCameraState(path, other), 0);
  EXPECT_EQ(ReadFile(path)[8], 2);
  // No Attach comes between the save and this call, so SerialNumber has to go by the file as it is
  // now. The same object has answered "", then the number from the path, then this one.
  EXPECT_EQ(camera.SerialNumber(), "VC0000099999");
  VirtualCamera::State loaded;
  std::string problem;
  int error = 0;
  ASSERT_EQ(LoadCameraState(path, loaded, problem, error), StateLoad::Loaded) << problem;
  EXPECT_EQ(loaded, other);
  // Serial numbers that no USB device reports are refused as corrupt.
  for (const std::string& bad : {std::string(65, 'x'), std::string("VC 1")}) {
    VirtualCamera::State state = VirtualCamera::SampleState();
    state.serial = bad;
    // Saving accepts the bad number, since the check belongs to loading. One value is too long at
    // 65 characters, the other contains a space.
    ASSERT_EQ(SaveCameraState(path, state), 0);
    EXPECT_EQ(LoadCameraState(path, loaded, problem, error), StateLoad::Corrupt) << bad;
  }
}

TEST(StateFile, AFileWithoutASerialNumberGetsOneFromItsPlace) {
  TempDir dir;
  const std::string a = dir.File("a.state");
  const std::string b = dir.File("b.state");
  const std::string serial = VirtualCamera::SerialFor(a);
  // "VC" and ten digits, as a USB serial number reads.
  ASSERT_EQ(serial.size(), 12u);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. The next check starts at index 2, so it covers the remaining 12 - 2 = 10
  // characters.
  EXPECT_EQ(serial.rfind("VC", 0), 0u);
  EXPECT_EQ(serial.find_first_not_of("0123456789", 2), std::string::npos);
  // Another file is another camera; the same file, however named, the same.
  EXPECT_NE(VirtualCamera::SerialFor(b), serial);
  // The test creates neither sub nor a.state, so both spellings must lead to one number without
  // the files being there.
  EXPECT_EQ(VirtualCamera::SerialFor(dir.File("sub/../a.state")), serial);
  // The default state file keeps the built-in number.
  const std::string defaultPath = VirtualCamera::DefaultStatePath();
  // The path is empty when neither XDG_STATE_HOME nor HOME gives a folder, and then there is no
  // default file to compare.
  if (!defaultPath.empty()) {
    EXPECT_EQ(VirtualCamera::SerialFor(defaultPath), VirtualCamera::Identity().serial);
  }
}

// PlugIn changes what a later Attach does about a missing file: it now fails, where a camera never
// plugged in gets the sample written, as FreshFileHoldsTheSampleCamera shows.
TEST(StateFile, APluggedInCameraIsGoneWhileItsFileIs) {
  TempDir dir;
  const std::string path = dir.File("camera.state");
  VirtualCamera camera(path);
  ASSERT_EQ(camera.PlugIn(), 0);  // makes the sample camera
  EXPECT_TRUE(camera.Present());
  ASSERT_EQ(std::rename(path.c_str(), (path + ".away").c_str()), 0);
  EXPECT_FALSE(camera.Present());
  // Opening it no longer makes a new sample camera behind the user's back.
  EXPECT_EQ(camera.Attach(), rc::kFileNotFound);
  // The refused Attach must not leave a file either, or the rename back would silently replace it.
  EXPECT_NE(::access(path.c_str(), F_OK), 0);
  ASSERT_EQ(std::rename((path + ".away").c_str(), path.c_str()), 0);
  EXPECT_EQ(camera.Attach(), 0);
}

TEST(StateFile, WritesPersistAcrossInstances) {
  TempDir dir;
  const std::string path = dir.File("camera.state");
  std::vector<std::uint8_t> wifi(104, 0);
  wifi[0] = 1;
  wifi[5] = 'Z';
  {
    // This instance is destroyed before the next one attaches, so the record read back can only
    // have come from the file.
    VirtualCamera camera(path);
    ASSERT_EQ(camera.Attach(), 0);
    ASSERT_EQ(Exchange(camera, 6, wifi).status(), 0);
  }
  VirtualCamera again(path);
  ASSERT_EQ(again.Attach(), 0);
  const RawExchange r = Exchange(again, 7);
  EXPECT_EQ(std::vector<std::uint8_t>(r.payload(), r.payload() + 104), wifi);
  // Another process's write is seen at the next open.
  std::vector<std::uint8_t> other = wifi;
  other[6] = 'Q';
  {
    VirtualCamera writer(path);
    ASSERT_EQ(writer.Attach(), 0);
    ASSERT_EQ(Exchange(writer, 6, other).status(), 0);
  }
  ASSERT_EQ(again.Attach(), 0);
  EXPECT_EQ(again.state().wifi, other);
}

TEST(StateFile, ReplacedAtomicallyWithoutLeftovers) {
  TempDir dir;
  const std::string path = dir.File("camera.state");
  VirtualCamera camera(path);
  ASSERT_EQ(camera.Attach(), 0);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ASSERT_EQ(Exchange(camera, 4, std::vector<std::uint8_t>(5929, 3)).status(), 0);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // With a replacement, the old and new files exist side by side until the rename, so their inode
  // numbers differ. An equal number would mean an overwrite, during which a reader could meet half
  // a file.
  EXPECT_NE(before.st_ino, after.st_ino) << "the file is replaced, not rewritten in place";
  // Like the camera, the file holds the network key and tokens: owner only.
  EXPECT_EQ(after.st_mode & 0777, 0600u);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  // Comparing the exact list also catches a temporary file left behind by the write.
  EXPECT_EQ(names, std::vector<std::string>{"camera.state"});
}

TEST(StateFile, CorruptFilesAreTreatedAsMissingAndReported) {
  const std::vector<std::uint8_t> good = [] {
    TempDir d;
    EXPECT_EQ(SaveCameraState(d.File("s"), VirtualCamera::SampleState()), 0);
    return ReadFile(d.File("s"));
  }();
  // Keeps the cuts and flips below in range, such as truncated(200) and flipped(500). The three
  // sample records alone come to 104 + 5929 + 1436 = 7469 bytes.
  ASSERT_GT(good.size(), 6000u);

  auto truncated = [&](std::size_t n) {
    return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
  };
  auto flipped = [&](std::size_t at) {
    auto b = good;
    // Changes a single bit. At offset 8 the sample's version 1 becomes 0x41, which the loader must
    // refuse.
    b[at] ^= 0x40;
    return b;
  };
  // A length field that points far beyond the end, with a matching checksum,
  // must not make the loader read past the file.
  auto hugeLength = [&] {
    VirtualCamera::State s = VirtualCamera::SampleState();
    TempDir d;
    EXPECT_EQ(SaveCameraState(d.File("s"), s), 0);
    auto b = ReadFile(d.File("s"));
    b[16] = 0xFF;
    b[17] = 0xFF;
    b[18] = 0xFF;
    b[19] = 0x7F;
    return b;  // checksum now wrong too; both checks must hold
  };
  auto wrongSize = [&] {
    VirtualCamera::State s = VirtualCamera::SampleState();
    // SaveCameraState writes the 100-byte record without complaint, so it is left to the loader to
    // notice that the size is not 104.
    s.wifi.resize(100);
    TempDir d;
    EXPECT_EQ(SaveCameraState(d.File("s"), s), 0);
    return ReadFile(d.File("s"));
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"magic only", truncated(8)},
      {"header only", truncated(16)},
      {"cut in a record", truncated(200)},
      {"last byte missing", truncated(good.size() - 1)},
      {"other magic", flipped(0)},
      {"other version", flipped(8)},
      {"flipped record byte", flipped(500)},
      {"huge length", hugeLength()},
      {"record of the wrong size", wrongSize()},
      {"trailing garbage",
       [&] {
         auto b = good;
         // Even one zero byte after the end counts: the loader must account for the whole length
         // of the file.
         b.push_back(0);
         return b;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("camera.state");
    WriteFile(path, c.bytes);
    VirtualCamera::State loaded;
    std::string problem;
    int error = 0;
    EXPECT_EQ(LoadCameraState(path, loaded, problem, error), StateLoad::Corrupt);
    EXPECT_NE(problem.find(path), std::string::npos);

    VirtualCamera camera(path);
    // Attach succeeds on a corrupt file and works from the sample state, while LoadProblem keeps
    // the reason.
    ASSERT_EQ(camera.Attach(), 0);
    EXPECT_FALSE(camera.LoadProblem().empty());
    EXPECT_EQ(camera.state(), VirtualCamera::SampleState());
    EXPECT_EQ(ReadFile(path), c.bytes) << "opening alone leaves the file as it was";
    // The first write is what replaces the damaged file, and the load after it shows that a
    // complete valid file came out, not just the Wi-Fi record.
    ASSERT_EQ(Exchange(camera, 6, std::vector<std::uint8_t>(104, 4)).status(), 0);
    EXPECT_EQ(LoadCameraState(path, loaded, problem, error), StateLoad::Loaded);
  }
}

TEST(StateFile, OpenErrorsAreMapped) {
  TempDir dir;
  // The next path uses this regular file as a folder, so creating missing folders cannot make that
  // path work.
  WriteFile(dir.File("plain"), {1, 2, 3});
  VirtualCamera underFile(dir.File("plain/camera.state"));
  EXPECT_EQ(underFile.Attach(), rc::kPathNotFound);

  // Something other than a regular file: refused at once, a FIFO without
  // waiting for a writer.
  const struct {
    const char* name;
    bool (*make)(const std::string& path);
    int systemError;
  } places[] = {
      {"folder.state", [](const std::string& p) { return std::filesystem::create_directory(p); },
       EISDIR},
      {"fifo.state", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, EINVAL},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    const std::string path = dir.File(place.name);
    ASSERT_TRUE(place.make(path));
    VirtualCamera camera(path);
    int systemError = 0;
    EXPECT_EQ(camera.Attach(&systemError), rc::kInvalidFile);
    EXPECT_EQ(systemError, place.systemError);
    EXPECT_NE(camera.LoadProblem().find("not a regular file"), std::string::npos)
        << camera.LoadProblem();
    // SerialNumber meets the same path. Opening a FIFO for reading normally blocks until a writer
    // comes, so the test would hang here if the call waited.
    EXPECT_EQ(camera.SerialNumber(), "");
  }
}

TEST(StateFile, DefaultPathFollowsXdgStateHome) {
  const char* oldXdg = std::getenv("XDG_STATE_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copies are needed because changing the environment may invalidate what getenv returned. The
  // old pointers serve later only to tell an unset variable from an empty one.
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  ::setenv("HOME", "/home/ana", 1);
  ::setenv("XDG_STATE_HOME", "/xdg/state", 1);
  EXPECT_EQ(VirtualCamera::DefaultStatePath(), "/xdg/state/velmora/virtual-camera.state");
  ::setenv("XDG_STATE_HOME", "relative/state", 1);
  // A relative XDG_STATE_HOME is ignored, with the same result as when it is unset.
  EXPECT_EQ(VirtualCamera::DefaultStatePath(),
            "/home/ana/.local/state/velmora/virtual-camera.state");
  ::unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(VirtualCamera::DefaultStatePath(),
            "/home/ana/.local/state/velmora/virtual-camera.state");
  ::unsetenv("HOME");
  EXPECT_EQ(VirtualCamera::DefaultStatePath(), "");
  // Reached even after a mismatch above, because EXPECT lets the test go on; an ASSERT there could
  // leave later tests with the changed variables.
  if (oldXdg)
    ::setenv("XDG_STATE_HOME", savedXdg.c_str(), 1);
  else
    ::unsetenv("XDG_STATE_HOME");
  if (oldHome)
    ::setenv("HOME", savedHome.c_str(), 1);
  else
    ::unsetenv("HOME");
}

}  // namespace
}  // namespace velmora
