#include "core/private_profile.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace velmora {
namespace {

namespace fs = std::filesystem;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

enum class LineKind { kOther, kSection, kEntry };

// One line of the file: where it starts, where its text ends and where the
// next line starts (after the line break, if any).
struct Line {
  std::size_t begin = 0;
  std::size_t textEnd = 0;
  std::size_t end = 0;
  LineKind kind = LineKind::kOther;
  std::string_view name;   // section name or key
  std::string_view value;  // entry value, untrimmed of quotes
};

std::vector<Line> SplitLines(std::string_view contents) {
  std::vector<Line> lines;
  std::size_t at = 0;
  if (contents.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
  while (at < contents.size()) {
    Line line;
    line.begin = at;
    std::size_t stop = at;
    while (stop < contents.size() && contents[stop] != '\n' && contents[stop] != '\r') ++stop;
    line.textEnd = stop;
    if (stop < contents.size()) {
      stop += (contents[stop] == '\r' && stop + 1 < contents.size() && contents[stop + 1] == '\n')
                  ? 2
                  : 1;
    }
    line.end = stop;
    const std::string_view text = Trim(contents.substr(line.begin, line.textEnd - line.begin));
    if (!text.empty() && text.front() == '[' && text.find(']') != std::string_view::npos) {
      line.kind = LineKind::kSection;
      line.name = Trim(text.substr(1, text.find(']') - 1));
    } else if (!text.empty() && (text.front() == ';' || text.front() == '#')) {
      line.kind = LineKind::kOther;
    } else if (const std::size_t equals = text.find('='); equals != std::string_view::npos) {
      line.kind = LineKind::kEntry;
      line.name = Trim(text.substr(0, equals));
      line.value = Trim(text.substr(equals + 1));
    }
    lines.push_back(line);
    at = stop;
  }
  return lines;
}

// Index of the first entry `key` inside a section named `section`, and of
// the first such section; -1 where there is none.
struct Location {
  long entry = -1;
  long section = -1;
};

Location Locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Location where;
  bool inside = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (line.kind == LineKind::kSection) {
      inside = SameName(line.name, section);
      if (inside && where.section < 0) where.section = static_cast<long>(i);
    } else if (inside && line.kind == LineKind::kEntry && SameName(line.name, key)) {
      where.entry = static_cast<long>(i);
      return where;
    }
  }
  return where;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string_view LineBreakOf(std::string_view contents) {
  const std::size_t at = contents.find_first_of("\r\n");
  if (at == std::string_view::npos || contents[at] == '\n') return "\n";
  return (at + 1 < contents.size() && contents[at + 1] == '\n') ? "\r\n" : "\r";
}

#if defined(__unix__) || defined(__APPLE__)

// Opens the file for reading without following a symbolic link in its place
// and without waiting on a FIFO; only a regular file is read. Its permission
// bits go to `mode`.
std::optional<std::string> ReadWholeFile(const fs::path& file, mode_t* mode = nullptr) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  if (mode != nullptr) *mode = info.st_mode & 07777;
  std::string contents;
  char chunk[4096];
  while (true) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    contents.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return contents;
}

// Writes `contents` to a new file beside `target` and renames it over the
// target, so that a link in the target's place is replaced, never written
// through. The new file is made readable by the owner alone and gets `mode`
// only once it holds the new contents. It is removed on any failure.
bool ReplaceFile(const fs::path& target, std::string_view contents, mode_t mode) {
  std::random_device random;
  const fs::path folder = target.parent_path();
  for (int attempt = 0; attempt < 16; ++attempt) {
    const fs::path temp = folder / ("." + target.filename().string() + ".tmp" +
                                    std::to_string(random()) + std::to_string(attempt));
    // O_EXCL: fail rather than reuse a file that is already there.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    bool written = true;
    for (std::size_t at = 0; written && at < contents.size();) {
      const ssize_t n = ::write(fd, contents.data() + at, contents.size() - at);
      if (n < 0 && errno == EINTR) continue;
      written = n > 0;
      if (written) at += static_cast<std::size_t>(n);
    }
    written = written && ::fchmod(fd, mode) == 0;
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temp.c_str(), target.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
  }
  return false;
}

#else

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  std::error_code error;
  if (fs::is_symlink(file, error) || !fs::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return contents;
}

// Writes `contents` to a new file beside `target` and renames it over the
// target. The temporary file is removed on any failure.
bool ReplaceFile(const fs::path& target, std::string_view contents) {
  std::random_device random;
  const fs::path folder = target.parent_path();
  for (int attempt = 0; attempt < 16; ++attempt) {
    const fs::path temp = folder / ("." + target.filename().string() + ".tmp" +
                                    std::to_string(random()) + std::to_string(attempt));
    // "x": fail rather than reuse a file that is already there.
    std::FILE* out = std::fopen(temp.string().c_str(), "wbx");
    if (out == nullptr) {
      std::error_code error;
      if (fs::exists(temp, error)) continue;
      return false;
    }
    bool written = std::fwrite(contents.data(), 1, contents.size(), out) == contents.size();
    written = std::fflush(out) == 0 && written;
    written = std::fclose(out) == 0 && written;
    std::error_code error;
    if (written) {
      const fs::file_status status = fs::status(target, error);
      if (!error && fs::exists(status)) {
        fs::permissions(temp, status.permissions(), error);
        error.clear();
      }
      fs::rename(temp, target, error);
      if (!error) return true;
    }
    fs::remove(temp, error);
    return false;
  }
  return false;
}

