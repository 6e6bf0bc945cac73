// Reading a file that decides what the program trusts, on a POSIX system
// (web/trusted_file.h). The Windows build puts
// src/platform/windows/trusted_file.cpp in its place.
#include "web/trusted_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "web/service_endpoints.h"

namespace velmora::web {

namespace {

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

}  // namespace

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

}  // namespace velmora::web
