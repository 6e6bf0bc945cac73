/*
 * Checks how text is broken into lines, first as pure geometry and then as drawn pixels. The
 * layout functions take the measuring function as an argument, so the geometry tests use made-up
 * character sizes and do not depend on installed fonts. They return cells of text with rectangles,
 * which a helper turns back into lines by vertical position. The drawing tests use a real font, so
 * they look for ink in bands one line high instead of comparing exact glyphs.
 */
#include "controls/wrapping_label.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "render_helpers.h"

namespace velmora {
namespace {

// Every character 10 wide and 10 high, so lines are 12 high.
QSize FixedCell(const QString&) { return {10, 10}; }

// Rebuilds the lines of a layout from the cells' positions; lines that hold
// no cell (made by line feeds) come out empty.
std::vector<QString> Lines(const std::vector<WrappingLabel::Cell>& cells, const QRect& area) {
  std::vector<QString> lines;
  for (const auto& cell : cells) {
    const auto line = static_cast<std::size_t>((cell.rect.top() - area.top()) / 12);
    if (lines.size() <= line) lines.resize(line + 1);
    lines[line] += cell.text;
  }
  return lines;
}

struct WrapCase {
  // Also becomes the suffix of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores.
  const char* name;
  QString text;
  QSize area;
  std::vector<QString> lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure;
// without it the raw bytes of the struct would be printed.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrappingLabelWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrappingLabelWrap, BreaksLinesAsExpected) {
  const WrapCase& c = GetParam();
  const QRect area(QPoint(0, 0), c.area);
  EXPECT_EQ(Lines(WrappingLabel::LayoutCells(c.text, area, FixedCell), area), c.lines);
}

// With cells 10 wide, a width of 50 holds five characters, and a height of 35 holds two lines, as
// a third would need 36. A text line that had to wrap flows on into the next: "ab cd ef\ngh" at
// width 50 leaves "ef" over, and its line feed turns into a space, giving "ef gh". A text line
// that ends without wrapping keeps its line feed. Spaces that hang past the edge get no cell, so
// they are missing from the expected lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrappingLabelWrap,
    ::testing::Values(
        WrapCase{"Empty", "", {100, 100}, {}},
        WrapCase{"FitsExactlyOnOneLine", "abc", {30, 12}, {"abc"}},
        WrapCase{"LongWordBreaksAtTheRightEdge", "abcdefgh", {35, 100}, {"abc", "def", "gh"}},
        WrapCase{"SpaceAtTheEdgeHangsAndIsNotCarried", "a b cd", {30, 100}, {"a b", "cd"}},
        WrapCase{"WordsStayWhole", "ab cd efg", {60, 100}, {"ab cd", "efg"}},
        WrapCase{"SpacesInsideALineAreKept", "a  b", {100, 100}, {"a  b"}},
        WrapCase{"HyphenIsAPlaceToBreak", "ab-cdef", {50, 100}, {"ab-", "cdef"}},
        WrapCase{"NoBreakSpaceHoldsWordsTogether",
                 QString::fromUtf8("ab cÂ "
                                   "d"),
                 {50, 100},
                 {"ab", QString::fromUtf8("cÂ "
                                          "d")}},
        WrapCase{"WrappedTextLinesFlowOn",
                 "ab cd ef\ngh ij\nkl",
                 {50, 100},
                 {"ab cd", "ef gh", "ij kl"}},
        WrapCase{"FlowEndsWithTheTextLineThatFits",
                 "ab cd ef\ngh\nkl",
                 {50, 100},
                 {"ab cd", "ef gh", "kl"}},
        WrapCase{"LineThatFitsKeepsItsLineFeed", "ab cd\nef", {50, 100}, {"ab cd", "ef"}},
        WrapCase{"EmptyLineEndsTheFlow", "ab cd ef\n\ngh", {50, 100}, {"ab cd", "ef", "", "gh"}},
        WrapCase{"KoreanBreaksOnlyAtSpaces",
                 QString::fromUtf8("가나다 라마바"),
                 {50, 100},
                 {QString::fromUtf8("가나다"), QString::fromUtf8("라마바")}},
        WrapCase{"LatinNextToKanaMayBreak",
                 QString::fromUtf8("USBケーブル"),
                 {40, 100},
                 {QString::fromUtf8("USBケ"), QString::fromUtf8("ーブル")}},
        WrapCase{"JapaneseLinesFlowWithoutASpace",
                 QString::fromUtf8("転送が完了\nしました"),
                 {40, 100},
                 {QString::fromUtf8("転送が完"), QString::fromUtf8("了しまし"),
                  QString::fromUtf8("た")}},
        WrapCase{"LeadingLineFeedGivesEmptyFirstLine", "\nab", {100, 100}, {"", "ab"}},
        WrapCase{"TwoLineFeedsGiveAnEmptyLine", "a\n\nb", {100, 100}, {"a", "", "b"}},
        WrapCase{"LineFeedAfterAFullLine", "abc\nd", {30, 100}, {"abc", "d"}},
        WrapCase{"WrapStopsBeforeALineThatDoesNotFit", "abcdefghi", {30, 35}, {"abc", "def"}},
        WrapCase{"LineFeedStopsBeforeALineThatDoesNotFit", "ab\ncd\nef", {30, 24}, {"ab", "cd"}},
        WrapCase{"SurrogatePairStaysWhole",
                 QString::fromUtf8("a\xF0\x9F\x98\x80"
                                   "bc"),
                 {20, 100},
                 {QString::fromUtf8("a\xF0\x9F\x98\x80"), "bc"}},
        WrapCase{"CombiningMarkStaysWithItsBase",
                 QString::fromUtf8("ae\xCC\x81x"),
                 {20, 100},
                 {QString::fromUtf8("ae\xCC\x81"), "x"}},
        WrapCase{"JapaneseWithoutSpaces",
                 QString::fromUtf8("転送が完了しました"),
                 {40, 100},
                 {QString::fromUtf8("転送が完"), QString::fromUtf8("了しまし"),
                  QString::fromUtf8("た")}}),
    [](const ::testing::TestParamInfo<WrapCase>& param) { return std::string(param.param.name); });

TEST(WrappingLabel, CellsFollowEachOtherFromTheAreaOrigin) {
  const QRect area(5, 7, 25, 100);
  const auto cells = WrappingLabel::LayoutCells(
      "ab\nc", area, [](const QString& c) { return QSize(c == "a" ? 8 : 12, 10); });
  ASSERT_EQ(cells.size(), 3U);
  // A cell takes its measured width but the full line height, 10 plus 2. So "b" starts at 5 + 8 =
  // 13, and "c", after the line feed, is back at x = 5 with its top at 7 + 12 = 19.
  EXPECT_EQ(cells[0].rect, QRect(5, 7, 8, 12));
  EXPECT_EQ(cells[1].rect, QRect(13, 7, 12, 12));
  EXPECT_EQ(cells[2].rect, QRect(5, 19, 12, 12));
  EXPECT_EQ(WrappingLabel::LineHeight("ab", FixedCell), 12);
  EXPECT_EQ(WrappingLabel::LineHeight("", FixedCell), 0);
}

TEST(WrappingLabel, LayoutTellsWhetherTheTextFitsWhole) {
  struct Case {
    const char* text;
    QSize area;
    bool complete;
    // Independent of `complete`: "abcdef" at width 40 becomes "abcd" and "ef", which shows the
    // whole text and still splits a word.
    bool wordBroken;
  };
  const Case cases[] = {
      {"ab cd", {50, 12}, true, false},      // one line, exactly
      {"ab cd", {40, 24}, true, false},      // two lines at a space
      {"ab cd", {40, 12}, false, false},     // the second line has no room
      {"abcdef", {40, 24}, true, true},      // a word wider than the area
      {"ab\n\ncd", {50, 30}, false, false},  // the last line is cut
      {"ab\n", {50, 12}, true, false},       // a final line feed needs no room
      {"ab  ", {20, 12}, true, false},       // spaces past the edge hang
  };
  for (const Case& c : cases) {
    const auto layout = WrappingLabel::LayoutText(c.text, QRect(QPoint(0, 0), c.area), FixedCell);
    EXPECT_EQ(layout.complete, c.complete) << c.text << " in " << c.area.width();
    EXPECT_EQ(layout.wordBroken, c.wordBroken) << c.text << " in " << c.area.width();
  }
}

// At width 15, "b" measures 40 and can fit on no line. It is placed alone all the same, as a
// layout that kept waiting for room would never get past it.
TEST(WrappingLabel, CharacterWiderThanTheControlGetsALineOfItsOwn) {
  const QRect area(0, 0, 15, 100);
  const auto cells = WrappingLabel::LayoutCells(
      "abc", area, [](const QString& c) { return QSize(c == "b" ? 40 : 10, 10); });
  EXPECT_EQ(Lines(cells, area), (std::vector<QString>{"a", "b", "c"}));
}

// The control on a window-coloured parent, drawing in a 20-pixel font.
struct ExpandFixture {
  ExpandFixture() : text(&host) {
    test::PaintAsWindow(host, QSize(200, 120));
    QFont font = text.font();
    font.setPixelSize(20);
    text.setFont(font);
    text.setGeometry(0, 0, 200, 120);
    // The same 2 pixels that the layout adds to a measured height, so a band of this height
    // matches one drawn line.
    lineHeight = QFontMetrics(font).height() + 2;
  }
  // Must stay above the label: members are destroyed in reverse order, so the label leaves its
  // parent before the parent would delete it.
  QWidget host;
  WrappingLabel text;
  int lineHeight = 0;
};

TEST(WrappingLabel, DrawsLinesWhereTheLayoutPutsThem) {
  ExpandFixture f;
  f.text.SetText("\nMM");
  const QImage image = test::Render(f.host);
  const int h = f.lineHeight;
  // The leading line feed draws nothing but still takes up a line, which puts the letters in the
  // second band.
  EXPECT_FALSE(test::HasInkOtherThan(image, QRect(0, 0, 200, h), test::kWindowBackground));
  EXPECT_TRUE(test::HasInkOtherThan(image, QRect(0, h, 200, h), test::kWindowBackground));
}

TEST(WrappingLabel, NoPartialLineBelowTheLastOneThatFits) {
  ExpandFixture f;
  // Room for two and a half lines, so the third of the four would be cut in half and has to be
  // left out entirely.
  f.text.setGeometry(0, 0, 200, f.lineHeight * 2 + f.lineHeight / 2);
  f.text.SetText("M\nM\nM\nM");
  const QImage image = test::Render(f.host);
  EXPECT_TRUE(test::HasInkOtherThan(image, QRect(0, f.lineHeight, 200, f.lineHeight),
                                    test::kWindowBackground));
  // The rectangle reaches below the image, and the helper clips it, so this covers both the spare
  // half line and the window under the control.
  EXPECT_FALSE(
      test::HasInkOtherThan(image, QRect(0, f.lineHeight * 2, 200, 120), test::kWindowBackground));
}

TEST(WrappingLabel, TextColourAndBackgroundMode) {
  struct Case {
    bool transparent;
    QColor cellBackground;
  };
  for (const Case c : {Case{true, test::kWindowBackground}, Case{false, QColor(Qt::white)}}) {
    ExpandFixture f;
    QPalette palette = f.text.palette();
    // White differs from the parent's grey. With the inherited palette, a filled cell and a
    // transparent one would look the same.
    palette.setColor(QPalette::Window, Qt::white);
    f.text.setPalette(palette);
    f.text.SetTransparent(c.transparent);
    f.text.SetTextColor(Qt::red);
    f.text.SetText("_");
    const QImage image = test::Render(f.host);
    // The top-left corner of the underscore's cell holds no glyph.
    EXPECT_EQ(test::At(image, 1, 1), c.cellBackground) << c.transparent;
    // Outside the cell the window shows in both modes.
    EXPECT_EQ(test::At(image, 150, 100), test::kWindowBackground);
    // Smoothed glyph edges are blends of two colours, so one pixel of pure red anywhere in the
    // first 20 columns of the line is enough.
    bool red = false;
    for (int y = 0; y < f.lineHeight && !red; ++y) {
      for (int x = 0; x < 20 && !red; ++x) red = test::At(image, x, y) == QColor(Qt::red);
    }
    EXPECT_TRUE(red) << c.transparent;
  }
}

}  // namespace
}  // namespace velmora
