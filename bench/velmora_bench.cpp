// velmora-bench [--runs N] [--idle-seconds S] [--sign-in-runs M] [--no-callgrind]:
// measures the program against references, side by side in one run, and
// prints each figure with its ratio and target:
//
//   window   velmora against the replica of its Wi-Fi page
//            (velmora-bench-replica), with the virtual camera, on an X server
//            (DISPLAY, or an Xvfb started here when none is set) and on Qt's
//            offscreen platform:
//              start-up      process start until the settings window is shown
//                            with the camera's settings read (--exit-when-ready),
//                            median of N runs of each, taken in turns;
//              peak memory   peak resident set size of those runs (median);
//              instructions  counted by callgrind, which is stable on a shared
//                            machine where wall time is not;
//            then, on the X server, the libraries a started window has
//            mapped (no OpenGL, Mesa or browser library is expected before a
//            sign-in) and the CPU both use while idle over S seconds;
//   sign-in  the program's sign-in dialog (velmora-bench-signin) against a
//            plain Qt WebEngine program (velmora-bench-signin-floor) loading
//            the same page, on the X server, M runs in turns, each on a new
//            profile: the time from opening the dialog (for the plain
//            program, from its start, which includes loading the engine as
//            the first sign-in does) to the page loaded, and the program's
//            resident memory before, during and after the dialog;
//   cli      velmora-bench-cli (velmora-cli read and write against a C++
//            program that links only the standard library).
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_files.h"

namespace fs = std::filesystem;
using velmora::bench::ReadText;
using velmora::bench::TakeCallgrindTotal;

namespace {

struct Sample {
  double seconds = 0;
  long peakKb = 0;
  int status = -1;
};

using Environment = std::vector<std::string>;

Environment BaseEnvironment(const fs::path& home) {
  fs::create_directories(home / "config" / "Quorvan Corporation" / "Trellisa");
  fs::create_directories(home / "state");
  fs::create_directories(home / "data");
  fs::create_directories(home / "runtime");
  fs::permissions(home / "runtime", fs::perms::owner_all);
  // The welcome step off, so that one camera opens the window directly.
  std::ofstream(home / "config" / "Quorvan Corporation" / "Trellisa" / "Config.ini")
      << "[Config]\nIsNeedShowWelcomDialog=0\n";
  Environment environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    bool keep = true;
    for (const char* drop : {"QT_QPA_PLATFORM=", "XDG_CONFIG_HOME=", "XDG_STATE_HOME=",
                             "XDG_DATA_HOME=", "XDG_RUNTIME_DIR=", "QT_LOGGING_RULES=", "DISPLAY=",
                             "WAYLAND_DISPLAY=", "QTWEBENGINE_CHROMIUM_FLAGS="}) {
      if (entry.rfind(drop, 0) == 0) keep = false;
    }
    if (keep) environment.push_back(entry);
  }
  environment.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
  environment.push_back("XDG_STATE_HOME=" + (home / "state").string());
  environment.push_back("XDG_DATA_HOME=" + (home / "data").string());
  environment.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
  // The benchmark reads the program's /proc/<pid>/maps, which a program that
  // is not dumpable closes to every other process of the user but root's.
  environment.push_back("VELMORA_ALLOW_CORE_DUMPS=1");
  // The browser refuses its sandbox as root; the benchmark runs it without.
  if (geteuid() == 0) environment.push_back("QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox");
  return environment;
}

// Starts `args` with standard input on /dev/null, standard output into
// `out` (or /dev/null) and standard error on /dev/null.
pid_t Spawn(const std::vector<std::string>& args, const Environment& environment,
            const fs::path& out = {}) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const int null = open("/dev/null", O_RDWR);
  const int output = out.empty() ? null : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (null >= 0) {
    dup2(null, 0);
    dup2(output, 1);
    dup2(null, 2);
  }
  execve(argv[0], argv.data(), envp.data());
  _exit(127);
}

