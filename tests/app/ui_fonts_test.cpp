// The shared fonts: pixel heights for the screen resolution and the face.
#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

#include "app/app_strings.h"
#include "app/ui_fonts.h"

namespace velmora {
namespace {

TEST(UiFonts, PixelHeightFollowsTheVerticalResolution) {
  struct Case {
    int points;
    int dpi;
    int pixels;
  };
  const Case cases[] = {
      {9, 96, 12}, {12, 96, 16}, {14, 96, 19},  // 18.67 rounds up
      {16, 96, 21},                             // 21.33 rounds down
      {9, 120, 15}, {12, 120, 20}, {14, 144, 28}, {16, 192, 43},
      {9, 0, 1},  // never a zero-sized font
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeUiFont(c.points, c.dpi).pixelSize(), c.pixels) << c.points << "pt at " << c.dpi;
  }
  CreateUiFonts(120);
  EXPECT_EQ(UiFont9().pixelSize(), 15);
  EXPECT_EQ(UiFont12().pixelSize(), 20);
  EXPECT_EQ(UiFont14().pixelSize(), 23);
  EXPECT_EQ(UiFont16().pixelSize(), 27);
  CreateUiFonts(96);
  EXPECT_EQ(UiFont16().pixelSize(), 21);
}

TEST(UiFonts, MissingFaceFallsBackToTheSystemFace) {
  LoadAppStrings(1033);
  const QString face = AppStrings::Get().Text(201);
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
