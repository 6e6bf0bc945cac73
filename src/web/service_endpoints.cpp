#include "web/service_endpoints.h"

#include <velmora/build_settings.h>

#include <fcntl.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace velmora::web {

namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool IsHostName(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  for (unsigned char c : host) {
    if (!std::isalnum(c) && c != '.' && c != '-') return false;
  }
  return host.front() != '.' && host.front() != '-';
}

bool IsPort(const std::string& text) {
  if (text.empty() || text.size() > 5) return false;
  for (unsigned char c : text) {
    if (!std::isdigit(c)) return false;
  }
  const long port = std::stol(text);
  return port >= 1 && port <= 65535;
}

// HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT with host names or IPv4
// addresses (IPv6 literals are not needed for a local server).
bool IsConnectTo(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ':')) parts.push_back(part);
  if (text.empty() || text.back() == ':' || parts.size() != 4) return false;
  return IsHostName(parts[0]) && IsPort(parts[1]) && IsHostName(parts[2]) && IsPort(parts[3]);
}

bool IsClientId(const std::string& text) {
  if (text.size() != 40) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

#ifndef _WIN32
std::string Describe(const char* what, const std::string& path) {
  return std::string("the ") + what + " " + path;
}

// Why a folder cannot hold a file that decides what the program trusts, or
// nothing. Whoever may write a folder may put another file, or a link to
// one, in place of the file, so the folder and every folder above it must
// belong to the user or to root and be writable by no one else, except a
// sticky folder of the user or root (like /tmp), where no one else may
// rename or remove the user's entries.
std::optional<std::string> FolderProblem(const std::string& folder, const char* what,
                                         const std::string& path) {
  char* resolved = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
  if (resolved == nullptr) {
    return "cannot check the folder of " + Describe(what, path) + ": " + std::strerror(errno);
  }
  std::filesystem::path current(resolved);
  std::free(resolved);
  for (;;) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0) {
      return "cannot check the folder " + current.string() + " of " + Describe(what, path) + ": " +
             std::strerror(errno);
    }
    const bool ownOrRoot = info.st_uid == ::geteuid() || info.st_uid == 0;
    const bool writableByOthers = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (!S_ISDIR(info.st_mode) || !ownOrRoot) {
      return "the folder " + current.string() + " of " + Describe(what, path) +
             " belongs to another user; keep the file in a folder of your own";
    }
    if (writableByOthers && (info.st_mode & S_ISVTX) == 0) {
      return "the folder " + current.string() + " of " + Describe(what, path) +
             " may be changed by other users; allow only its owner to write it (chmod go-w " +
             current.string() + ")";
    }
    if (!current.has_relative_path()) return std::nullopt;  // the root folder
    current = current.parent_path();
  }
}

// The folder the name points into and, when the name is a link, the real
// file's folder.
std::optional<std::string> FoldersProblem(const std::string& path, const char* what) {
  if (auto problem = FolderProblem(std::filesystem::path(path).parent_path(), what, path))
    return problem;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) {
    return "cannot check the folder of " + Describe(what, path) + ": " + std::strerror(errno);
  }
  const std::filesystem::path folder = std::filesystem::path(real).parent_path();
  std::free(real);
  return FolderProblem(folder, what, path);
}

// Reads a file that decides what the program trusts. It must be a regular
// file of at most kMaxTrustedFileSize bytes owned by the user (or by the
// system's administrator) that no one else may write, in folders no one
// else may write: anyone who could change it could send the sign-ins to a
// server of their own. The checks of the file are made on the opened file
// itself.
std::optional<std::string> ReadTrustedFile(const std::string& path, const char* what,
                                           std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    error = std::string("cannot read the ") + what + " " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  const std::string tooLarge = Describe(what, path) + " is larger than " +
                               std::to_string(kMaxTrustedFileSize / 1024) +
                               " KiB; it should hold only a few lines";
  struct stat info {};
  std::optional<std::string> text;
  if (::fstat(fd, &info) != 0) {
    error = std::string("cannot read the ") + what + " " + path + ": " + std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    error = Describe(what, path) + " is not a regular file";
  } else if (info.st_uid != ::geteuid() && info.st_uid != 0) {
    error =
        Describe(what, path) + " belongs to another user; only the user's own files are trusted";
  } else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    error = Describe(what, path) +
            " may be changed by other users; allow only its owner to write it (chmod go-w)";
  } else if (info.st_size > static_cast<off_t>(kMaxTrustedFileSize)) {
    error = tooLarge;
  } else if (auto problem = FoldersProblem(path, what)) {
    error = std::move(*problem);
  } else {
    std::string content;
    char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = std::string("cannot read the ") + what + " " + path + ": " + std::strerror(errno);
        break;
      }
      if (n == 0) {
        text = std::move(content);
        break;
      }
      content.append(buffer, static_cast<std::size_t>(n));
      // The file may grow after the size was looked at.
      if (content.size() > kMaxTrustedFileSize) {
        error = tooLarge;
        break;
      }
    }
  }
  ::close(fd);
  return text;
}