Sample RunToEnd(const std::vector<std::string>& args, const Environment& environment,
                const fs::path& out = {}) {
  Sample sample;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = Spawn(args, environment, out);
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return sample;
  sample.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  sample.peakKb = usage.ru_maxrss;
  sample.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return sample;
}

// Instructions `args` executes, from callgrind's summary; -1 when it
// cannot be counted.
long long Instructions(const std::vector<std::string>& args, const Environment& environment,
                       const fs::path& home) {
  const fs::path out = home / "callgrind.out";
  std::vector<std::string> run = {VELMORA_VALGRIND, "--tool=callgrind", "-q",
                                  "--callgrind-out-file=" + out.string()};
  run.insert(run.end(), args.begin(), args.end());
  if (RunToEnd(run, environment).status != 0) return -1;
  return TakeCallgrindTotal(out);
}

// User plus system CPU time of a running process, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  const auto close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  unsigned long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stoul(field);
    if (i == 15) {
      stime = std::stoul(field);
      break;
    }
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The OpenGL driver's and the browser's libraries mapped into a process.
std::set<std::string> HeavyLibraries(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> found;
  std::string line;
  while (std::getline(maps, line)) {
    const auto slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    const std::string name = fs::path(path).filename().string();
    // Every Qt GUI program maps the small OpenGL dispatch libraries (libEGL,
    // libGLX, libOpenGL, libGLdispatch); the driver behind them is Mesa's.
    for (const char* heavy :
         {"_mesa", "libLLVM", "libgallium", "_dri.so", "libglapi", "libQt6WebEngine",
          "libQt6OpenGL", "libQt6Quick", "libvelmora_webengine"}) {
      if (name.find(heavy) != std::string::npos) found.insert(name);
    }
  }
  return found;
}

template <class T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void PrintRow(const std::string& what, double program, double reference, const char* unit,
              double target) {
  const double ratio = reference > 0 ? program / reference : 0;
  std::printf("%-34s %11.3f %11.3f  %-4s ratio %6.3f", what.c_str(), program, reference, unit,
              ratio);
  if (target > 0) std::printf("  (target <= %.2f) %s", target, ratio <= target ? "met" : "NOT MET");
  std::printf("\n");
  std::fflush(stdout);
}

