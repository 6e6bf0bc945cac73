// velmora: prepares a live-streaming camera connected by USB.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/velmora_app.h"
#include "platform/linux/core_dumps.h"
#include "ui/jobs.h"

int main(int argc, char** argv) {
  velmora::ForbidCoreDumpsUnlessAllowed();
  const std::string program = argc > 0 && argv[0] != nullptr ? argv[0] : "velmora";
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const velmora::AppOptions options = velmora::ParseCommandLine(args);
  switch (options.action) {
    case velmora::AppOptions::Action::Help:
      std::fputs(velmora::UsageText(program).c_str(), stdout);
      return 0;
    case velmora::AppOptions::Action::Version:
      std::fputs(velmora::VersionLine().c_str(), stdout);
      return 0;
    case velmora::AppOptions::Action::Error:
      std::fprintf(stderr, "%s: %s\nTry \"%s --help\" for the list of options.\n", program.c_str(),
                   options.error.c_str(), program.c_str());
      return 2;
    case velmora::AppOptions::Action::Run:
      break;
  }
  int status = 0;
  {
    velmora::VelmoraApp app(options);
    status = app.Run(program.c_str());
  }
  // Jobs abandoned on the way out were told to stop; they end before the
  // process does.
  velmora::JoinAbandonedJobs(true);
  return status;
}
