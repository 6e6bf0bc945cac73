// WrappingLabel: a text control that draws its text cell by cell, one
// character at a time, wrapping at its right edge and at line feeds. Lines
// break where the Unicode line-breaking rules allow it: between words in the
// languages that separate words with spaces, and between any two characters
// of the scripts written without spaces (Chinese, Japanese). A text taller
// than the control is cut after the last line that fits completely.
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

  // In a layout the control is as tall as its text needs at the width it
  // is given (never less than its minimum height), so a longer text grows
  // its row instead of being cut.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

  // One drawn character (a whole grapheme cluster, so that surrogate pairs
  // and combining marks stay together) and the cell it is drawn into.
  struct Cell {
    QRect rect;
    QString text;
  };
  // Size of one character as drawn (advance width and font height).
  using Measure = std::function<QSize(const QString&)>;

  // The outcome of laying a text out in an area.
  struct Layout {
    std::vector<Cell> cells;  // the cells to draw, in text order
    bool complete = true;     // every character found room
    bool wordBroken = false;  // a word wider than the area was broken inside
  };
  // The wrapping itself, apart from drawing. The line height is the first
  // character's height + 2. A character whose right edge would pass the
  // area's right edge ends the line at the last place before it where the
  // line may break (inside a word only when the word alone is wider than
  // the area); a space there hangs past the edge and is not drawn, and the
  // spaces at the start of a wrapped line are dropped. A line feed starts a
  // new line and is not drawn; but a text line that had to wrap flows on
  // into the next one (joined by a space, or directly between two characters
  // of the scripts without spaces) instead of leaving a short remainder on
  // a line of its own, unless the next line is empty. A new line whose
  // bottom would pass the area's bottom ends the layout.
  static Layout LayoutText(const QString& text, const QRect& area, const Measure& measure);
  // The cells of LayoutText.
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
