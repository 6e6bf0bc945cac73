// velmora-bench [--runs N] [--idle-seconds S]: measures the program against
// the floor, a bare Qt Widgets window built in the same tree, side by side in
// one run, on Qt's offscreen platform with the virtual camera:
//
//   start-up  time from process start until the settings window is shown
//             with the camera's settings read (the program's
//             --exit-when-ready), median of N runs of each, taken in turns;
//   memory    peak resident set size of those runs (median);
//   idle      CPU time used over S seconds (default 60) while the window
//             sits idle with the camera monitor running, as a share of one
//             core.
//
// Each figure is printed with its ratio to the floor and the target.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Sample {
  double seconds = 0;
  long peakKb = 0;
  int status = -1;
};

std::vector<std::string> baseEnvironment;

void PrepareEnvironment(const fs::path& home) {
  fs::create_directories(home / "config" / "Quorvan Corporation" / "Trellisa");
  fs::create_directories(home / "state");
  fs::create_directories(home / "runtime");
  fs::permissions(home / "runtime", fs::perms::owner_all);
  // The welcome step off, so that one camera opens the window directly.
  std::ofstream(home / "config" / "Quorvan Corporation" / "Trellisa" / "Config.ini")
      << "[Config]\nIsNeedShowWelcomDialog=0\n";
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    for (const char* drop : {"QT_QPA_PLATFORM=", "XDG_CONFIG_HOME=", "XDG_STATE_HOME=",
                             "XDG_RUNTIME_DIR=", "QT_LOGGING_RULES="}) {
      if (entry.rfind(drop, 0) == 0) goto skip;
    }
    baseEnvironment.push_back(entry);
  skip:;
  }
  baseEnvironment.push_back("QT_QPA_PLATFORM=offscreen");
  baseEnvironment.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
  baseEnvironment.push_back("XDG_STATE_HOME=" + (home / "state").string());
  baseEnvironment.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
}

pid_t Spawn(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : baseEnvironment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, 0);
    dup2(null, 1);
  }
  execve(argv[0], argv.data(), envp.data());
  _exit(127);
}

Sample RunToEnd(const std::vector<std::string>& args) {
  Sample sample;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = Spawn(args);
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return sample;
  sample.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  sample.peakKb = usage.ru_maxrss;
  sample.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return sample;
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

template <class T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void PrintRow(const char* what, double program, double floor, const char* unit, double target,
              const char* targetText) {
  const double ratio = floor > 0 ? program / floor : 0;
  std::printf("%-22s %12.3f %12.3f  %-5s ratio %.3f  (target <= %s) %s\n", what, program, floor,
              unit, ratio, targetText, ratio <= target ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 15;  // a start takes a tenth of a second; the median of many is steadier
  int idleSeconds = 60;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--idle-seconds" && i + 1 < argc) {
      idleSeconds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: velmora-bench [--runs N] [--idle-seconds S]\n"
                   "Start-up time, peak memory and idle CPU of velmora against a bare Qt\n"
                   "window, on the offscreen platform with the virtual camera.\n");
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
  PrepareEnvironment(home);
  const std::string camera = "--virtual-camera=" + (home / "camera.state").string();
  const std::vector<std::string> program = {VELMORA_PROGRAM, camera, "--exit-when-ready"};
  const std::vector<std::string> floor = {VELMORA_FLOOR_PROGRAM, "--exit-when-ready"};
  const std::vector<std::string> textFloor = {VELMORA_FLOOR_PROGRAM, "--exit-when-ready", "--text"};

  // One warm-up run of each (file cache, the camera's state file).
  if (RunToEnd(program).status != 0 || RunToEnd(floor).status != 0) {
    std::fprintf(stderr, "velmora-bench: a warm-up run failed\n");
    fs::remove_all(home);
    return 1;
  }
  std::vector<double> programTimes, floorTimes, textTimes;
  std::vector<long> programPeaks, floorPeaks, textPeaks;
  for (int i = 0; i < runs; ++i) {
    // In turns, so that drifts of the machine hit both alike.
    const Sample p = RunToEnd(program);
    const Sample f = RunToEnd(floor);
    const Sample t = RunToEnd(textFloor);
    if (p.status != 0 || f.status != 0 || t.status != 0) {
      std::fprintf(stderr, "velmora-bench: run %d failed (%d, %d)\n", i + 1, p.status, f.status);
      fs::remove_all(home);
      return 1;
    }
    programTimes.push_back(p.seconds);
    floorTimes.push_back(f.seconds);
    programPeaks.push_back(p.peakKb);
    floorPeaks.push_back(f.peakKb);
    textTimes.push_back(t.seconds);
    textPeaks.push_back(t.peakKb);
  }

  std::printf("velmora-bench: %d runs each, offscreen platform, virtual camera\n\n", runs);
  std::printf("%-22s %12s %12s\n", "", "velmora", "floor");
  PrintRow("start-up (median)", Median(programTimes), Median(floorTimes), "s", 1.15, "1.15");
  PrintRow("peak memory (median)", Median(programPeaks) / 1024.0, Median(floorPeaks) / 1024.0,
           "MiB", 1.25, "1.25");
  std::printf(
      "for reference, the floor with one line of text: start-up %.3f s, peak memory %.3f MiB\n"
      "(ratios to it: %.3f and %.3f)\n\n",
      Median(textTimes), Median(textPeaks) / 1024.0, Median(programTimes) / Median(textTimes),
      static_cast<double>(Median(programPeaks)) / static_cast<double>(Median(textPeaks)));
  std::fflush(stdout);

  // Idle: both windows open side by side, measured over the same seconds.
  const pid_t idleProgram = Spawn({VELMORA_PROGRAM, camera});
  const pid_t idleFloor = Spawn({VELMORA_FLOOR_PROGRAM});
  std::this_thread::sleep_for(std::chrono::seconds(3));  // past start-up
  const double programBefore = CpuSeconds(idleProgram);
  const double floorBefore = CpuSeconds(idleFloor);
  std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
  const double programUsed = CpuSeconds(idleProgram) - programBefore;
  const double floorUsed = CpuSeconds(idleFloor) - floorBefore;
  for (pid_t pid : {idleProgram, idleFloor}) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  fs::remove_all(home);
  if (programBefore < 0 || floorBefore < 0) {
    std::fprintf(stderr, "velmora-bench: an idle window ended early\n");
    return 1;
  }
  const double programShare = 100.0 * programUsed / idleSeconds;
  const double floorShare = 100.0 * floorUsed / idleSeconds;
  std::printf("%-22s %11.3f%% %11.3f%%  of one core over %d s  (target <= 0.1%%) %s\n", "idle CPU",
              programShare, floorShare, idleSeconds, programShare <= 0.1 ? "met" : "NOT MET");
  return 0;
}
