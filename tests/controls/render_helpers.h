// Renders a widget tree into an image so that tests can check what is drawn
// where.
#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QWidget>

namespace velmora::test {

inline const QColor kWindowBackground{248, 248, 248};

// A plain parent that fills itself with the window background colour, so
// that anything a child leaves unpainted shows that colour.
inline void PaintAsWindow(QWidget& host, const QSize& size) {
  host.resize(size);
  QPalette palette = host.palette();
  palette.setColor(QPalette::Window, kWindowBackground);
  host.setPalette(palette);
  host.setAutoFillBackground(true);
}

inline QImage Render(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  widget.render(&image);
  return image;
}

inline QColor At(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

// True when any pixel inside `area` differs from `color`.
inline bool HasInkOtherThan(const QImage& image, const QRect& area, const QColor& color) {
  const QRect clipped = area & image.rect();
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    for (int x = clipped.left(); x <= clipped.right(); ++x) {
      if (QColor(image.pixel(x, y)) != color) return true;
    }
  }
  return false;
}

}  // namespace velmora::test
