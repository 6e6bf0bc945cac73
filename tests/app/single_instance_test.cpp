// One Velmora per user: the lock file, its folder, and real processes
// contending for it.
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "app/single_instance.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Builds a reader over a fixed map in place of the process environment. The map is moved into the
// lambda, so the reader owns its values. A name missing from the map gives false and leaves
// `value` as it was, which is how a test plays an unset variable.
EnvironmentReader Env(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name, std::string& value) {
    const auto it = values.find(name);
    if (it == values.end()) return false;
    value = it->second;
    return true;
  };
}

// Whether process `pid` holds a flock() lock, from the kernel's lock table.
bool HoldsFileLock(qint64 pid) {
  std::ifstream locks("/proc/locks");
  std::string line;
  // The spaces on both sides make the pid match as a whole field: " 123 " is not found in a line
  // for 1234 or 5123.
  const std::string owner = " " + std::to_string(pid) + " ";
  while (std::getline(locks, line)) {
    if (line.find("FLOCK") != std::string::npos && line.find("WRITE") != std::string::npos &&
        line.find(owner) != std::string::npos) {
      return true;
    }
  }
  // An unreadable /proc/locks also ends here, since getline fails at once; the polling loops then
  // run until their limit.
  return false;
}

// The temporary folder plays two parts: tests pass it to Acquire directly, and started programs
// get it as their runtime folder. A lock taken in the test process and one taken by a program
// therefore meet in the same file.
class InstanceLock : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  fs::path Folder() const { return fs::path(dir_.path().toStdString()); }

  // The program, started with its runtime folder in our temporary folder.
  QProcessEnvironment ProgramEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", dir_.path());
    // Settings and state go to the temporary folder too, so a started program does not pick up or
    // change those of the user running the tests.
    env.insert("XDG_CONFIG_HOME", dir_.path() + "/config");
    env.insert("XDG_STATE_HOME", dir_.path() + "/state");
    // The offscreen platform lets the program open its windows without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
  }
  void Start(QProcess& process, const QStringList& args) const {
    process.setProcessEnvironment(ProgramEnvironment());
    process.start(QStringLiteral(VELMORA_PROGRAM), args);
    ASSERT_TRUE(process.waitForStarted());
  }

  QTemporaryDir dir_;
};

// Both locks live in one process, so the refusal has to come from a lock that belongs to the open
// file, as flock() does, and not to the process.
TEST_F(InstanceLock, SecondLockInTheSameFolderIsRefusedUntilReleased) {
  SingleInstanceLock first;
  ASSERT_EQ(first.Acquire(Folder()), SingleInstanceLock::Outcome::Acquired);
  EXPECT_TRUE(fs::exists(Folder() / "CTrellisaApp.lock"));
  SingleInstanceLock second;
  EXPECT_EQ(second.Acquire(Folder()), SingleInstanceLock::Outcome::HeldElsewhere);
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_EQ(second.Acquire(Folder()), SingleInstanceLock::Outcome::Acquired);
}

TEST_F(InstanceLock, UnusableFolderIsReported) {
  SingleInstanceLock lock;
  // Acquire does not create a missing folder. The outcome differs from HeldElsewhere, so a caller
  // can tell a folder that cannot be used from another running copy.
  EXPECT_EQ(lock.Acquire(Folder() / "missing"), SingleInstanceLock::Outcome::Unavailable);
  EXPECT_FALSE(lock.Problem().empty());
  EXPECT_EQ(lock.Acquire({}), SingleInstanceLock::Outcome::Unavailable);
}

TEST_F(InstanceLock, ProgramStartedWhileTheLockIsHeldEndsAtOnceAndSilently) {
  SingleInstanceLock held;
  ASSERT_EQ(held.Acquire(Folder()), SingleInstanceLock::Outcome::Acquired);
  QProcess second;
  Start(second, {"--virtual-camera=" + dir_.path() + "/vc.state"});
  const bool ended = second.waitForFinished(60000);
  // The kill comes before the ASSERT, which returns from the test when it fails.
  if (!ended) second.kill();
  ASSERT_TRUE(ended) << "the second instance kept running";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(second.readAllStandardOutput(), "");
  EXPECT_EQ(second.readAllStandardError(), "");
  // The holder is undisturbed.
  EXPECT_TRUE(held.Held());
  // Held() reports only what the object itself knows; a refused second lock shows that the file is
  // still locked.
  SingleInstanceLock probe;
  EXPECT_EQ(probe.Acquire(Folder()), SingleInstanceLock::Outcome::HeldElsewhere);
}