// An X server of our own for the time of the benchmark.
struct XServer {
  pid_t pid = -1;
  std::string display;
  ~XServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

bool StartXvfb(XServer& server) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    const std::string fd = std::to_string(pipeFds[1]);
    execl(VELMORA_XVFB, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
          "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  if (pid < 0) return false;
  server.pid = pid;
  std::string number;
  char c = 0;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  if (number.empty()) return false;
  server.display = ":" + number;
  return true;
}

struct Options {
  int runs = 11;
  int idleSeconds = 30;
  int signInRuns = 3;
  bool callgrind = true;
};

// Start-up, memory and instructions of the program against the replica on
// one platform. False when a run failed.
bool CompareWindows(const std::string& platform, const Environment& environment,
                    const std::string& camera, const Options& options, const fs::path& home) {
  const std::vector<std::string> program = {VELMORA_PROGRAM, camera, "--exit-when-ready"};
  const std::vector<std::string> replica = {VELMORA_REPLICA_PROGRAM, "--exit-when-ready"};
  // One warm-up run of each (file cache, the camera's state file).
  if (RunToEnd(program, environment).status != 0 || RunToEnd(replica, environment).status != 0) {
    std::fprintf(stderr, "velmora-bench: a warm-up run failed on %s\n", platform.c_str());
    return false;
  }
  std::vector<double> programTimes, replicaTimes;
  std::vector<long> programPeaks, replicaPeaks;
  for (int i = 0; i < options.runs; ++i) {
    // In turns, so that drifts of the machine hit both alike.
    const Sample p = RunToEnd(program, environment);
    const Sample r = RunToEnd(replica, environment);
    if (p.status != 0 || r.status != 0) {
      std::fprintf(stderr, "velmora-bench: run %d failed on %s (%d, %d)\n", i + 1, platform.c_str(),
                   p.status, r.status);
      return false;
    }
    programTimes.push_back(p.seconds);
    replicaTimes.push_back(r.seconds);
    programPeaks.push_back(p.peakKb);
    replicaPeaks.push_back(r.peakKb);
  }
  PrintRow("start-up, " + platform, Median(programTimes) * 1000, Median(replicaTimes) * 1000, "ms",
           1.15);
  PrintRow("peak memory, " + platform, Median(programPeaks) / 1024.0, Median(replicaPeaks) / 1024.0,
           "MiB", 1.10);
  if (options.callgrind) {
    const long long p = Instructions(program, environment, home);
    const long long r = Instructions(replica, environment, home);
    if (p < 0 || r < 0)
      std::printf("%-34s could not be counted (is valgrind installed?)\n",
                  ("instructions, " + platform).c_str());
    else
      PrintRow("instructions, " + platform, p / 1e6, r / 1e6, "M", 1.15);
  }
  return true;
}

// The program and the replica idle side by side; also the libraries the
// program has mapped once its window is up.
bool IdleAndLibraries(const Environment& environment, const std::string& camera,
                      const Options& options) {
  const pid_t program = Spawn({VELMORA_PROGRAM, camera}, environment);
  const pid_t replica = Spawn({VELMORA_REPLICA_PROGRAM}, environment);
  std::this_thread::sleep_for(std::chrono::seconds(3));  // past start-up
  const std::set<std::string> heavy = HeavyLibraries(program);
  const double programBefore = CpuSeconds(program);
  const double replicaBefore = CpuSeconds(replica);
  std::this_thread::sleep_for(std::chrono::seconds(options.idleSeconds));
  const double programUsed = CpuSeconds(program) - programBefore;
  const double replicaUsed = CpuSeconds(replica) - replicaBefore;
  for (pid_t pid : {program, replica}) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  if (programBefore < 0 || replicaBefore < 0) {
    std::fprintf(stderr, "velmora-bench: an idle window ended early\n");
    return false;
  }
  std::string names;
  for (const std::string& name : heavy) names += " " + name;
  std::printf("%-34s %s\n", "OpenGL/browser libraries at start",
              heavy.empty() ? "none (expected: none)" : (names + "  NOT MET").c_str());
  const double programShare = 100.0 * programUsed / options.idleSeconds;
  const double replicaShare = 100.0 * replicaUsed / options.idleSeconds;
  std::printf("%-34s %10.3f%% %10.3f%%  of one core over %d s  (target <= 0.1%%) %s\n",
              "idle CPU, X server", programShare, replicaShare, options.idleSeconds,
              programShare <= 0.1 ? "met" : "NOT MET");
  std::fflush(stdout);
  return true;
}

// "name value" lines of a sign-in program's output.
std::map<std::string, double> ReadFigures(const fs::path& file) {
  std::map<std::string, double> figures;
  std::istringstream lines(ReadText(file));
  std::string name;
  double value = 0;
  while (lines >> name >> value) figures[name] = value;
  return figures;
}

bool CompareSignIn(const Environment& environment, const Options& options, const fs::path& home) {
  const std::string page = "file://" + std::string(VELMORA_SIGNIN_PAGE);
  std::map<std::string, std::vector<double>> program, plain;
  for (int i = 0; i < options.signInRuns; ++i) {
    // A fresh profile each time: the first sign-in of a user.
    using Figures = std::map<std::string, std::vector<double>>;
    for (const auto& [binary, into] :
         {std::pair<const char*, Figures*>{VELMORA_SIGNIN_PROGRAM, &program},
          std::pair<const char*, Figures*>{VELMORA_SIGNIN_FLOOR_PROGRAM, &plain}}) {
      const fs::path profile = home / ("profile-" + std::to_string(i));
      fs::remove_all(profile);
      fs::create_directories(profile);
      const fs::path out = home / "sign-in.out";
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      const std::string startNs =
          std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
      std::vector<std::string> args = {binary, page, profile.string()};
      if (into == &plain) args.push_back(startNs);
      if (RunToEnd(args, environment, out).status != 0) {
        std::fprintf(stderr, "velmora-bench: %s failed: %s\n", binary, ReadText(out).c_str());
        return false;
      }
      for (const auto& [name, value] : ReadFigures(out)) (*into)[name].push_back(value);
      fs::remove_all(profile);
    }
  }
  for (const char* name : {"open_ms", "before_kb", "during_kb", "after_kb"}) {
    if (program[name].empty() || plain[name].empty()) {
      std::fprintf(stderr, "velmora-bench: the sign-in programs gave no %s\n", name);
      return false;
    }
  }
  PrintRow("sign-in first open", Median(program["open_ms"]), Median(plain["open_ms"]), "ms", 1.3);
  const double before = Median(program["before_kb"]) / 1024.0;
  const double during = Median(program["during_kb"]) / 1024.0;
  const double after = Median(program["after_kb"]) / 1024.0;
  std::printf("%-34s %11.1f %11.1f %11.1f  MiB (plain dialog: %.1f %.1f %.1f)\n",
              "sign-in memory before/during/after", before, during, after,
              Median(plain["before_kb"]) / 1024.0, Median(plain["during_kb"]) / 1024.0,
              Median(plain["after_kb"]) / 1024.0);
  PrintRow("memory after / before sign-in", after, before, "MiB", 1.2);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      options.runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--idle-seconds" && i + 1 < argc) {
      options.idleSeconds = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--sign-in-runs" && i + 1 < argc) {
      options.signInRuns = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--no-callgrind") {
      options.callgrind = false;
    } else {
      std::fprintf(stderr,
                   "usage: velmora-bench [--runs N] [--idle-seconds S] [--sign-in-runs M] "
                   "[--no-callgrind]\n"
                   "Start-up, peak memory, instructions and idle CPU of velmora against a\n"
                   "replica of its window (X server and offscreen), the sign-in dialog against\n"
                   "a plain Qt WebEngine dialog, and velmora-cli against a bare program.\n");
      return arg == "--help" || arg == "-h" ? 0 : 2;
    }
  }

  char pattern[] = "/tmp/velmora-bench-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) {
    std::perror("velmora-bench: temporary folder");
    return 1;
  }
  const fs::path home = made;
  const Environment base = BaseEnvironment(home);
  const std::string camera = "--virtual-camera=" + (home / "camera.state").string();

  XServer server;
  std::string display;
  if (const char* given = std::getenv("DISPLAY"); given != nullptr && *given != '\0') {
    display = given;
  } else if (StartXvfb(server)) {
    display = server.display;
  } else {
    std::fprintf(stderr, "velmora-bench: no DISPLAY and Xvfb (%s) did not start\n", VELMORA_XVFB);
    fs::remove_all(home);
    return 1;
  }
  Environment x11 = base;
  x11.push_back("QT_QPA_PLATFORM=xcb");
  x11.push_back("DISPLAY=" + display);
  Environment offscreen = base;
  offscreen.push_back("QT_QPA_PLATFORM=offscreen");

  std::printf("velmora-bench: %d runs each; X server %s%s; virtual camera\n\n", options.runs,
              display.c_str(), server.pid > 0 ? " (Xvfb started here)" : "");
  std::printf("%-34s %11s %11s\n", "", "velmora", "replica");
  std::fflush(stdout);
  bool ok = CompareWindows("X server", x11, camera, options, home) &&
            CompareWindows("offscreen", offscreen, camera, options, home) &&
            IdleAndLibraries(x11, camera, options);
  if (ok) {
    std::printf("\n%-34s %11s %11s\n", "", "velmora", "plain");
    ok = CompareSignIn(x11, options, home);
  }
  if (ok) {
    std::printf("\n");
    std::fflush(stdout);
    const Sample cli = RunToEnd({VELMORA_CLI_BENCH, "--runs", std::to_string(options.runs * 2)},
                                base, home / "cli.out");
    std::fputs(ReadText(home / "cli.out").c_str(), stdout);
    ok = cli.status == 0;
  }
  fs::remove_all(home);
  return ok ? 0 : 1;
}
