#include "ui/resources.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(AppIcon, OffersEverySizeAndAnswersEachRequestFromTheNearestLargerOne) {
  const QIcon icon = AppIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(),
            (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
  const struct {
    QSize asked;
    QSize given;
  } cases[] = {
      {{16, 16}, {16, 16}},      // a size the program carries
      {{20, 20}, {20, 20}},      // scaled down from 24
      {{48, 32}, {32, 32}},      // square, within the request
      {{512, 512}, {256, 256}},  // never larger than the largest
  };
  for (const auto& c : cases) {
    const QPixmap pixmap = icon.pixmap(c.asked);
    EXPECT_EQ(pixmap.size(), c.given) << c.asked.width() << "x" << c.asked.height();
    EXPECT_EQ(icon.actualSize(c.asked), c.given) << c.asked.width() << "x" << c.asked.height();
    // Something is drawn: the icon is not fully transparent.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    bool opaque = false;
    for (int y = 0; y < image.height() && !opaque; ++y)
      for (int x = 0; x < image.width() && !opaque; ++x) opaque = qAlpha(image.pixel(x, y)) > 0;
    EXPECT_TRUE(opaque) << c.asked.width();
  }
}

TEST(PngResource, DecodesAResourceAndGivesNullForAMissingOne) {
  EXPECT_FALSE(PngResource(132).isNull());
  EXPECT_TRUE(PngResource(99999).isNull());
}

}  // namespace
}  // namespace velmora
