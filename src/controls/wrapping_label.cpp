#include "controls/wrapping_label.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>

#include "controls/control_accessibility.h"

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

WrappingLabel::WrappingLabel(QWidget* parent) : QWidget(parent) {
  InstallControlAccessibility();
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

WrappingLabel::~WrappingLabel() = default;

void WrappingLabel::SetText(const QString& value) {
  if (value == text) return;
  text = value;
  updateGeometry();
  update();
  QAccessibleEvent event(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

int WrappingLabel::heightForWidth(int width) const {
  const QFontMetrics metrics(font());
  int bottom = 0;
  for (const Cell& cell : LayoutCells(text, QRect(0, 0, width, 1 << 20), MeasureWith(metrics))) {
    bottom = std::max(bottom, cell.rect.bottom() + 1);
  }
  return std::max(bottom, minimumHeight());
}

QSize WrappingLabel::sizeHint() const {
  const int width = std::max(this->width(), minimumWidth());
  return {width, heightForWidth(width)};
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

namespace {

// Characters of the scripts written without spaces between words (Chinese
// characters, kana, their punctuation and full-width forms): a line may break
// before or after any of them.
bool WrittenWithoutSpaces(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x312F) ||
         (c >= 0x31A0 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFF9F) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Hangul letters: Korean separates words with spaces, so a line never
// breaks between two of them.
bool IsHangul(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
         (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF);
}

char32_t BaseOf(const QString& unit) {
  if (unit.isEmpty()) return 0;
  if (unit.size() > 1 && unit[0].isHighSurrogate() && unit[1].isLowSurrogate()) {
    return QChar::surrogateToUcs4(unit[0], unit[1]);
  }
  return unit[0].unicode();
}

// A space a line may end at: it hangs past the right edge there and is not
// carried to the next line. No-break spaces are not.
bool IsBreakingSpace(const QString& unit) {
  const char32_t c = BaseOf(unit);
  return c != 0xA0 && c != 0x2007 && c != 0x202F && QChar::isSpace(c) && c != u'\n';
}

// Where a line may break, for each unit of one text line: before unit k.
std::vector<bool> BreakOpportunities(const std::vector<QString>& units) {
  std::vector<bool> before(units.size(), false);
  QString joined;
  std::vector<qsizetype> offsets;
  for (const QString& u : units) {
    offsets.push_back(joined.size());
    joined += u;
  }
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, joined);
  for (std::size_t k = 1; k < units.size(); ++k) {
    finder.setPosition(offsets[k]);
    const char32_t previous = BaseOf(units[k - 1]);
    const char32_t next = BaseOf(units[k]);
    bool allowed = finder.isAtBoundary();
    if (IsHangul(previous) && IsHangul(next)) allowed = false;
    if ((WrittenWithoutSpaces(previous) || WrittenWithoutSpaces(next)) &&
        !IsBreakingSpace(units[k])) {
      allowed = true;
    }
    before[k] = allowed;
  }
  return before;
}

// One text line wrapped at a width: the units of each visual line with
// their offsets from the left edge.
struct Placed {
  std::size_t unit;
  int x;
  int width;
};
struct Flow {
  std::vector<std::vector<Placed>> lines;
  std::vector<std::size_t> wrapStarts;  // first unit of each line after a wrap
};

Flow FlowLine(const std::vector<QString>& units, int width,
              const std::function<int(const QString&)>& widthOf) {
  const std::vector<bool> breakBefore = BreakOpportunities(units);
  Flow flow;
  flow.lines.emplace_back();
  int x = 0;
  const auto startLine = [&](std::size_t firstUnit, std::vector<Placed> carried) {
    // The old line loses the spaces it ended with; the new one starts with
    // the carried units, without leading spaces.
    auto& old = flow.lines.back();
    while (!old.empty() && IsBreakingSpace(units[old.back().unit])) old.pop_back();
    std::vector<Placed> line;
    x = 0;
    for (const Placed& p : carried) {
      if (line.empty() && IsBreakingSpace(units[p.unit])) continue;
      line.push_back({p.unit, x, p.width});
      x += p.width;
    }
    flow.lines.push_back(std::move(line));
    flow.wrapStarts.push_back(firstUnit);
  };
  for (std::size_t i = 0; i < units.size(); ++i) {
    const int w = widthOf(units[i]);
    const bool space = IsBreakingSpace(units[i]);
    auto* line = &flow.lines.back();
    if (space && line->empty() && !flow.wrapStarts.empty()) continue;  // after a wrap
    if (x + w > width && !line->empty()) {
      if (space) {
        // It hangs past the edge; whatever follows goes to the next line.
        x += w;
        continue;
      }
      // The last place on this line where it may break, else a break
      // inside the word, just before this unit.
      const std::size_t first = line->front().unit;
      std::size_t at = i;
      while (at > first && !breakBefore[at]) --at;
      if (at == first) at = i;
      std::vector<Placed> carried;
      while (!line->empty() && line->back().unit >= at) {
        carried.insert(carried.begin(), line->back());
        line->pop_back();
      }
      startLine(at, std::move(carried));
      line = &flow.lines.back();
      if (space && line->empty()) continue;
    }
    line->push_back({i, x, w});
    x += w;
  }
  return flow;
}

}  // namespace

WrappingLabel::Layout WrappingLabel::LayoutText(const QString& value, const QRect& area,
                                                const Measure& measure) {
  Layout layout;
  if (value.isEmpty()) return layout;
  const std::vector<QString> chars = Characters(value);
  // A text repeats few distinct characters, and measuring one means shaping
  // it: each is measured once.
  QHash<QString, QSize> sizes;
  const auto measured = [&](const QString& c) {
    auto found = sizes.constFind(c);
    if (found == sizes.cend()) found = sizes.insert(c, measure(c));
    return *found;
  };
  const std::function<int(const QString&)> widthOf = [&](const QString& c) {
    return measured(c).width();
  };
  const int lineHeight = measured(chars.front()).height() + 2;
  // Right and bottom edges are exclusive, as in the area's left + width.
  const int bottom = area.y() + area.height();

  // The text lines between the line feeds.
  std::vector<std::vector<QString>> textLines(1);
  for (const QString& c : chars) {
    if (c == QLatin1String("\n")) {
      textLines.emplace_back();
    } else {
      textLines.back().push_back(c);
    }
  }
  const auto blank = [](const std::vector<QString>& line) {
    for (const QString& u : line) {
      if (!IsBreakingSpace(u)) return false;
    }
    return true;
  };

  int lineTop = area.y();
  bool firstLine = true;
  bool full = false;
  for (std::size_t t = 0; t < textLines.size() && !full; ++t) {
    // A text line that wraps takes the following ones in while the last one
    // taken in wraps too, so that no remainder is left on a line of its own.
    std::vector<QString> units = textLines[t];
    std::size_t lastStart = 0;
    Flow flow = FlowLine(units, area.width(), widthOf);
    while (t + 1 < textLines.size() && !blank(textLines[t + 1]) && !flow.wrapStarts.empty() &&
           flow.wrapStarts.back() > lastStart) {
      const auto& next = textLines[++t];
      if (!units.empty() && !(WrittenWithoutSpaces(BaseOf(units.back())) &&
                              WrittenWithoutSpaces(BaseOf(next.front())))) {
        units.push_back(QStringLiteral(" "));
      }
      lastStart = units.size();
      units.insert(units.end(), next.begin(), next.end());
      flow = FlowLine(units, area.width(), widthOf);
    }
    const std::vector<bool> breakBefore =
        flow.wrapStarts.empty() ? std::vector<bool>() : BreakOpportunities(units);
    for (std::size_t l = 0; l < flow.lines.size(); ++l) {
      if (!firstLine) {
        lineTop += lineHeight;
        if (lineTop + lineHeight > bottom) {
          full = true;
          break;
        }
      }
      firstLine = false;
      // A break where none is allowed: the word was wider than the area.
      if (l > 0 && !breakBefore[flow.wrapStarts[l - 1]]) layout.wordBroken = true;
      for (const Placed& p : flow.lines[l]) {
        layout.cells.push_back(
            {QRect(area.x() + p.x, lineTop, p.width, lineHeight), units[p.unit]});
      }
    }
  }
  // Complete when every character other than a space found its place.
  std::size_t drawable = 0;
  for (const auto& line : textLines) {
    for (const QString& u : line) drawable += IsBreakingSpace(u) ? 0 : 1;
  }
  std::size_t drawn = 0;
  for (const Cell& cell : layout.cells) drawn += IsBreakingSpace(cell.text) ? 0 : 1;
  layout.complete = drawn == drawable && lineHeight <= area.height();
  return layout;
}

std::vector<WrappingLabel::Cell> WrappingLabel::LayoutCells(const QString& value, const QRect& area,
                                                            const Measure& measure) {
  return LayoutText(value, area, measure).cells;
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
