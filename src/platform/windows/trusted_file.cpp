// Reading a file that decides what the program trusts, on Windows
// (web/trusted_file.h). Whether anyone but the user may change a file or
// its folders is a question of their access-control lists, which the
// program does not check yet; until it does, such a file is never trusted
// (the program says so and does not start with it).
#include "web/trusted_file.h"

namespace velmora::web {

std::optional<std::string> ReadTrustedFile(const std::string& path, const char* what,
                                           std::string& error) {
  error = std::string("the ") + what + " " + path +
          " cannot be checked on Windows yet (who else may change it); it is not used";
  return std::nullopt;
}

}  // namespace velmora::web
