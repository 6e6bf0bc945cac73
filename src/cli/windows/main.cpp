// velmora-cli.exe: main() of the Windows build. The program's manifest makes
// UTF-8 its code page, so the command line and file names arrive as UTF-8
// as on Linux; the console is switched to UTF-8 for what the tool prints.
// Standard output and error are binary, so that the tool writes the same
// bytes as on Linux (lines end in LF, which consoles and JSON readers take).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"

int main(int argc, char** argv) {
  SetConsoleOutputCP(CP_UTF8);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return velmora::cli::RunCli(args, std::cout, std::cerr, _isatty(_fileno(stderr)) != 0);
}
