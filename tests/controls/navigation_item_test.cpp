/*
 * Checks a navigation item by sending it mouse, hover and key events and looking at two results:
 * the pixels it paints and the calls it makes to its owner. A fixture places the item on a parent
 * of known colour and connects it to an owner that records page selections and counts label
 * repaints. Tests adjust state, index or enabled flag first, then send events, then compare.
 * Events are delivered synchronously, so results can be read straight after sending.
 */
#include "controls/navigation_item.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "render_helpers.h"

namespace velmora {
namespace {

struct RecordingOwner : NavigationItemOwner {
  void SelectPage(int index) override { pages.push_back(index); }
  void RepaintNavigationLabels() override { ++labelRepaints; }
  std::vector<int> pages;
  int labelRepaints = 0;
};

// One navigation item, 40 x 30 at (5, 5) on a window-coloured parent.
struct ItemFixture {
  // The owner is declared after the item, so it is handed over in the body, when all members
  // exist.
  ItemFixture() : item(&host) {
    test::PaintAsWindow(host, QSize(60, 50));
    item.setGeometry(5, 5, 40, 30);
    item.SetOwner(&owner);
    item.SetIndex(0);
    item.SetItemEnabled(true);
  }
  void Enter() {
    // The same point in item, window and global coordinates: (10, 10) inside an item placed at (5,
    // 5) is (15, 15) in the parent, which is treated as lying at the screen origin.
    QEnterEvent enter(QPointF(10, 10), QPointF(15, 15), QPointF(15, 15));
    QCoreApplication::sendEvent(&item, &enter);
  }
  void Leave() {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&item, &leave);
  }
  // Must stay ahead of the item: the item is its child but not heap allocated, so it has to be
  // destroyed first and detach itself, or the parent would try to delete it.
  QWidget host;
  NavigationItem item;
  RecordingOwner owner;
};

TEST(NavigationItem, ColoursFollowStateHoverAndEnabled) {
  const QColor current = NavigationItem::kCurrentColor;
  const QColor hover = NavigationItem::kHoverColor;
  const QColor idle = NavigationItem::kIdleColor;
  const QColor none = test::kWindowBackground;
  struct Case {
    const char* name;
    int state;
    bool enabled;
    bool mouseOver;
    QColor inside;
    QColor edge;
  };
  // Hovering changes the inside of an enabled item, but the border of the current one keeps its
  // colour. A disabled item looks the same with the mouse over it as without.
  const Case cases[] = {
      {"current", 0, true, false, current, current},
      {"current hovered keeps its border", 0, true, true, hover, current},
      {"current, disabled, mouse over", 0, false, true, current, current},
      {"not current", 1, true, false, idle, idle},
      {"not current hovered", 1, true, true, hover, hover},
      {"not current, disabled, mouse over", 1, false, true, idle, idle},
      {"other state draws nothing", 2, true, true, none, none},
  };
  for (const Case& c : cases) {
    ItemFixture f;
    f.item.SetState(c.state);
    f.item.SetItemEnabled(c.enabled);
    if (c.mouseOver) f.Enter();
    const QImage image = test::Render(f.host);
    EXPECT_EQ(test::At(image, 25, 20), c.inside) << c.name;
    // The item covers x 5 to 44 and y 5 to 34, so these are two opposite corners and a point on
    // the top and left edges. The points (4, 4) and (45, 35) checked below lie just outside.
    for (const QPoint p : {QPoint(5, 5), QPoint(44, 34), QPoint(25, 5), QPoint(5, 20)}) {
      EXPECT_EQ(test::At(image, p.x(), p.y()), c.edge) << c.name << " at " << p.x() << "," << p.y();
    }
    EXPECT_EQ(test::At(image, 4, 4), none) << c.name;
    EXPECT_EQ(test::At(image, 45, 35), none) << c.name;
  }
}

TEST(NavigationItem, HoverAndLeaveRepaintTheOwnersLabels) {
  ItemFixture f;
  f.Enter();
  EXPECT_TRUE(f.item.Hovered());
  // Exactly one repaint also shows that setting up the fixture asked for none.
  EXPECT_EQ(f.owner.labelRepaints, 1);
  f.Leave();
  EXPECT_FALSE(f.item.Hovered());
  EXPECT_EQ(f.owner.labelRepaints, 2);
  EXPECT_TRUE(f.owner.pages.empty());
}

TEST(NavigationItem, DisabledItemIgnoresTheMouse) {
  ItemFixture f;
  f.item.SetItemEnabled(false);
  f.Enter();
  QTest::mouseClick(&f.item, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  f.Leave();
  EXPECT_FALSE(f.item.Hovered());
  EXPECT_EQ(f.owner.labelRepaints, 0);
  EXPECT_TRUE(f.owner.pages.empty());
}

TEST(NavigationItem, LeftClickSelectsTheItemsPage) {
  ItemFixture f;
  // An index other than the fixture's 0 proves that the reported page is the item's own.
  f.item.SetIndex(2);
  QTest::mouseClick(&f.item, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_TRUE(f.owner.pages.empty());
  QTest::mouseClick(&f.item, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(f.owner.pages, std::vector<int>{2});
}

TEST(NavigationItem, ArrowKeysMoveTheSelectionRoundThePages) {
  struct Case {
    int index;
    Qt::Key key;
    bool enabled;
    std::vector<int> pages;
  };
  // Down gives the next of three pages and Up the previous, wrapping at the ends: Down from 2
  // selects 0, Up from 0 selects 2. Left, Right and an index of 3, past the last page, select
  // nothing.
  const Case cases[] = {
      {0, Qt::Key_Down, true, {1}}, {1, Qt::Key_Down, true, {2}}, {2, Qt::Key_Down, true, {0}},
      {0, Qt::Key_Up, true, {2}},   {1, Qt::Key_Up, true, {0}},   {2, Qt::Key_Up, true, {1}},
      {0, Qt::Key_Left, true, {}},  {1, Qt::Key_Right, true, {}}, {3, Qt::Key_Down, true, {}},
      {0, Qt::Key_Down, false, {}},
  };
  for (const Case& c : cases) {
    ItemFixture f;
    f.item.SetIndex(c.index);
    f.item.SetItemEnabled(c.enabled);
    QTest::keyPress(&f.item, c.key);
    EXPECT_TRUE(f.owner.pages.empty()) << "press alone selects nothing";
    QTest::keyRelease(&f.item, c.key);
    EXPECT_EQ(f.owner.pages, c.pages) << "index " << c.index << " key " << c.key;
  }
}

TEST(NavigationItem, HeldKeyMovesOnceOnTheFinalRelease) {
  ItemFixture f;
  // The last argument marks this release as auto-repeat, the kind sent while a key is held down;
  // it must not move the selection.
  QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
  QCoreApplication::sendEvent(&f.item, &repeated);
  EXPECT_TRUE(f.owner.pages.empty());
  QTest::keyRelease(&f.item, Qt::Key_Down);
  EXPECT_EQ(f.owner.pages, std::vector<int>{1});
}

TEST(NavigationItem, WithoutOwnerNothingBreaks) {
  ItemFixture f;
  // Hover, click and Down at index 0 would each call the owner, so all three paths meet the null
  // pointer; hover is still tracked.
  f.item.SetOwner(nullptr);
  f.Enter();
  QTest::mouseClick(&f.item, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QTest::keyRelease(&f.item, Qt::Key_Down);
  EXPECT_TRUE(f.item.Hovered());
}

}  // namespace
}  // namespace velmora