#else
// Who may change a file on Windows is told by its access rules, which this
// build does not check yet: a file that decides what the program trusts is
// refused rather than read unchecked, so Windows runs only on the build's
// hosts and the system's CA store.
std::optional<std::string> ReadTrustedFile(const std::string& path, const char* what,
                                           std::string& error) {
  error = std::string("the ") + what + " " + path +
          " cannot be used: files that decide what the program trusts are not supported on"
          " Windows yet";
  return std::nullopt;
}
#endif

}  // namespace

ServiceEndpoints DefaultServiceEndpoints() {
  ServiceEndpoints endpoints;
  endpoints.ustreamWebHost = std::string(build::kUstreamWebHost);
  endpoints.ustreamApiHost = std::string(build::kUstreamApiHost);
  endpoints.ustreamClientId = std::string(build::kUstreamClientId);
  endpoints.twitterApiHost = std::string(build::kTwitterApiHost);
  endpoints.facebookWebHost = std::string(build::kFacebookWebHost);
  endpoints.facebookGraphHost = std::string(build::kFacebookGraphHost);
  endpoints.tokenExchangeHost = std::string(build::kTokenExchangeHost);
  return endpoints;
}

std::u16string HttpsOrigin(const std::string& host) {
  return u"https://" + std::u16string(host.begin(), host.end());
}

std::vector<std::string> NamedHosts(const ServiceEndpoints& endpoints) {
  std::vector<std::string> hosts;
  for (const std::string* host :
       {&endpoints.ustreamWebHost, &endpoints.ustreamApiHost, &endpoints.twitterApiHost,
        &endpoints.facebookWebHost, &endpoints.facebookGraphHost, &endpoints.tokenExchangeHost}) {
    std::string name = *host;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!name.empty() && std::find(hosts.begin(), hosts.end(), name) == hosts.end())
      hosts.push_back(name);
  }
  return hosts;
}

std::optional<ServiceEndpoints> LoadServiceEndpoints(const std::string& path, std::string& error) {
  const std::optional<std::string> content = ReadTrustedFile(path, "services file", error);
  if (!content) return std::nullopt;
  std::istringstream file(*content);
  ServiceEndpoints endpoints = DefaultServiceEndpoints();
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    ++number;
    const std::string text = Trim(line);
    if (text.empty() || text.front() == '#') continue;
    const auto equals = text.find('=');
    const std::string where = path + ":" + std::to_string(number) + ": ";
    if (equals == std::string::npos) {
      error = where + "expected key = value";
      return std::nullopt;
    }
    const std::string key = Trim(text.substr(0, equals));
    const std::string value = Trim(text.substr(equals + 1));
    std::string* host = key == "ustream_web_host"      ? &endpoints.ustreamWebHost
                        : key == "ustream_api_host"    ? &endpoints.ustreamApiHost
                        : key == "twitter_api_host"    ? &endpoints.twitterApiHost
                        : key == "facebook_web_host"   ? &endpoints.facebookWebHost
                        : key == "facebook_graph_host" ? &endpoints.facebookGraphHost
                        : key == "token_exchange_host" ? &endpoints.tokenExchangeHost
                                                       : nullptr;
    if (host) {
      if (!IsHostName(value)) {
        error = where + "not a host name: " + value;
        return std::nullopt;
      }
      *host = value;
    } else if (key == "ustream_client_id") {
      if (!IsClientId(value)) {
        error = where + "the client id must be 40 lower-case hexadecimal characters";
        return std::nullopt;
      }
      endpoints.ustreamClientId = value;
    } else if (key == "ca_file") {
      std::filesystem::path ca(value);
      if (value.empty()) {
        error = where + "empty CA file name";
        return std::nullopt;
      }
      if (ca.is_relative()) ca = std::filesystem::path(path).parent_path() / ca;
      std::string problem;
      std::optional<std::string> pem = ReadTrustedFile(ca.string(), "CA file", problem);
      if (!pem) {
        error = where + problem;
        return std::nullopt;
      }
      if (pem->find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
        error = where + "the CA file " + ca.string() + " holds no certificate";
        return std::nullopt;
      }
      // Read once here: the requests and the browser use these bytes, so a
      // later change of the file changes nothing.
      endpoints.caFile = ca.string();
      endpoints.caPem = std::move(*pem);
    } else if (key == "connect_to") {
      if (!IsConnectTo(value)) {
        error = where + "expected HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT, got " + value;
        return std::nullopt;
      }
      endpoints.connectTo.push_back(value);
    } else {
      error = where + "unknown key " + key;
      return std::nullopt;
    }
  }
  return endpoints;
}

}  // namespace velmora::web
