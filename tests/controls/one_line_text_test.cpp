#include "controls/one_line_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "controls/check_caption.h"
#include "controls/text_fit.h"
#include "controls/wrapping_label.h"

namespace velmora {
namespace {

// A field that holds at most ten characters.
class OneLineTextTest : public ::testing::Test {
 protected:
  OneLineTextTest()
      : text_(&edit_, [](const QString& t) { return FitsLimits(t, 100, 10); }),
        edited_(&text_, &OneLineText::Edited),
        shortened_(&text_, &OneLineText::Shortened) {}

  QTextEdit edit_;
  OneLineText text_;
  QSignalSpy edited_;
  QSignalSpy shortened_;
};

TEST_F(OneLineTextTest, EditsKeepOneLineOfWhatFits) {
  const struct {
    const char* what;
    QString before;
    QString insert;  // pasted at the end
    QString kept;
    bool shortened;
  } cases[] = {
      {"a paste that fits", "abc", "def", "abcdef", false},
      {"line breaks are dropped", "ab", "c\nd\r\ne\u2029f", "abcdef", false},
      {"a paste over the limit keeps what fits", "abcdefgh", "ijkl", "abcdefghij", true},
      {"a full field refuses a key", "abcdefghij", "k", "abcdefghij", true},
      {"a surrogate pair stays whole", "abcdefghi", "\U0001F600", "abcdefghi", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    text_.Show(c.before);
    edited_.clear();
    shortened_.clear();
    edit_.setFocus();
    edit_.moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(c.insert);
    edit_.paste();
    EXPECT_EQ(ExactPlainText(&edit_), c.kept);
    EXPECT_EQ(text_.Text(), c.kept);
    EXPECT_EQ(shortened_.count(), c.shortened ? 1 : 0);
    EXPECT_EQ(edited_.count(), c.kept != c.before ? 1 : 0);
    // The cursor stays after what was kept of the paste.
    EXPECT_EQ(edit_.textCursor().position(), c.kept.size());
  }
}

TEST_F(OneLineTextTest, ShownTextsAreNotEditsButEnteredOnesAre) {
  // A value from elsewhere is shown whole, even when it is too long.
  text_.Show(QStringLiteral("a text far longer than ten"));
  EXPECT_EQ(ExactPlainText(&edit_), QStringLiteral("a text far longer than ten"));
  EXPECT_EQ(edited_.count(), 0);
  // Entered, it is fitted like a paste into the text shown before.
  text_.Show(QString());
  text_.Enter(QStringLiteral("0123456789abc"));
  EXPECT_EQ(text_.Text(), QStringLiteral("0123456789"));
  ASSERT_EQ(edited_.count(), 1);
  EXPECT_EQ(edited_.at(0).at(0).toString(), QStringLiteral("0123456789"));
  // The line spacing is no edit.
  text_.SpaceLines();
  EXPECT_EQ(edited_.count(), 1);
}

TEST(CheckCaption, AClickOnTheCaptionClicksAnEnabledBox) {
  QWidget window;
  auto* box = new QCheckBox(&window);
  auto* caption = new QLabel(QStringLiteral("Record"), &window);
  AttachCheckCaption(caption, box);
  QSignalSpy clicked(box, &QCheckBox::clicked);
  QTest::mouseClick(caption, Qt::LeftButton);
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(clicked.count(), 1);
  QTest::mouseClick(caption, Qt::RightButton);
  EXPECT_TRUE(box->isChecked());
  box->setEnabled(false);
  QTest::mouseClick(caption, Qt::LeftButton);
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(caption->buddy(), box);
}

// In a layout, a wrapping label is as tall as its text at the width it gets:
// a longer text grows its row and pushes what follows down.
TEST(WrappingLabelInALayout, ALongerTextGrowsItsRow) {
  QWidget window;
  window.setFixedWidth(200);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* label = new WrappingLabel;
  label->setMinimumHeight(20);
  auto* below = new QWidget;
  below->setFixedHeight(10);
  layout->addWidget(label);
  layout->addWidget(below);
  layout->addStretch(1);
  window.resize(200, 600);
  window.show();

  const QFontMetrics metrics(label->font());
  const auto needed = [&] {
    return WrappingLabel::LayoutText(label->Text(), QRect(0, 0, label->width(), label->height()),
                                     WrappingLabel::MeasureWith(metrics));
  };
  label->SetText(QStringLiteral("short"));
  layout->activate();
  EXPECT_EQ(label->height(), 20) << "the minimum height holds a short text";
  label->SetText(QStringLiteral("a text of many words that needs several lines at this width"));
  layout->activate();
  EXPECT_GT(label->height(), 20);
  EXPECT_TRUE(needed().complete) << "the text is cut";
  EXPECT_EQ(below->y(), label->geometry().bottom() + 1);
}

}  // namespace
}  // namespace velmora
