// Reading the files the benchmarks' child programs leave behind: a whole
// text file, and the instruction total of a callgrind output file.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velmora::bench {

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The total of callgrind's "summary:" line in `out`, which is removed; -1
// when there is none.
inline long long TakeCallgrindTotal(const std::filesystem::path& out) {
  std::istringstream lines(ReadText(out));
  std::string line;
  long long total = -1;
  while (std::getline(lines, line)) {
    if (line.rfind("summary:", 0) == 0) total = std::atoll(line.c_str() + 8);
  }
  std::filesystem::remove(out);
  return total;
}

}  // namespace velmora::bench
