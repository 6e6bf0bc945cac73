// PictureLabel: a control that shows one image (a PNG resource or a
// downloaded account picture) stretched to its whole area, ignoring the
// image's aspect ratio. The images of the program are made to the sizes of
// the controls that show them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <cstddef>

class QPainter;

namespace velmora {

// Decodes image bytes of any format Qt reads. PNG bytes go straight to Qt's
// own PNG reader: content detection would first load every image-format
// plugin to ask it, which costs more than the decoding. A null image when
// the bytes are no readable image.
QImage DecodeImageBytes(const QByteArray& bytes);

class PictureLabel : public QWidget {
  Q_OBJECT

 public:
  // Control id of the summary dialog's panel picture.
  static constexpr int kSummaryPanelId = 1107;

  explicit PictureLabel(QWidget* parent = nullptr, int controlId = 0);
  ~PictureLabel() override;

  // Replaces the image with a copy of the given bytes; the previous bytes are
  // dropped first. Bytes that do not decode leave the control showing
  // nothing. A null pointer or a size of 0 clears the image.
  void SetImageBytes(const void* bytes, std::size_t size);
  void SetImageBytes(const QByteArray& bytes);
  void ClearImage();

  bool HasImage() const { return hasImage; }
  const QByteArray& ImageBytes() const { return stream; }
  int ControlId() const { return controlId; }
  void SetControlId(int id) { controlId = id; }

  // Draws the held image stretched to `target` with `painter`. Returns false
  // (drawing nothing) when no image is held or the bytes do not decode, so
  // that a caller can fall back to its own drawing.
  bool DrawImage(QPainter& painter, const QRect& target) const;

  QSize sizeHint() const override;

 signals:
  // The image has been drawn, from inside the paint event: a receiver must
  // only schedule repaints (update()), never paint at once.
  void painted();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage& Decoded() const;

  QByteArray stream;  // the image file's bytes as given
  bool hasImage = false;
  int controlId = 0;
  mutable QImage decoded;  // decoded on first use after each change
  mutable bool decodeTried = false;
};

}  // namespace velmora
