#include "controls/tooltip_combo_box.h"

#include <QAbstractItemView>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace velmora {
namespace {

int Advance(const QString& text) {
  return QFontMetrics(TooltipComboBox::TooltipFont()).size(Qt::TextSingleLine, text).width();
}

// The tip rectangle for a text whose measured box starts at `topLeft`
// (global coordinates).
QRect TipFor(const QString& text, QPoint topLeft) {
  const QSize size = QFontMetrics(TooltipComboBox::TooltipFont()).size(Qt::TextSingleLine, text);
  return QRect(topLeft, size).adjusted(-2, -2, 2, 2);
}

bool TipShown() {
  return TooltipComboBox::TooltipWindow() != nullptr &&
         TooltipComboBox::TooltipWindow()->isVisible();
}

QString TipText() {
  return TooltipComboBox::TooltipWindow() ? TooltipComboBox::TooltipWindow()->Text() : QString();
}

void SendMove(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &move);
}

void SendLeave(QWidget* widget) {
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(widget, &leave);
}

// A 200-pixel box on a shown window. Open() fills its list, opens it and
// makes the entries exactly as wide as asked, so that entries can be built
// to fit exactly.
class TipBox : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(400, 300);
    box_ = new TooltipComboBox(&window_);
    box_->setGeometry(10, 10, 200, 24);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  void TearDown() override {
    if (box_->view()->isVisible()) box_->hidePopup();
  }

  // Fills the box, opens the list and sets the entries' width to `width`.
  void Open(const QStringList& entries, int width) {
    box_->clear();
    box_->addItems(entries);
    box_->showPopup();
    QAbstractItemView* list = box_->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    QWidget* popup = list->window();
    popup->resize(popup->width() + width - list->viewport()->width(), popup->height());
    ASSERT_EQ(Item(0).width(), width);
  }
  // The part of a row that the list shows.
  QRect Item(int row) const {
    QAbstractItemView* list = box_->view();
    return list->visualRect(list->model()->index(row, 0)) & list->viewport()->rect();
  }
  QPoint ItemTopLeftOnScreen(int row) const {
    return box_->view()->viewport()->mapToGlobal(Item(row).topLeft());
  }
  void MoveOnto(int row, int dx = 0) {
    SendMove(box_->view()->viewport(), Item(row).center() + QPoint(dx, 0));
  }

  QWidget window_;
  TooltipComboBox* box_ = nullptr;
};

TEST_F(TipBox, OnlyEntriesWiderThanTheirRowGetATip) {
  const QString exact = QStringLiteral("Weekly channel: the exact fit");
  const int width = Advance(exact);
  // The same text one character longer overflows by at least a pixel.
  const QString wider = exact + u'.';
  ASSERT_GT(Advance(wider), width);
  const QString shorter = QStringLiteral("Short");
  const QString longest = QStringLiteral("A channel title far too long for its list: ") + exact;
  ASSERT_NO_FATAL_FAILURE(Open({shorter, exact, wider, longest, QStringLiteral("A & B")}, width));

  const struct {
    int row;
    bool tip;
  } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(box_->itemText(c.row).toStdString());
    MoveOnto(c.row);
    EXPECT_EQ(TooltipComboBox::TipItem(), c.row);
    EXPECT_EQ(TipShown(), c.tip);
    if (c.tip) {
      EXPECT_EQ(TipText(), box_->itemText(c.row));
      EXPECT_EQ(TooltipComboBox::TooltipWindow()->geometry(),
                TipFor(box_->itemText(c.row), ItemTopLeftOnScreen(c.row)));
      EXPECT_TRUE(TooltipComboBox::TooltipWindow()->HideTimer().isActive());
      EXPECT_EQ(TooltipComboBox::TooltipWindow()->HideTimer().interval(),
                TooltipComboBox::kTipTimeoutMs);
    }
  }
}

