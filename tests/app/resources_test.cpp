#include "ui/resources.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(AppIcon, OffersTheWindowSizesAndAnswersEachRequestFromTheNearestLargerOne) {
  const QIcon icon = AppIcon();
  ASSERT_FALSE(icon.isNull());
  // The window system decodes every listed size for a window's icon: the
  // large ones are not listed, but drawn when asked for.
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
  const struct {
    QSize asked;
    QSize given;
  } cases[] = {
      {{16, 16}, {16, 16}},      // a size the program carries
      {{20, 20}, {20, 20}},      // scaled down from 24
      {{48, 32}, {32, 32}},      // square, within the request
      {{100, 100}, {100, 100}},  // scaled down from 128, a size not listed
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
  EXPECT_FALSE(PngResource(Picture::Warning).isNull());
  EXPECT_TRUE(PngResource(static_cast<Picture>(99999)).isNull());
}

TEST(PngResource, A200PercentDisplayGetsEveryPictureAtTwiceTheSize) {
  for (const Picture id :
       {Picture::SummaryPanel, Picture::Warning, Picture::Camera, Picture::SettingSet,
        Picture::SettingMissing, Picture::FacebookMark, Picture::TwitterMark,
        Picture::StreamingMark, Picture::OneCamera, Picture::SeveralCameras, Picture::NoCamera,
        Picture::ReadFailed, Picture::AccountFrame, Picture::BlankStatus, Picture::AppPicture}) {
    const QImage normal = QImage::fromData(PngResourceData(id, 1.0));
    const QImage twice = QImage::fromData(PngResourceData(id, 2.0));
    ASSERT_FALSE(normal.isNull()) << static_cast<int>(id);
    EXPECT_EQ(twice.size(), normal.size() * 2) << static_cast<int>(id);
    // 150 % draws from the larger picture too, downscaled rather than blown up.
    EXPECT_EQ(PngResourceData(id, 1.5), PngResourceData(id, 2.0)) << static_cast<int>(id);
  }
  EXPECT_TRUE(PngResourceData(static_cast<Picture>(99999), 2.0).isEmpty());
}

}  // namespace
}  // namespace velmora
