// NavigationItem: one item of the main window's navigation column. A coloured box
// that shows whether its page is the current one, lights up under the mouse,
// selects its page on a click and moves the selection with the Up and Down
// arrow keys (wrapping round the three pages); Space and Enter choose its
// page. With the keyboard focus it shows a dotted frame inside its edge.
// Screen readers hear it as a page tab (controls/control_accessibility).
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace velmora {

// What a navigation item asks of the window that owns the pages.
class NavigationItemOwner {
 public:
  virtual ~NavigationItemOwner() = default;
  // Show page `index` (0 Wi-Fi, 1 streaming service, 2 social media).
  virtual void SelectPage(int index) = 0;
  // The labels drawn over the items take their colour from the items'
  // states; repaint them after an item's hover state changed.
  virtual void RepaintNavigationLabels() = 0;
};

class NavigationItem : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCurrent = 0;     // state: this item's page is shown
  static constexpr int kNotCurrent = 1;  // state: another page is shown
  static constexpr int kPageCount = 3;

  // Blues dark enough for white text on them to read (contrast above 4.5).
  static inline const QColor kCurrentColor{51, 102, 221};
  static inline const QColor kHoverColor{34, 80, 190};
  static inline const QColor kIdleColor{241, 241, 241};

  explicit NavigationItem(QWidget* parent = nullptr);
  ~NavigationItem() override;

  // Set by the owner when it lays the column out.
  void SetOwner(NavigationItemOwner* value) { owner = value; }
  void SetIndex(int value) { index = value; }
  // Whether the item reacts to the mouse and the keys at all.
  void SetItemEnabled(bool value) { enabled = value; }
  // kCurrent or kNotCurrent; any other value draws nothing. Repaints.
  void SetState(int value);
  // 0: the small font (9 pixels), otherwise the large one (12 pixels).
  void SetUseLargeFont(int value);
  // Face of both fonts; by default the application font's family.
  void SetFaceName(const QString& face);
  // Replaces both fonts (the owner's shared font style). Repaints.
  void SetFonts(const QFont& small, const QFont& large);

  void SetText(const QString& value);
  // Shows the item's page, as a click does (nothing when not enabled).
  void Choose();
  const QString& Text() const { return text; }

  NavigationItemOwner* Owner() const { return owner; }
  int Index() const { return index; }
  bool ItemEnabled() const { return enabled; }
  int State() const { return state; }
  bool Hovered() const { return hovered; }
  int UseLargeFont() const { return useLargeFont; }
  const QFont& SmallFont() const { return smallFont; }
  const QFont& LargeFont() const { return largeFont; }

  // The background colour the current state, hover and enabled flags give;
  // invalid for a state that draws nothing.
  QColor BackgroundColor() const;
  // The colour of the item's own text on that background.
  QColor TextColor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void MakeFonts(const QString& face);

  QFont smallFont;
  QFont largeFont;
  int useLargeFont = 0;
  int state = kNotCurrent;
  bool enabled = false;
  bool hovered = false;
  NavigationItemOwner* owner = nullptr;
  int index = 3;
  QString text;
};

}  // namespace velmora
