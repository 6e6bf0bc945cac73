// Where the programs load their own shared libraries and modules from:
// "<directory of the running program>/../lib/<name>", found through
// /proc/self/exe. The build tree (build/bin, build/lib) and an installation
// (<prefix>/bin, <prefix>/lib) have the same layout. Never the current
// directory or the search path.
#pragma once

#include <string>

namespace velmora {

// The absolute path of `name` in the program's library folder; empty when
// the program's own path cannot be read.
std::string LibraryBesideProgram(const std::string& name);

}  // namespace velmora
