// Reading a file that decides what the program trusts (the services file
// and the CA file it names): anyone who could change it could send the
// sign-ins to a server of their own.
#pragma once

#include <optional>
#include <string>

namespace velmora::web {

// The file's content, or nothing with `error` saying why (`what` names the
// file in it, as "services file"). It must be a regular file of at most
// kMaxTrustedFileSize bytes, owned by the user (or by the system's
// administrator), that no one else may write, in folders no one else may
// write.
std::optional<std::string> ReadTrustedFile(const std::string& path, const char* what,
                                           std::string& error);

}  // namespace velmora::web