#endif

}  // namespace

std::optional<std::string> FindProfileString(std::string_view contents, std::string_view section,
                                             std::string_view key) {
  const std::vector<Line> lines = SplitLines(contents);
  const Location where = Locate(lines, section, key);
  if (where.entry < 0) return std::nullopt;
  return std::string(Unquote(lines[static_cast<std::size_t>(where.entry)].value));
}

int ParseProfileInt(std::string_view value, int defaultValue) {
  value = Trim(value);
  if (value.empty()) return defaultValue;
  bool negative = false;
  if (value.front() == '+' || value.front() == '-') {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  long long magnitude = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') break;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > static_cast<long long>(INT_MAX) + 1) break;  // clamped below
  }
  const long long result = negative ? -magnitude : magnitude;
  if (result > INT_MAX) return INT_MAX;
  if (result < INT_MIN) return INT_MIN;
  return static_cast<int>(result);
}

int FindProfileInt(std::string_view contents, std::string_view section, std::string_view key,
                   int defaultValue) {
  const std::optional<std::string> value = FindProfileString(contents, section, key);
  return value ? ParseProfileInt(*value, defaultValue) : defaultValue;
}

bool IsWritableProfileEntry(std::string_view section, std::string_view key,
                            std::string_view value) {
  if (section.empty() || key.empty()) return false;
  if (Trim(section).size() != section.size() || Trim(key).size() != key.size()) return false;
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  if (section.find(']') != std::string_view::npos) return false;
  if (key.find('=') != std::string_view::npos) return false;
  return key.front() != '[' && key.front() != ';' && key.front() != '#';
}

std::optional<std::string> SetProfileString(std::string_view contents, std::string_view section,
                                            std::string_view key, std::string_view value) {
  if (!IsWritableProfileEntry(section, key, value)) return std::nullopt;
  const std::vector<Line> lines = SplitLines(contents);
  const Location where = Locate(lines, section, key);
  const std::string_view lineBreak = LineBreakOf(contents);
  std::string out;
  out.reserve(contents.size() + section.size() + key.size() + value.size() + 8);

  if (where.entry >= 0) {
    // Replace the text of that one line, keeping its indentation and key.
    const Line& line = lines[static_cast<std::size_t>(where.entry)];
    const std::string_view text = contents.substr(line.begin, line.textEnd - line.begin);
    const std::size_t equals = text.find('=');
    out.append(contents.substr(0, line.begin));
    out.append(text.substr(0, equals + 1));
    out.append(value);
    out.append(contents.substr(line.textEnd));
    return out;
  }

  const std::string entry = std::string(key) + "=" + std::string(value);
  if (where.section >= 0) {
    // After the last entry of that section, or right after its header.
    std::size_t after = static_cast<std::size_t>(where.section);
    for (std::size_t i = after + 1; i < lines.size() && lines[i].kind != LineKind::kSection; ++i) {
      if (lines[i].kind == LineKind::kEntry) after = i;
    }
    const Line& line = lines[after];
    out.append(contents.substr(0, line.end));
    if (line.end == line.textEnd) out.append(lineBreak);  // the file ended without a line break
    out.append(entry);
    out.append(lineBreak);
    out.append(contents.substr(line.end));
    return out;
  }

  out.append(contents);
  if (!lines.empty() && lines.back().end == lines.back().textEnd) out.append(lineBreak);
  out.append("[").append(section).append("]").append(lineBreak);
  out.append(entry).append(lineBreak);
  return out;
}

std::string ReadProfileString(const fs::path& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue) {
  const std::optional<std::string> contents = ReadWholeFile(file);
  if (!contents) return std::string(defaultValue);
  std::optional<std::string> value = FindProfileString(*contents, section, key);
  return value ? std::move(*value) : std::string(defaultValue);
}

int ReadProfileInt(const fs::path& file, std::string_view section, std::string_view key,
                   int defaultValue) {
  const std::optional<std::string> contents = ReadWholeFile(file);
  return contents ? FindProfileInt(*contents, section, key, defaultValue) : defaultValue;
}

bool WriteProfileString(const fs::path& file, std::string_view section, std::string_view key,
                        std::string_view value) {
  if (!IsWritableProfileEntry(section, key, value)) return false;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(file, error);
  if (error && error != std::errc::no_such_file_or_directory) return false;
  // A link in the file's place is refused: it could lead the write to any
  // file (the user's shell profile, or a file of someone else's).
  if (fs::is_symlink(status)) return false;
  const bool exists = fs::exists(status);
  std::string contents;
#if defined(__unix__) || defined(__APPLE__)
  mode_t mode = 0600;  // a new file is the user's alone
#endif
  if (exists) {
#if defined(__unix__) || defined(__APPLE__)
    std::optional<std::string> current = ReadWholeFile(file, &mode);
#else
    std::optional<std::string> current = ReadWholeFile(file);
#endif
    if (!current) return false;
    contents = std::move(*current);
  }
  const std::optional<std::string> updated = SetProfileString(contents, section, key, value);
  if (!updated) return false;
  if (exists && *updated == contents) return true;
#if defined(__unix__) || defined(__APPLE__)
  return ReplaceFile(file, *updated, mode);
#else
  return ReplaceFile(file, *updated);
#endif
}

}  // namespace velmora
