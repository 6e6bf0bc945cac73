/*
 * Holds a picture as encoded bytes and decodes it when its size or pixels are first needed.
 * SetImageBytes replaces the bytes and resets the cached result. sizeHint and DrawImage both read
 * through Decoded, which fills that cache, and paintEvent draws by way of DrawImage.
 */
#include "controls/picture_label.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPainter>

#include "controls/control_accessibility.h"

namespace velmora {

QImage DecodeImageBytes(const QByteArray& bytes) {
  static const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
  if (!bytes.startsWith(kPngSignature)) return QImage::fromData(bytes);
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

PictureLabel::PictureLabel(QWidget* parent, int id) : QWidget(parent), controlId(id) {
  InstallControlAccessibility();
  // Without an image the owner's background shows through.
  setAttribute(Qt::WA_NoSystemBackground, false);
  setAutoFillBackground(false);
}

PictureLabel::~PictureLabel() = default;

void PictureLabel::SetImageBytes(const void* bytes, std::size_t size) {
  hasImage = false;
  stream.clear();
  decoded = QImage();
  // Without this reset, Decoded would keep returning the null image set above and never read the
  // new bytes.
  decodeTried = false;
  if (bytes != nullptr && size > 0) {
    stream = QByteArray(static_cast<const char*>(bytes), static_cast<qsizetype>(size));
    hasImage = true;
  }
  update();
}

void PictureLabel::SetImageBytes(const QByteArray& bytes) {
  SetImageBytes(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void PictureLabel::ClearImage() { SetImageBytes(nullptr, 0); }

const QImage& PictureLabel::Decoded() const {
  if (!decodeTried) {
    // Set whatever the outcome, so bytes that fail to decode are tried once and not again at every
    // paint.
    decodeTried = true;
    decoded = DecodeImageBytes(stream);
  }
  return decoded;
}

bool PictureLabel::DrawImage(QPainter& painter, const QRect& target) const {
  if (!hasImage) return false;
  const QImage& image = Decoded();
  if (image.isNull()) return false;
  // The painter belongs to the caller; save and restore keep the smoothing hint from affecting its
  // later drawing.
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(target, image);
  painter.restore();
  return true;
}

QSize PictureLabel::sizeHint() const {
  // With no image the empty stream decodes to a null image, which gives 16 by 16.
  const QImage& image = Decoded();
  return image.isNull() ? QSize(16, 16) : image.size();
}

void PictureLabel::paintEvent(QPaintEvent*) {
  if (!hasImage) return;
  {
    // The inner block ends this painter before painted() is emitted, so receivers run with no
    // painter active on the widget.
    QPainter painter(this);
    DrawImage(painter, rect());
  }
  emit painted();
}

}  // namespace velmora
