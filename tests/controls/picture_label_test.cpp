/*
 * Checks a picture control by handing it encoded image bytes and reading single pixels back from a
 * rendering of its parent. The images are painted in memory and encoded into byte arrays, so no
 * test needs an image file. The parent fills itself with a known background colour, which is what
 * a pixel shows wherever the control draws nothing. The last test skips the control and feeds
 * bytes straight to the decoder.
 */
#include "controls/picture_label.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "render_helpers.h"

namespace velmora {
namespace {

using test::At;
using test::kWindowBackground;

// PNG bytes of an image whose left half is `left` and right half `right`.
QByteArray Png(const QSize& size, const QColor& left, const QColor& right) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(left);
  QPainter painter(&image);
  // The right part takes the remainder, so an odd width leaves no gap: at width 3 the left part is
  // 1 pixel wide and the right part 2.
  painter.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()),
                   right);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A window with one picture control at (10, 10), 20 x 40.
struct PictureFixture {
  explicit PictureFixture(int id = 0) : picture(&host, id) {
    test::PaintAsWindow(host, QSize(50, 60));
    picture.setGeometry(10, 10, 20, 40);
  }
  // Declared before the picture, so it is built first as the parent and destroyed last. In the
  // opposite order the host would delete a child that is a member, not a heap object.
  QWidget host;
  PictureLabel picture;
};

TEST(PictureLabel, WithoutImageTheWindowBackgroundShows) {
  PictureFixture f;
  const QImage image = test::Render(f.host);
  // The control covers x 10 to 29 and y 10 to 49, so these are its first pixel, its middle and its
  // last pixel.
  for (const QPoint p : {QPoint(10, 10), QPoint(20, 30), QPoint(29, 49)}) {
    EXPECT_EQ(At(image, p.x(), p.y()), kWindowBackground) << p.x() << "," << p.y();
  }
  EXPECT_FALSE(f.picture.HasImage());
}

TEST(PictureLabel, DrawsStretchedToTheWholeControlIgnoringAspectRatio) {
  PictureFixture f;
  // 2 x 1 image into a 20 x 40 control: each half becomes a 10 x 40 column.
  f.picture.SetImageBytes(Png(QSize(2, 1), Qt::red, Qt::blue));
  const QImage image = test::Render(f.host);
  // The colours meet at x = 20. The samples keep away from that seam, where scaling may blend
  // them.
  EXPECT_EQ(At(image, 10, 10), QColor(Qt::red));
  EXPECT_EQ(At(image, 12, 49), QColor(Qt::red));
  EXPECT_EQ(At(image, 29, 10), QColor(Qt::blue));
  EXPECT_EQ(At(image, 27, 49), QColor(Qt::blue));
  // Nothing outside the control.
  EXPECT_EQ(At(image, 9, 9), kWindowBackground);
  EXPECT_EQ(At(image, 30, 50), kWindowBackground);
}

TEST(PictureLabel, SecondImageReplacesTheFirst) {
  PictureFixture f;
  f.picture.SetImageBytes(Png(QSize(4, 4), Qt::red, Qt::red));
  const QByteArray green = Png(QSize(4, 4), Qt::green, Qt::green);
  f.picture.SetImageBytes(green.constData(), static_cast<std::size_t>(green.size()));
  // The control gives back the encoded bytes exactly as they were set, here through the overload
  // that takes a pointer and a size.
  EXPECT_EQ(f.picture.ImageBytes(), green);
  EXPECT_EQ(At(test::Render(f.host), 20, 30), QColor(Qt::green));
}

TEST(PictureLabel, BytesThatDoNotDecodeDrawNothing) {
  PictureFixture f;
  // Eight signature bytes and the six letters of "broken" make the length of 14. HasImage() is
  // still true afterwards: it tells that bytes are held, not that they decode.
  f.picture.SetImageBytes(QByteArray("\x89PNG\r\n\x1a\nbroken", 14));
  EXPECT_TRUE(f.picture.HasImage());
  EXPECT_EQ(At(test::Render(f.host), 20, 30), kWindowBackground);
  QImage target(4, 4, QImage::Format_RGB32);
  QPainter painter(&target);
  EXPECT_FALSE(f.picture.DrawImage(painter, target.rect()));
}

TEST(PictureLabel, ClearingDropsTheImage) {
  PictureFixture f;
  f.picture.SetImageBytes(Png(QSize(4, 4), Qt::red, Qt::red));
  f.picture.ClearImage();
  EXPECT_FALSE(f.picture.HasImage());
  EXPECT_TRUE(f.picture.ImageBytes().isEmpty());
  EXPECT_EQ(At(test::Render(f.host), 20, 30), kWindowBackground);
}

TEST(PictureLabel, DrawImageDrawsIntoAnyTarget) {
  PictureLabel picture;
  QImage target(8, 8, QImage::Format_RGB32);
  target.fill(Qt::white);
  QPainter painter(&target);
  EXPECT_FALSE(picture.DrawImage(painter, target.rect()));
  picture.SetImageBytes(Png(QSize(2, 2), Qt::red, Qt::blue));
  EXPECT_TRUE(picture.DrawImage(painter, target.rect()));
  // Painting ends before the pixels are read. Scaled from 2 x 2 to 8 x 8, opposite corners lie
  // well inside the red and the blue half.
  painter.end();
  EXPECT_EQ(QColor(target.pixel(0, 0)), QColor(Qt::red));
  EXPECT_EQ(QColor(target.pixel(7, 7)), QColor(Qt::blue));
}

TEST(PictureLabel, SaysWhenItHasDrawnItsImage) {
  struct Case {
    const char* name;
    bool withImage;
    bool expectNotice;
  };
  const Case cases[] = {
      {"with image", true, true},
      {"without image", false, false},
  };
  for (const Case& c : cases) {
    QWidget parent;
    parent.resize(40, 40);
    PictureLabel picture(&parent, PictureLabel::kSummaryPanelId);
    picture.setGeometry(0, 0, 20, 20);
    int notices = 0;
    QObject::connect(&picture, &PictureLabel::painted, [&notices] { ++notices; });
    if (c.withImage) picture.SetImageBytes(Png(QSize(2, 2), Qt::red, Qt::red));
    test::Render(parent);
    // Only whether a notice came is compared, since one rendering may paint the control more than
    // once.
    EXPECT_EQ(notices > 0, c.expectNotice) << c.name;
  }
}

// Encoded bytes of a 3 x 2 red image in `format`.
QByteArray Encoded(const char* format) {
  QImage image(QSize(3, 2), QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

TEST(DecodeImageBytes, ReadsPngAndOtherFormatsAndRefusesBrokenBytes) {
  const QByteArray png = Encoded("PNG");
  const struct {
    const char* name;
    QByteArray bytes;
    bool readable;
  } cases[] = {
      {"PNG", png, true},
      {"BMP, by content", Encoded("BMP"), true},
      {"JPEG, through its plugin", Encoded("JPEG"), true},
      {"PNG cut short", png.left(png.size() / 2), false},
      {"PNG signature only", png.left(8), false},
      {"no image", QByteArray("not an image at all"), false},
      {"empty", QByteArray(), false},
  };
  for (const auto& c : cases) {
    const QImage image = DecodeImageBytes(c.bytes);
    EXPECT_EQ(!image.isNull(), c.readable) << c.name;
    if (c.readable) {
      // Size alone is compared because JPEG is lossy and need not return the exact red. With
      // unequal sides, swapped dimensions would show.
      EXPECT_EQ(image.size(), QSize(3, 2)) << c.name;
    }
  }
}

}  // namespace
}  // namespace velmora