TEST_F(TipBox, MovesWithinAnEntryLeaveTheTipAloneAndOtherEntriesReplaceIt) {
  const QString a = QStringLiteral("First channel with a long, long title");
  const QString b = QStringLiteral("Second channel with an even longer title");
  ASSERT_NO_FATAL_FAILURE(Open({a, b, QStringLiteral("Fits")}, 60));

  MoveOnto(0);
  ASSERT_TRUE(TipShown());
  const int shows = TooltipComboBox::TipShowCount();
  MoveOnto(0, 5);
  MoveOnto(0, -5);
  EXPECT_EQ(TooltipComboBox::TipShowCount(), shows) << "shown again within the same entry";
  EXPECT_TRUE(TipShown());

  // Straight onto the next overflowing entry: new text and place at once.
  MoveOnto(1);
  EXPECT_EQ(TooltipComboBox::TipShowCount(), shows + 1);
  EXPECT_TRUE(TipShown());
  EXPECT_EQ(TipText(), b);
  EXPECT_EQ(TooltipComboBox::TooltipWindow()->geometry(), TipFor(b, ItemTopLeftOnScreen(1)));

  // An entry that fits hides it.
  MoveOnto(2);
  EXPECT_FALSE(TipShown());
}

TEST_F(TipBox, LeavingTheListHidesTheTipAndComingBackShowsItAgain) {
  const QString a = QStringLiteral("A channel title too long for sixty pixels");
  ASSERT_NO_FATAL_FAILURE(Open({a, QStringLiteral("x")}, 60));
  MoveOnto(0);
  ASSERT_TRUE(TipShown());

  SendLeave(box_->view()->viewport());
  EXPECT_FALSE(TipShown());
  EXPECT_EQ(TooltipComboBox::TipItem(), -1);
  MoveOnto(0);
  EXPECT_TRUE(TipShown());

  // A move outside the list counts as leaving it.
  SendMove(box_->view()->viewport(), QPoint(-20, -20));
  EXPECT_FALSE(TipShown());
  MoveOnto(0);
  EXPECT_TRUE(TipShown());

  // Closing the list takes the tip with it.
  box_->hidePopup();
  EXPECT_FALSE(TipShown());
  EXPECT_EQ(TooltipComboBox::TipItem(), -1);
}

TEST_F(TipBox, TipsCanBeSwitchedOff) {
  ASSERT_NO_FATAL_FAILURE(Open({QStringLiteral("A channel title far too long")}, 40));
  box_->SetTipsEnabled(false);
  MoveOnto(0);
  EXPECT_FALSE(TipShown());
  box_->SetTipsEnabled(true);
  MoveOnto(0);
  EXPECT_TRUE(TipShown());
}

// The tip goes away on its own after kTipTimeoutMs, even with the mouse
// still on the entry, and further moves within that entry do not bring it
// back.
TEST_F(TipBox, TipHidesItselfAfterItsTimeout) {
  ASSERT_NO_FATAL_FAILURE(Open({QStringLiteral("A channel title too long to fit")}, 50));
  MoveOnto(0);
  ASSERT_TRUE(TipShown());
  QTRY_VERIFY_WITH_TIMEOUT(!TipShown(), TooltipComboBox::kTipTimeoutMs + 20000);
  const int shows = TooltipComboBox::TipShowCount();
  MoveOnto(0, 3);
  EXPECT_FALSE(TipShown());
  EXPECT_EQ(TooltipComboBox::TipShowCount(), shows);
}

