// Where the programs load their own shared libraries and modules from: the
// private library folder, "<directory of the running program>/<relative
// folder>/<name>", found through /proc/self/exe. The relative folder is fixed
// at configure time (VELMORA_PRIVATE_LIBDIR relative to the programs' bin
// folder, "../lib/velmora" by default, "../lib/x86_64-linux-gnu/velmora" in
// the Debian package), and the build tree places the libraries at the same
// place relative to build/bin, so both load alike. Never the current
// directory or the search path.
#pragma once

#include <string>

namespace velmora {

// The private library folder relative to the programs' folder, for example
// "../lib/velmora".
const char* PrivateLibraryFolder();

// The absolute path of `name` in the program's library folder; empty when
// the program's own path cannot be read.
std::string LibraryBesideProgram(const std::string& name);

}  // namespace velmora
