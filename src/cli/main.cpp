/*
 * Makes the core-dump call before any argument is copied, then runs the tool without the program
 * name.
 */
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "platform/linux/core_dumps.h"

int main(int argc, char** argv) {
  velmora::ForbidCoreDumpsUnlessAllowed();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return velmora::cli::RunCli(args, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
