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
// fills most of it.
void ExpectLineFitsCell(const QFont& font, int cell) {
  const int line = QFontMetrics(font).height();
  EXPECT_LE(line, cell) << "pixel size " << font.pixelSize();
  EXPECT_GE(line, cell * 4 / 5) << "pixel size " << font.pixelSize();
}

TEST(UiFonts, LineHeightFollowsTheVerticalResolution) {
  struct Case {
    int points;
    int dpi;
    int cell;
  };
  const Case cases[] = {
      {9, 96, 12},  {12, 96, 16},  {14, 96, 19},  // 18.67 rounds up
      {16, 96, 21},                               // 21.33 rounds down
      {9, 120, 15}, {12, 120, 20}, {14, 144, 28}, {16, 192, 43},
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

TEST(UiFonts, MissingFaceFallsBackToTheSystemFace) {
  LoadAppStrings(1033);
  const QString face = qtTrId("ui-font-face");
  ASSERT_FALSE(face.isEmpty());
  const QString family = UiFontFamily();
  EXPECT_FALSE(family.isEmpty());
  if (!QFontDatabase::hasFamily(face) && !QFontDatabase::hasFamily(face.section(' ', 0, -2))) {
    EXPECT_EQ(family, QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  }
  const QFont font = MakeUiFont(12, 96);
  EXPECT_EQ(font.family(), family);
  EXPECT_EQ(font.weight(), QFont::Normal);
  EXPECT_FALSE(font.italic());
}

}  // namespace
}  // namespace velmora
