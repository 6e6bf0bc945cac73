// Both programs hold secrets in memory and are not dumpable, unless the user
// asks for core dumps. The files under /proc/<pid> of a process that is not
// dumpable belong to root; those of a dumpable one to its own user. When the
// tests run as root, the programs run as another user so that the two
// differ.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;
constexpr auto kPatience = std::chrono::seconds(60);  // only catches a hang

// The user the programs run as.
uid_t ProgramUser() { return ::geteuid() == 0 ? kOtherUser : ::geteuid(); }

// Whether process `pid` holds a flock() lock, from the kernel's lock table.
bool HoldsFileLock(pid_t pid) {
  std::ifstream locks("/proc/locks");
  std::string line;
  const std::string owner = " " + std::to_string(pid) + " ";
  while (std::getline(locks, line)) {
    if (line.find("FLOCK") != std::string::npos && line.find(owner) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// The owner of /proc/<pid>/status, or nothing when the process is gone.
std::optional<uid_t> ProcOwner(pid_t pid) {
  struct stat info {};
  if (::stat(("/proc/" + std::to_string(pid) + "/status").c_str(), &info) != 0) return std::nullopt;
  return info.st_uid;
}

class CoreDumps : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmora-dumps-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    base_ = pattern;
    ASSERT_EQ(::chmod(base_.c_str(), 0711), 0);
    home_ = base_ / "home";
    ASSERT_TRUE(MakeFolderOfTheProgramUser(home_));
    ASSERT_TRUE(MakeFolderOfTheProgramUser(home_ / "runtime"));
  }
  void TearDown() override {
    Stop();
    std::error_code error;
    fs::remove_all(base_, error);
  }

  static bool MakeFolderOfTheProgramUser(const fs::path& folder) {
    return ::mkdir(folder.c_str(), 0700) == 0 &&
           ::chown(folder.c_str(), ProgramUser(), ProgramUser()) == 0;
  }

  // Starts `args` as the program user with the variable set as given.
  void Start(const std::vector<std::string>& args, const char* allowCoreDumps) {
    std::vector<std::string> envStore = {
        "HOME=" + home_.string(),
        "XDG_CONFIG_HOME=" + (home_ / "config").string(),
        "XDG_STATE_HOME=" + (home_ / "state").string(),
        "XDG_CACHE_HOME=" + (home_ / "cache").string(),
        "XDG_RUNTIME_DIR=" + (home_ / "runtime").string(),
        "TMPDIR=" + home_.string(),
        "QT_QPA_PLATFORM=offscreen",
    };
    if (allowCoreDumps != nullptr) {
      envStore.push_back(std::string("VELMORA_ALLOW_CORE_DUMPS=") + allowCoreDumps);
    }
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      bool replaced = entry.rfind("VELMORA_ALLOW_CORE_DUMPS=", 0) == 0;
      for (std::size_t i = 0; i < envStore.size() && !replaced; ++i) {
        replaced = entry.compare(0, envStore[i].find('=') + 1, envStore[i], 0,
                                 envStore[i].find('=') + 1) == 0;
      }
      if (!replaced) envStore.push_back(entry);
    }
    std::vector<std::string> argStore = args;
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    const uid_t user = ProgramUser();
    const bool switchUser = user != ::geteuid();

    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
      }
      if (switchUser &&
          (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)) {
        ::_exit(126);
      }
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
  }

  // Waits until `ready` holds or the program ended; false when it ended.
  template <class Ready>
  bool WaitUntil(Ready ready) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      if (ready()) return true;
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        ADD_FAILURE() << "the program ended with status " << status;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the program did not get ready";
    return false;
  }

  // Status of the program once it ended.
  int Wait() {
    int status = 0;
    if (pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_) pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    Wait();
  }

  fs::path base_;
  fs::path home_;
  pid_t pid_ = -1;
};

struct DumpCase {
  const char* what;
  const char* allowCoreDumps;  // the variable's value; nullptr: not set
  bool dumpable;
};

const DumpCase kDumpCases[] = {
    {"by default", nullptr, false},
    {"with VELMORA_ALLOW_CORE_DUMPS=1", "1", true},
    {"with VELMORA_ALLOW_CORE_DUMPS=0", "0", false},
    {"with VELMORA_ALLOW_CORE_DUMPS empty", "", false},
};

// The window program: looked at once it holds its single-instance lock, long
// after the start of main.
TEST_F(CoreDumps, WindowProgramIsNotDumpableUnlessAsked) {
  for (const DumpCase& c : kDumpCases) {
    SCOPED_TRACE(c.what);
    Start({VELMORA_PROGRAM, "--virtual-camera=" + (home_ / "vc.state").string()}, c.allowCoreDumps);
    if (!WaitUntil([&] { return HoldsFileLock(pid_); })) continue;
    EXPECT_EQ(ProcOwner(pid_), c.dumpable ? ProgramUser() : 0u);
    Stop();
  }
}

// The command-line tool: looked at while it waits to read its settings file,
// a FIFO, which the test then fills so that the write goes through.
TEST_F(CoreDumps, CommandLineToolIsNotDumpableUnlessAsked) {
  const fs::path fifo = home_ / "settings.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::chown(fifo.c_str(), ProgramUser(), ProgramUser()), 0);
  for (const DumpCase& c : kDumpCases) {
    SCOPED_TRACE(c.what);
    Start(
        {VELMORA_CLI, "--virtual-camera=" + (home_ / "vc.state").string(), "write", fifo.string()},
        c.allowCoreDumps);
    int writer = -1;
    // Opening the FIFO without waiting succeeds once the tool opened it.
    if (!WaitUntil([&] {
          writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          return writer >= 0;
        })) {
      continue;
    }
    EXPECT_EQ(ProcOwner(pid_), c.dumpable ? ProgramUser() : 0u);
    const char settings[] = R"({"wifi": {"ssid": "Dumps"}})";
    EXPECT_EQ(::write(writer, settings, sizeof settings - 1),
              static_cast<ssize_t>(sizeof settings - 1));
    ::close(writer);
    EXPECT_EQ(Wait(), 0) << "the tool still works";
  }
}

}  // namespace
