// velmora-bench-cli [--runs N] [--no-callgrind] [--state-dir DIR]: measures `velmora-cli read`
// and `velmora-cli write` on the virtual camera against the floor, a C++
// program that links only the standard library (velmora-bench-cli-floor),
// in one run:
//
//   time          wall time from process start to its end, median of N runs
//                 of each, taken in turns;
//   memory        peak resident set size of those runs (median);
//   instructions  instructions executed, counted by callgrind (stable on a
//                 shared machine where wall time is not); skipped when
//                 valgrind is not installed.
//
// Then the check after every write and the provisioning of many cameras:
//
//   read-back     a transfer of the three records (in this process, on the
//                 virtual camera) with and without reading each one back,
//                 median of N of each in turns, and the ratio;
//   apply         `velmora-cli apply --all` on eight virtual cameras against
//                 the same on one camera: the cameras are written side by
//                 side, so eight should take at most twice as long as one.
//
// The virtual camera keeps its state in a temporary folder under /tmp and
// flushes it to the disk at every change, as a camera would keep it; on a
// busy disk those flushes dominate `write`. --state-dir puts the state
// elsewhere (/dev/shm: a tmpfs, where a flush costs nothing) to see the
// program's own share.
//
// Each figure is printed with its ratio to the floor; the times with their
// targets too.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_files.h"
#include "camera/camera_connection.h"
#include "sim/virtual_camera_port.h"

namespace fs = std::filesystem;
using velmora::bench::ReadText;
using velmora::bench::TakeCallgrindTotal;

namespace {

struct Sample {
  double seconds = 0;
  long peakKb = 0;
  int status = -1;
};

std::vector<std::string> environment;

void PrepareEnvironment(const fs::path& home) {
  fs::create_directories(home / "state");
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("XDG_STATE_HOME=", 0) == 0 || entry.rfind("LD_", 0) == 0) continue;
    environment.push_back(entry);
  }
  environment.push_back("XDG_STATE_HOME=" + (home / "state").string());
}

// Runs `args` to its end with standard input and output on /dev/null and
// standard error into `errorFile`.
Sample RunToEnd(const std::vector<std::string>& args, const fs::path& errorFile) {
  Sample sample;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const int null = open("/dev/null", O_RDWR);
    const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
    }
    if (err >= 0) dup2(err, 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return sample;
  sample.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  sample.peakKb = usage.ru_maxrss;
  sample.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return sample;
}

template <class T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Instructions `args` executes, from callgrind's summary; -1 when it
// cannot be counted.
long long Instructions(const std::vector<std::string>& args, const fs::path& home) {
  const fs::path out = home / "callgrind.out";
  std::vector<std::string> run = {VELMORA_VALGRIND, "--tool=callgrind", "-q",
                                  "--callgrind-out-file=" + out.string()};
  run.insert(run.end(), args.begin(), args.end());
  const Sample s = RunToEnd(run, home / "callgrind.err");
  if (s.status != 0) return -1;
  return TakeCallgrindTotal(out);
}

// Seconds of one transfer of the three records to the virtual camera at
// `state`, with or without the read-back; the records are read first.
double TransferSeconds(const fs::path& state, bool readBack) {
  velmora::VirtualCameraPort port;
  velmora::CameraConnection connection(port);
  connection.SetDrive("virtual:" + state.string());
  if (!connection.ReadAll().AllRead()) return -1;
  connection.SetReadBack(readBack);
  connection.Settings().title = readBack ? u"with" : u"without";
  const auto start = std::chrono::steady_clock::now();
  const bool done = connection.TransferAll().Completed();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return done ? seconds : -1;
}

