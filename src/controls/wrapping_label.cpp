#include "controls/wrapping_label.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QTextBoundaryFinder>

namespace velmora {

namespace {

// Splits a text into grapheme clusters: the units the control draws one by
// one. A line feed is always a unit of its own.
std::vector<QString> Characters(const QString& text) {
  std::vector<QString> out;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  while (start < text.size()) {
    finder.setPosition(start);
    qsizetype end = finder.toNextBoundary();
    if (end <= start || end > text.size()) end = start + 1;
    // "\r\n" forms one cluster; keep the line feed separate so it breaks.
    QString unit = text.mid(start, end - start);
    const qsizetype lf = unit.indexOf(QLatin1Char('\n'));
    if (lf > 0) {
      end = start + lf;
      unit = text.mid(start, lf);
    } else if (lf == 0 && unit.size() > 1) {
      end = start + 1;
      unit = QStringLiteral("\n");
    }
    out.push_back(unit);
    start = end;
  }
  return out;
}

}  // namespace

WrappingLabel::WrappingLabel(QWidget* parent) : QWidget(parent) {}

WrappingLabel::~WrappingLabel() = default;

void WrappingLabel::SetText(const QString& value) {
  if (value == text) return;
  text = value;
  update();
}

void WrappingLabel::SetTransparent(bool value) {
  transparent = value;
  update();
}

void WrappingLabel::SetTextColor(const QColor& color) {
  textColor = color;
  update();
}

int WrappingLabel::LineHeight(const QString& value, const Measure& measure) {
  if (value.isEmpty()) return 0;
  return measure(Characters(value).front()).height() + 2;
}

WrappingLabel::Measure WrappingLabel::MeasureWith(const QFontMetrics& metrics) {
  return [&metrics](const QString& c) {
    // A unit of one UTF-16 code unit takes the font's own advance for it,
    // without a shaping pass for a one-character string.
    const int advance =
        c.size() == 1 ? metrics.horizontalAdvance(c.front()) : metrics.horizontalAdvance(c);
    return QSize(advance, metrics.height());
  };
}

std::vector<WrappingLabel::Cell> WrappingLabel::LayoutCells(const QString& value, const QRect& area,
                                                            const Measure& measure) {
  std::vector<Cell> cells;
  if (value.isEmpty()) return cells;
  const std::vector<QString> chars = Characters(value);
  // A text repeats few distinct characters, and measuring one means shaping
  // it: each is measured once.
  QHash<QString, QSize> sizes;
  const auto measured = [&](const QString& c) {
    auto found = sizes.constFind(c);
    if (found == sizes.cend()) found = sizes.insert(c, measure(c));
    return *found;
  };
  const int lineHeight = measured(chars.front()).height() + 2;
  // Right and bottom edges are exclusive, as in the area's left + width.
  const int right = area.x() + area.width();
  const int bottom = area.y() + area.height();
  const auto width = [&](const QString& c) {
    return c == QLatin1String("\n") ? 0 : measured(c).width();
  };

  int lineTop = area.y();
  int cellLeft = area.x();
  int cellWidth = width(chars.front());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const QString& c = chars[i];
    if (cellLeft + cellWidth > right) {
      lineTop += lineHeight;
      cellLeft = area.x();
      cellWidth = width(c);
      if (lineTop + lineHeight > bottom) break;
    }
    if (c == QLatin1String("\n")) {
      lineTop += lineHeight;
      cellLeft = area.x();
      cellWidth = 0;  // the next character starts at the left edge
      if (lineTop + lineHeight > bottom) break;
    } else {
      cells.push_back({QRect(cellLeft, lineTop, cellWidth, lineHeight), c});
    }
    if (i + 1 < chars.size()) {
      cellLeft += cellWidth;
      cellWidth = width(chars[i + 1]);
    }
  }
  return cells;
}

void WrappingLabel::paintEvent(QPaintEvent*) {
  if (text.isEmpty()) return;
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(textColor);
  const QFontMetrics metrics(font());
  const Measure measure = MeasureWith(metrics);
  const QBrush background = palette().window();
  for (const Cell& cell : LayoutCells(text, rect(), measure)) {
    if (!transparent) {
      painter.fillRect(QRect(cell.rect.x(), cell.rect.y(), cell.rect.width(), metrics.height()),
                       background);
    }
    // At the baseline: the same place as the cell's top left, without the
    // rectangle form's layout pass for every character.
    painter.drawText(QPoint(cell.rect.x(), cell.rect.y() + metrics.ascent()), cell.text);
  }
}

}  // namespace velmora
