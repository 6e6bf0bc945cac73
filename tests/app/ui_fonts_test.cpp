// The shared fonts: pixel heights for the screen resolution and the face.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include "ui/app_strings.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

// The size asked for is a cell height: the font's whole line fits it and
// fills most of it, and the next larger size would not fit.
void ExpectLineFitsCell(const QFont& font, int cell) {
  const int line = QFontMetrics(font).height();
  EXPECT_LE(line, cell) << "pixel size " << font.pixelSize();
  EXPECT_GE(line, cell * 4 / 5) << "pixel size " << font.pixelSize();
  QFont larger = font;
  larger.setPixelSize(font.pixelSize() + 1);
  EXPECT_GT(QFontMetrics(larger).height(), cell) << "pixel size " << font.pixelSize();
}

TEST(UiFonts, LineHeightFollowsTheVerticalResolution) {
  struct Case {
    int points;
    int dpi;
    int cell;
  };
  const Case cases[] = {
      {9, 96, 12},
      {12, 96, 16},
      {14, 96, 19},  // 18.67 rounds up
      {16, 96, 21},  // 21.33 rounds down
      {9, 120, 15},
      {12, 120, 20},
      {14, 144, 28},
      {16, 192, 43},
      {7, 96, 9},  // the navigation's small cell, where rounding lets a size more
                   // fit
      {18, 96, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << "pt at " << c.dpi);
    ExpectLineFitsCell(MakeUiFont(c.points, c.dpi), c.cell);
  }
  EXPECT_GE(MakeUiFont(9, 0).pixelSize(), 1);  // never a zero-sized font
  CreateUiFonts(120);
  ExpectLineFitsCell(UiFont9(), 15);
  ExpectLineFitsCell(UiFont12(), 20);
  ExpectLineFitsCell(UiFont14(), 23);
  ExpectLineFitsCell(UiFont16(), 27);
  EXPECT_LT(UiFont9().pixelSize(), UiFont12().pixelSize());
  EXPECT_LT(UiFont14().pixelSize(), UiFont16().pixelSize());
  CreateUiFonts(96);
  ExpectLineFitsCell(UiFont16(), 21);
}

// Without the table's face (a Windows face) the windows use Noto Sans, with
// Noto Sans CJK in the table's regional form for Chinese, Japanese and
// Korean; without those, the system's face.
TEST(UiFonts, MissingFaceFallsBackToNotoThenTheSystemFace) {
  struct Case {
    std::uint16_t language;
    const char* cjk;  // nullptr: Noto Sans first
  };
  const Case cases[] = {{1033, nullptr},
                        {1049, nullptr},
                        {1041, "Noto Sans CJK JP"},
                        {1042, "Noto Sans CJK KR"},
                        {0x0004, "Noto Sans CJK SC"},
                        {1028, "Noto Sans CJK TC"}};
  const QStringList installed = QFontDatabase::families();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    LoadAppStrings(c.language);
    const QString face = qtTrId("ui-font-face");
    ASSERT_FALSE(face.isEmpty());
    if (installed.contains(face) || installed.contains(face.section(' ', 0, -2))) continue;
    const QStringList families = UiFontFamilies();
    ASSERT_FALSE(families.isEmpty());
    EXPECT_EQ(UiFontFamily(), families.front());
    QStringList expected;
    if (c.cjk != nullptr && installed.contains(QString::fromLatin1(c.cjk))) expected << c.cjk;
    if (installed.contains(QStringLiteral("Noto Sans"))) expected << QStringLiteral("Noto Sans");
    if (expected.isEmpty()) {
      EXPECT_EQ(families.front(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    } else {
      EXPECT_EQ(families.mid(0, expected.size()), expected);
    }
    const QFont font = MakeUiFont(12, 96);
    EXPECT_EQ(font.families(), families);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());
    // What the font draws with is the face chosen.
    EXPECT_EQ(QFontInfo(font).family(), families.front());
  }
  LoadAppStrings(1033);
}

}  // namespace
}  // namespace velmora