void PrintRow(const std::string& what, double program, double floor, const char* unit,
              double target) {
  const double ratio = floor > 0 ? program / floor : 0;
  std::printf("%-30s %12.3f %12.3f  %-4s ratio %6.2f", what.c_str(), program, floor, unit, ratio);
  if (target > 0) {
    std::printf("  (target <= %.0f) %s", target, ratio <= target ? "met" : "NOT MET");
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 31;  // a run takes a few milliseconds; the median of many is steadier
  bool callgrind = true;
  std::string stateDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--state-dir" && i + 1 < argc) {
      stateDir = argv[++i];
    } else if (arg == "--no-callgrind") {
      callgrind = false;
    } else {
      std::fprintf(stderr,
                   "usage: velmora-bench-cli [--runs N] [--no-callgrind] [--state-dir DIR]\n"
                   "Time, peak memory and instructions of velmora-cli read and write on the\n"
                   "virtual camera against a C++ program that links only the standard library.\n");
      return arg == "--help" || arg == "-h" ? 0 : 2;
    }
  }

  char pattern[] = "/tmp/velmora-bench-cli-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) {
    std::perror("velmora-bench-cli: temporary folder");
    return 1;
  }
  const fs::path home = made;
  PrepareEnvironment(home);
  const fs::path settings = home / "settings.json";
  std::ofstream(settings) << R"({"wifi": {"ssid": "Harbour-Studio", "security": "WPA"}})" << '\n';
  fs::path state = home / "camera.state";
  if (!stateDir.empty()) {
    state = fs::path(stateDir) / (home.filename().string() + ".state");
  }
  const std::string camera = "--virtual-camera=" + state.string();
  const auto cleanUp = [&] {
    fs::remove_all(home);
    if (!stateDir.empty()) {
      fs::remove(state);
      fs::remove(state.string() + ".lock");
    }
  };
  const fs::path errors = home / "stderr";

  struct Subject {
    const char* name;
    std::vector<std::string> args;
    double target;  // ratio to the floor
    std::vector<double> times;
    std::vector<long> peaks;
  };
  const std::vector<std::string> floor = {VELMORA_CLI_FLOOR};
  std::vector<Subject> subjects = {
      {"velmora-cli read", {VELMORA_CLI, camera, "read"}, 2, {}, {}},
      {"velmora-cli write", {VELMORA_CLI, camera, "write", settings.string()}, 3, {}, {}},
  };
  std::vector<double> floorTimes;
  std::vector<long> floorPeaks;

  // One warm-up run of each (file cache, the camera's state file).
  bool ok = RunToEnd(floor, errors).status == 0;
  for (const Subject& s : subjects) ok = ok && RunToEnd(s.args, errors).status == 0;
  if (!ok) {
    std::fprintf(stderr, "velmora-bench-cli: a warm-up run failed: %s\n", ReadText(errors).c_str());
    cleanUp();
    return 1;
  }
  for (int i = 0; i < runs && ok; ++i) {
    // In turns, so that drifts of the machine hit all alike.
    const Sample f = RunToEnd(floor, errors);
    floorTimes.push_back(f.seconds);
    floorPeaks.push_back(f.peakKb);
    ok = f.status == 0;
    for (Subject& s : subjects) {
      const Sample p = RunToEnd(s.args, errors);
      s.times.push_back(p.seconds);
      s.peaks.push_back(p.peakKb);
      ok = ok && p.status == 0;
    }
  }
  if (!ok) {
    std::fprintf(stderr, "velmora-bench-cli: a run failed: %s\n", ReadText(errors).c_str());
    cleanUp();
    return 1;
  }

  std::printf(
      "velmora-bench-cli: %d runs each, virtual camera (state in %s); floor: a C++\n"
      "program that links only the standard library\n\n",
      runs, state.parent_path().c_str());
  std::printf("%-30s %12s %12s\n", "", "velmora-cli", "floor");
  for (const Subject& s : subjects) {
    PrintRow(std::string(s.name) + ", time", Median(s.times) * 1000, Median(floorTimes) * 1000,
             "ms", s.target);
  }
  for (const Subject& s : subjects) {
    PrintRow(std::string(s.name) + ", peak memory", Median(s.peaks) / 1024.0,
             Median(floorPeaks) / 1024.0, "MiB", 0);
  }

  // The read-back's share of a transfer.
  std::vector<double> with;
  std::vector<double> without;
  for (int i = 0; i < runs && ok; ++i) {
    with.push_back(TransferSeconds(state, true));
    without.push_back(TransferSeconds(state, false));
    ok = with.back() >= 0 && without.back() >= 0;
  }
  // Eight cameras provisioned side by side against one.
  std::vector<std::string> one = {VELMORA_CLI, camera};
  std::vector<std::string> eight = {VELMORA_CLI};
  std::vector<fs::path> cameras;
  for (int i = 0; i < 8; ++i) {
    cameras.push_back(state.parent_path() /
                      (state.stem().string() + "-" + std::to_string(i + 1) + ".state"));
    eight.push_back("--virtual-camera=" + cameras.back().string());
  }
  for (auto* args : {&one, &eight}) {
    for (const char* arg : {"apply", "", "--all"}) args->push_back(arg);
    (*args)[args->size() - 2] = settings.string();
  }
  ok = ok && RunToEnd(one, errors).status == 0 && RunToEnd(eight, errors).status == 0;
  std::vector<double> oneTimes;
  std::vector<double> eightTimes;
  for (int i = 0; i < runs && ok; ++i) {
    const Sample a = RunToEnd(one, errors);
    const Sample b = RunToEnd(eight, errors);
    oneTimes.push_back(a.seconds);
    eightTimes.push_back(b.seconds);
    ok = a.status == 0 && b.status == 0;
  }
  for (const fs::path& c : cameras) {
    if (!stateDir.empty()) {
      fs::remove(c);
      fs::remove(c.string() + ".lock");
    }
  }
  if (!ok) {
    std::fprintf(stderr, "velmora-bench-cli: a read-back or apply run failed: %s\n",
                 ReadText(errors).c_str());
    cleanUp();
    return 1;
  }
  std::printf("\n%-30s %12s %12s\n", "", "with", "without");
  PrintRow("transfer, read-back", Median(with) * 1000, Median(without) * 1000, "ms", 0);
  std::printf("%-30s %12s %12s\n", "", "8 cameras", "1 camera");
  PrintRow("velmora-cli apply --all", Median(eightTimes) * 1000, Median(oneTimes) * 1000, "ms", 2);
  std::printf("\n");

  if (callgrind && fs::exists(VELMORA_VALGRIND)) {
    const long long floorCount = Instructions(floor, home);
    for (const Subject& s : subjects) {
      const long long count = Instructions(s.args, home);
      if (count < 0 || floorCount <= 0) {
        std::printf("%-30s could not be counted: %s\n",
                    (std::string(s.name) + ", instructions").c_str(),
                    ReadText(home / "callgrind.err").c_str());
        continue;
      }
      PrintRow(std::string(s.name) + ", instructions", static_cast<double>(count) / 1e6,
               static_cast<double>(floorCount) / 1e6, "M", 0);
    }
  } else {
    std::printf("instructions: not counted (%s)\n",
                callgrind ? "valgrind is not installed" : "--no-callgrind");
  }
  cleanUp();
  return 0;
}