TEST_F(InstanceLock, TwoProgramsTheSecondEndsTheFirstRunsOn) {
  QProcess first;
  Start(first, {"--virtual-camera=" + dir_.path() + "/vc.state"});
  // Wait until the first program holds the lock. Looking at /proc/locks
  // leaves the lock alone; trying to take it could make the starting
  // program believe that another copy runs.
  bool held = false;
  // At most 600 rounds with 50 ms of sleep, about 30 seconds. waitForFinished(0) does not wait,
  // but it lets QProcess notice an exit without an event loop, so a program that ends early stops
  // the loop.
  for (int i = 0; i < 600 && !held && !first.waitForFinished(0); ++i) {
    held = HoldsFileLock(first.processId());
    if (!held) QThread::msleep(50);
  }
  ASSERT_TRUE(held) << first.readAllStandardError().toStdString();

  QProcess second;
  Start(second, {"--virtual-camera=" + dir_.path() + "/vc.state"});
  const bool ended = second.waitForFinished(60000);
  if (!ended) second.kill();
  EXPECT_TRUE(ended);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);

  // terminate() asks the program to end, and kill() follows only after 30 seconds. The last wait
  // collects the process after a kill, which returns before the process is gone.
  first.terminate();
  if (!first.waitForFinished(30000)) first.kill();
  first.waitForFinished();
}

// Another user's id for files and folders made by root in these tests.
constexpr uid_t kOtherUser = 65534;

