// The committed artwork and the resource collection file: every picture the
// windows load exists at the pixel size its control expects (and, for a
// 200 % display, as <name>@2x.png at twice that), keeps an alpha channel,
// has its drawing source beside it, and is listed in velmora.qrc.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kResDir = VELMORA_RES_DIR;

struct Picture {
  const char* path;  // relative to res/, as the Qt code names it after ":/"
  const char* svg;   // drawing source relative to res/
  unsigned width;
  unsigned height;
};

constexpr Picture kPictures[] = {
    {"png/131.png", "svg/131.svg", 747, 408},  // summary panel with a pointer to the camera
    {"png/132.png", "svg/132.svg", 40, 40},    // warning triangle
    {"png/133.png", "svg/133.svg", 50, 30},    // camera
    {"png/134.png", "svg/134.svg", 16, 16},    // status: set
    {"png/135.png", "svg/135.svg", 16, 16},    // status: missing
    {"png/136.png", "svg/136.svg", 32, 32},    // Facebook mark
    {"png/137.png", "svg/137.svg", 32, 32},    // Twitter mark
    {"png/138.png", "svg/138.svg", 116, 32},   // streaming-service mark
    {"png/139.png", "svg/139.svg", 846, 331},  // one camera connected
    {"png/140.png", "svg/140.svg", 846, 331},  // several cameras connected
    {"png/141.png", "svg/141.svg", 846, 331},  // no camera connected
    {"png/142.png", "svg/142.svg", 846, 331},  // a camera that could not be read
    {"png/167.png", "svg/167.svg", 32, 32},    // frame over account pictures
    {"png/172.png", "svg/172.svg", 16, 16},    // blank status
    {"png/173.png", "svg/velmora.svg", 48, 48},
    {"icons/velmora-16.png", "svg/velmora.svg", 16, 16},
    {"icons/velmora-32.png", "svg/velmora.svg", 32, 32},
    {"icons/velmora-48.png", "svg/velmora.svg", 48, 48},
    {"icons/velmora-64.png", "svg/velmora.svg", 64, 64},
    {"icons/velmora-128.png", "svg/velmora.svg", 128, 128},
    {"icons/velmora-256.png", "svg/velmora.svg", 256, 256},
};

struct PngHeader {
  unsigned width = 0;
  unsigned height = 0;
  int bitDepth = 0;
  int colourType = 0;
};

std::optional<PngHeader> ReadPngHeader(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[29] = {};
  if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return std::nullopt;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), b)) return std::nullopt;
  if (std::string(reinterpret_cast<const char*>(b + 12), 4) != "IHDR") return std::nullopt;
  const auto be32 = [&](int at) {
    return (unsigned{b[at]} << 24) | (unsigned{b[at + 1]} << 16) | (unsigned{b[at + 2]} << 8) |
           unsigned{b[at + 3]};
  };
  return PngHeader{be32(16), be32(20), b[24], b[25]};
}

std::set<std::string> QrcEntries() {
  std::ifstream in(kResDir / "velmora.qrc");
  const std::string text(std::istreambuf_iterator<char>(in), {});
  std::set<std::string> files;
  const std::regex entry(R"(<file(?:\s+alias="[^"]*")?>\s*([^<\s]+)\s*</file>)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), entry);
       it != std::sregex_iterator(); ++it)
    files.insert((*it)[1].str());
  return files;
}

// The picture a 200 % display uses: "png/131.png" -> "png/131@2x.png".
// The window pictures have one; the application icons come in many sizes
// of their own instead.
std::optional<std::string> DoubleSizePath(const std::string& path) {
  if (path.rfind("png/", 0) != 0) return std::nullopt;
  return path.substr(0, path.size() - 4) + "@2x.png";
}

TEST(Artwork, PicturesHaveTheirControlSizesAndAnAlphaChannel) {
  for (const auto& picture : kPictures) {
    struct Variant {
      std::string path;
      unsigned scale;
    };
    std::vector<Variant> variants{{picture.path, 1}};
    if (auto twice = DoubleSizePath(picture.path)) variants.push_back({*twice, 2});
    for (const Variant& variant : variants) {
      SCOPED_TRACE(variant.path);
      const auto header = ReadPngHeader(kResDir / variant.path);
      ASSERT_TRUE(header.has_value()) << "missing or not a PNG";
      EXPECT_EQ(header->width, picture.width * variant.scale);
      EXPECT_EQ(header->height, picture.height * variant.scale);
      EXPECT_EQ(header->colourType, 6) << "expected 8-bit RGBA";
      EXPECT_EQ(header->bitDepth, 8);
    }
    EXPECT_TRUE(fs::is_regular_file(kResDir / picture.svg))
        << "drawing source " << picture.svg << " is missing";
  }
}

TEST(Artwork, EveryDrawingSourceHasItsPicture) {
  std::set<std::string> used;
  for (const auto& picture : kPictures) used.insert(picture.svg);
  ASSERT_TRUE(fs::is_directory(kResDir / "svg"));
  for (const auto& entry : fs::directory_iterator(kResDir / "svg"))
    EXPECT_TRUE(used.count("svg/" + entry.path().filename().string()))
        << entry.path().filename() << " is rendered into no picture";
}

TEST(ResourceCollection, ListsExactlyTheFilesThatExist) {
  const auto listed = QrcEntries();
  ASSERT_FALSE(listed.empty()) << "velmora.qrc has no <file> entries";
  for (const auto& file : listed)
    EXPECT_TRUE(fs::is_regular_file(kResDir / file)) << file << " is listed but missing";

  // Every picture the program loads at run time must be compiled in (the
  // translations are compiled in by the build itself).
  for (const char* folder : {"png", "icons"}) {
    ASSERT_TRUE(fs::is_directory(kResDir / folder)) << folder;
    for (const auto& entry : fs::directory_iterator(kResDir / folder)) {
      const std::string rel = std::string(folder) + "/" + entry.path().filename().string();
      EXPECT_TRUE(listed.count(rel)) << rel << " exists but is not in velmora.qrc";
    }
  }
  for (const auto& picture : kPictures) {
    EXPECT_TRUE(listed.count(picture.path)) << picture.path;
    if (auto twice = DoubleSizePath(picture.path)) {
      EXPECT_TRUE(listed.count(*twice)) << *twice;
    }
  }
}

}  // namespace
