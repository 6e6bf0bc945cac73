/*
 * Builds paths to the program's libraries by replacing the executable's file name with the
 * configured folder, so /opt/v/bin/app and ../lib/velmora give /opt/v/bin/../lib/velmora/name.
 */
#include "platform/linux/program_folder/library_path.h"

#include <unistd.h>

#include <array>
#include <climits>

namespace velmora {

const char* PrivateLibraryFolder() { return VELMORA_PRIVATE_LIBRARY_FOLDER; }

std::string LibraryBesideProgram(const std::string& name) {
  std::array<char, PATH_MAX> exe{};
  const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size() - 1);
  if (n <= 0) return {};
  // readlink writes no terminator, so n sets the length.
  std::string path(exe.data(), static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash) + "/" + VELMORA_PRIVATE_LIBRARY_FOLDER + "/" + name;
}

}  // namespace velmora