// Each case makes one kind of runtime folder and offers it together with TMPDIR. Only an
// acceptable folder is returned itself; otherwise the choice falls to velmora-<uid> under TMPDIR,
// for example velmora-1000 for uid 1000. Later cases find that fallback already made and must get
// it again.
TEST(InstanceLockFolderChoice, RuntimeDirectoryOnlyWhenPrivate) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const fs::path base = tmp.path().toStdString();
  const fs::path fallback = base / ("velmora-" + std::to_string(::getuid()));
  struct Case {
    const char* what;
    std::string runtime;
    std::function<bool(const fs::path&)> make;  // false: cannot be made by this user
    bool used;
  };
  auto folder = [](mode_t mode) {
    return [mode](const fs::path& path) {
      // The umask reduces the mode given to mkdir but not the one given to chmod, so modes such as
      // 0770 and 01777 come out exactly as asked.
      return ::mkdir(path.c_str(), 0700) == 0 && ::chmod(path.c_str(), mode) == 0;
    };
  };
  const Case cases[] = {
      {"own, 0700", "own", folder(0700), true},
      {"own, 0755", "open", folder(0755), false},
      {"own, 0770", "group", folder(0770), false},
      {"shared, 1777", "shared", folder(01777), false},
      {"another user's, 0700", "foreign",
       [&](const fs::path& path) {
         return folder(0700)(path) && ::chown(path.c_str(), kOtherUser, kOtherUser) == 0;
       },
       false},
      {"a link to an own 0700 folder", "link",
       [&](const fs::path& path) {
         // The target is an own 0700 folder, so the link is the only thing left to refuse. The
         // relative target resolves against the link's own folder, which is `base`.
         return folder(0700)(base / "target") && ::symlink("target", path.c_str()) == 0;
       },
       false},
      {"a file", "file",
       [](const fs::path& path) {
         // The file gets mode 0700 as well, so it differs from the accepted case by its type and
         // not by its permissions.
         return std::ofstream(path).good() && ::chmod(path.c_str(), 0700) == 0;
       },
       false},
      {"missing", "missing", [](const fs::path&) { return true; }, false},
      {"relative", "", [](const fs::path&) { return true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty name selects the relative path; the other cases lie under `base`.
    const fs::path runtime = c.runtime.empty() ? fs::path("run/user") : base / c.runtime;
    if (!c.make(runtime)) {
      // Giving a folder away needs root.
      ASSERT_NE(::geteuid(), 0u);
      continue;
    }
    std::string problem;
    const fs::path chosen = InstanceLockFolder(
        Env({{"XDG_RUNTIME_DIR", runtime.string()}, {"TMPDIR", base.string()}}), problem);
    EXPECT_EQ(chosen, c.used ? runtime : fallback) << problem;
  }
}

TEST(InstanceLockFolderChoice, PrivateFolderWithoutRuntimeDirectory) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const fs::path base = tmp.path().toStdString();
  const fs::path expected = base / ("velmora-" + std::to_string(::getuid()));
  std::string problem;

  const fs::path folder = InstanceLockFolder(Env({{"TMPDIR", base.string()}}), problem);
  EXPECT_EQ(folder, expected) << problem;
  struct stat info {};
  // lstat does not follow links, so this looks at the entry itself; the mask below drops the file
  // type and keeps the permission bits.
  ASSERT_EQ(::lstat(expected.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // Existing and private: used again.
  EXPECT_EQ(InstanceLockFolder(Env({{"TMPDIR", base.string()}}), problem), expected);

  // Open to others: refused.
  ::chmod(expected.c_str(), 0755);
  // Cleared so that the text checked below can come only from this call.
  problem.clear();
  // An unfit runtime folder has a fallback, but an unfit private folder has none: the result is an
  // empty path.
  EXPECT_TRUE(InstanceLockFolder(Env({{"TMPDIR", base.string()}}), problem).empty());
  EXPECT_FALSE(problem.empty());

  // A link in its place: refused.
  fs::remove(expected);
  fs::create_directory(base / "elsewhere");
  fs::create_directory_symlink(base / "elsewhere", expected);
  problem.clear();
  EXPECT_TRUE(InstanceLockFolder(Env({{"TMPDIR", base.string()}}), problem).empty());
}

TEST_F(InstanceLock, LockFileOfAnotherUserOrNoFileIsNotUsed) {
  const fs::path file = Folder() / "CTrellisaApp.lock";
  struct Case {
    const char* what;
    std::function<bool()> make;  // false: cannot be made by this user
  };
  const Case cases[] = {
      {"another user's file",
       [&] {
         return std::ofstream(file).good() && ::chown(file.c_str(), kOtherUser, kOtherUser) == 0;
       }},
      {"a FIFO", [&] { return ::mkfifo(file.c_str(), 0600) == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left under the name; in the first round there is nothing to
    // remove, which is no error.
    fs::remove(file);
    if (!c.make()) {
      ASSERT_NE(::geteuid(), 0u);
      continue;
    }
    SingleInstanceLock lock;
    EXPECT_EQ(lock.Acquire(Folder()), SingleInstanceLock::Outcome::Unavailable);
    EXPECT_FALSE(lock.Held());
    // The FIFO belongs to this user, yet it gets the same message: the check covers the file type
    // as well as the owner.
    EXPECT_NE(lock.Problem().find("not a file of this user"), std::string::npos) << lock.Problem();
  }
}

// A runtime folder that others may write holds a lock file that another user
// made and holds: the program takes its lock in its private folder instead
// and runs.
TEST_F(InstanceLock, ForeignLockInASharedRuntimeFolderDoesNotStopTheProgram) {
  if (::geteuid() != 0) GTEST_SKIP() << "making another user's lock file needs root";
  const fs::path shared = Folder() / "shared";
  ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const fs::path foreign = shared / "CTrellisaApp.lock";
  // The test process keeps this descriptor open while the program runs. The flock belongs to the
  // open file, so giving the file to another user first does not get in its way.
  const int held = ::open(foreign.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::fchown(held, kOtherUser, kOtherUser), 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const fs::path tmp = Folder() / "tmp";
  fs::create_directory(tmp);

  QProcess program;
  // Start() would set the default runtime folder, so the program is started by hand here, with the
  // shared folder and a TMPDIR of its own for the fallback.
  QProcessEnvironment env = ProgramEnvironment();
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(shared.string()));
  env.insert("TMPDIR", QString::fromStdString(tmp.string()));
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(VELMORA_PROGRAM), {"--virtual-camera=" + dir_.path() + "/vc.state"});
  ASSERT_TRUE(program.waitForStarted());
  bool locked = false;
  for (int i = 0; i < 600 && !locked && !program.waitForFinished(0); ++i) {
    // The search goes by the program's pid, so the lock the test itself holds on the foreign file
    // does not count.
    locked = HoldsFileLock(program.processId());
    if (!locked) QThread::msleep(50);
  }
  EXPECT_TRUE(locked) << "the program ended: " << program.readAllStandardError().toStdString();
  EXPECT_EQ(program.state(), QProcess::Running);
  // Shows where the lock went: into the private folder below TMPDIR.
  EXPECT_TRUE(fs::exists(tmp / ("velmora-" + std::to_string(::getuid())) / "CTrellisaApp.lock"));
  ::close(held);

  program.terminate();
  if (!program.waitForFinished(30000)) program.kill();
  program.waitForFinished();
}

TEST_F(InstanceLock, LockFileThatIsALinkIsNotFollowed) {
  const fs::path target = Folder() / "target";
  // The link dangles on purpose: an open that followed it with permission to create would make
  // `target`, so its absence afterwards shows that the link was not followed.
  fs::create_symlink(target, Folder() / "CTrellisaApp.lock");
  SingleInstanceLock lock;
  EXPECT_EQ(lock.Acquire(Folder()), SingleInstanceLock::Outcome::Unavailable);
  EXPECT_FALSE(fs::exists(target));
}

}  // namespace
}  // namespace velmora
