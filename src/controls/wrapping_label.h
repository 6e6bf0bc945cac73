// WrappingLabel: a text control that draws its text cell by cell, one
// character at a time, wrapping at its right edge and at line feeds. It
// breaks anywhere, not at word boundaries, and keeps every space, so it suits
// languages written without spaces between words. A text taller than the
// control is cut after the last line that fits completely.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QFontMetrics;

namespace velmora {

class WrappingLabel : public QWidget {
  Q_OBJECT

 public:
  explicit WrappingLabel(QWidget* parent = nullptr);
  ~WrappingLabel() override;

  // The text; repainted on the next paint.
  void SetText(const QString& text);
  const QString& Text() const { return text; }

  // true: only the glyphs are drawn and the owner's background shows
  // between them; false: each character cell is filled with the palette's
  // window colour first.
  void SetTransparent(bool value);
  bool Transparent() const { return transparent; }

  void SetTextColor(const QColor& color);
  const QColor& TextColor() const { return textColor; }

  // One drawn character (a whole grapheme cluster, so that surrogate pairs
  // and combining marks stay together) and the cell it is drawn into.
  struct Cell {
    QRect rect;
    QString text;
  };
  // Size of one character as drawn (advance width and font height).
  using Measure = std::function<QSize(const QString&)>;

  // The wrapping itself, apart from drawing. The line height is the first
  // character's height + 2. A cell whose right edge would pass the area's
  // right edge starts a new line at the left edge; a line feed starts a new
  // line too and is not drawn. A new line whose bottom would pass the area's
  // bottom ends the layout. Returns the cells to draw, in text order.
  static std::vector<Cell> LayoutCells(const QString& text, const QRect& area,
                                       const Measure& measure);
  // The line height the layout uses for `text` (0 for an empty text).
  static int LineHeight(const QString& text, const Measure& measure);
  // The measure of text drawn with `metrics` (which must outlive it): the
  // advance of each unit, and the font's line height.
  static Measure MeasureWith(const QFontMetrics& metrics);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text;
  bool transparent = true;
  QColor textColor = Qt::black;
};

}  // namespace velmora