// The closed box: its text must fit in the box less 2 pixels on every side
// and less the drop button.
TEST_F(TipBox, ClosedBoxShowsItsTextWhenTheMouseRestsOnIt) {
  const QString title = QStringLiteral("Evening show from the harbour");
  box_->clear();
  box_->addItem(title);
  const int textWidth = Advance(title);
  const int overhead = box_->width() - box_->ClosedTextRect().width();
  ASSERT_GT(overhead, 4) << "the drop button takes no room";

  const struct {
    const char* what;
    int boxWidth;
    bool tip;
  } cases[] = {
      {"roomy", textWidth + overhead + 30, false},
      {"exact fit", textWidth + overhead, false},
      {"one pixel short", textWidth + overhead - 1, true},
      {"narrow", textWidth / 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    box_->resize(c.boxWidth, box_->height());
    ASSERT_EQ(box_->width() - box_->ClosedTextRect().width(), overhead);
    SendLeave(box_);
    SendMove(box_, box_->rect().center());
    EXPECT_TRUE(box_->HoverPending());
    QTRY_VERIFY_WITH_TIMEOUT(!box_->HoverPending(), TooltipComboBox::kHoverDelayMs + 10000);
    EXPECT_EQ(TipShown(), c.tip);
    if (c.tip) {
      EXPECT_EQ(TipText(), title);
      EXPECT_EQ(TooltipComboBox::TooltipWindow()->geometry(),
                TipFor(title, box_->mapToGlobal(box_->ClosedTextRect().topLeft())));
    }
  }

  // Leaving the box hides the tip; a click does too, before the list opens.
  SendLeave(box_);
  EXPECT_FALSE(TipShown());
  SendMove(box_, box_->rect().center());
  QTRY_VERIFY_WITH_TIMEOUT(TipShown(), TooltipComboBox::kHoverDelayMs + 10000);
  QTest::mouseClick(box_, Qt::LeftButton, Qt::NoModifier, box_->rect().center());
  EXPECT_FALSE(TipShown());
}

// An editable box: the mouse rests on its edit field, whose whole width
// the text must fit in.
TEST_F(TipBox, EditableBoxShowsTheEditedTextWhenItOverflows) {
  box_->setEditable(true);
  QLineEdit* edit = box_->lineEdit();
  ASSERT_NE(edit, nullptr);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(box_->mapToGlobal(QPoint(5, 5))));
  QCoreApplication::sendEvent(box_, &enter);
  edit->setText(QStringLiteral("A channel title typed in, longer than the field"));
  ASSERT_GT(Advance(edit->text()), edit->width());
  SendMove(edit, edit->rect().center());
  QTRY_VERIFY_WITH_TIMEOUT(TipShown(), TooltipComboBox::kHoverDelayMs + 10000);
  EXPECT_EQ(TipText(), edit->text());
  EXPECT_EQ(TooltipComboBox::TooltipWindow()->geometry(),
            TipFor(edit->text(), edit->mapToGlobal(QPoint(0, 0))));
  SendLeave(edit);
  EXPECT_FALSE(TipShown());

  edit->setText(QStringLiteral("Short"));
  SendMove(edit, edit->rect().center());
  QTRY_VERIFY_WITH_TIMEOUT(!box_->HoverPending(), TooltipComboBox::kHoverDelayMs + 10000);
  EXPECT_FALSE(TipShown());
}

// One tip window for all boxes: created with the first, kept while any box
// lives, destroyed with the last and made again for the next.
TEST(TooltipComboBoxSharing, OneTipWindowForAllBoxes) {
  ASSERT_EQ(TooltipComboBox::TooltipWindow(), nullptr) << "a box outlived its test";
  auto first = std::make_unique<TooltipComboBox>();
  ComboItemTooltip* shared = TooltipComboBox::TooltipWindow();
  ASSERT_NE(shared, nullptr);
  EXPECT_FALSE(shared->isVisible());
  EXPECT_TRUE(shared->windowFlags().testFlag(Qt::ToolTip));
  EXPECT_TRUE(shared->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(shared->testAttribute(Qt::WA_TransparentForMouseEvents));

  auto second = std::make_unique<TooltipComboBox>();
  EXPECT_EQ(TooltipComboBox::TooltipWindow(), shared);

  // Both boxes put their tips into that one window.
  QWidget window;
  window.resize(300, 200);
  first->setParent(&window);
  second->setParent(&window);
  first->setGeometry(10, 10, 60, 24);
  second->setGeometry(10, 50, 60, 24);
  first->addItem(QStringLiteral("The first box's long entry"));
  second->addItem(QStringLiteral("The second box's long entry"));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (TooltipComboBox* box : {first.get(), second.get()}) {
    SendMove(box, box->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(TipShown(), TooltipComboBox::kHoverDelayMs + 10000);
    EXPECT_EQ(TooltipComboBox::TooltipWindow(), shared);
    EXPECT_EQ(TipText(), box->currentText());
    SendLeave(box);
    EXPECT_FALSE(TipShown());
  }

  // A box destroyed while its tip shows takes the tip down with it.
  SendMove(first.get(), first->rect().center());
  QTRY_VERIFY_WITH_TIMEOUT(TipShown(), TooltipComboBox::kHoverDelayMs + 10000);
  first.reset();
  EXPECT_EQ(TooltipComboBox::TooltipWindow(), shared);
  EXPECT_FALSE(shared->isVisible());

  second.reset();
  EXPECT_EQ(TooltipComboBox::TooltipWindow(), nullptr);

  TooltipComboBox again;
  EXPECT_NE(TooltipComboBox::TooltipWindow(), nullptr);
  EXPECT_FALSE(TooltipComboBox::TooltipWindow()->isVisible());
}

}  // namespace
}  // namespace velmora
