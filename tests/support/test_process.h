// Helper processes of the tests (the local HTTPS service, the CONNECT proxy,
// the sign-in server): started with a pipe on their standard input, which they watch, and
// their first output line "PORT n" read back. Closing the pipe tells them to
// stop; whatever is still running at the end is ended by its process id.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace velmora::web::testing {

class TestProcess {
 public:
  TestProcess() = default;
  TestProcess(const TestProcess&) = delete;
  TestProcess& operator=(const TestProcess&) = delete;
  ~TestProcess() { Stop(); }

  // Runs argv; true once the process printed its port (within `waitSeconds`).
  bool Start(const std::vector<std::string>& argv, int waitSeconds = 60);
  void Stop();
  int Port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int stdinFd_ = -1;
  int stdoutFd_ = -1;
  int port_ = 0;
};

// Runs a command to its end; true when it exited with 0.
bool RunCommand(const std::vector<std::string>& argv);

// A fresh private folder under the temporary folder.
std::string MakeTempFolder();

std::string ReadWholeFile(const std::string& path);

}  // namespace velmora::web::testing
