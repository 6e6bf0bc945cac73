#include "controls/navigation_item.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/control_accessibility.h"

namespace velmora {

NavigationItem::NavigationItem(QWidget* parent) : QWidget(parent) {
  // The owner gives the current item the keyboard focus so that the arrow
  // keys reach it.
  setFocusPolicy(Qt::ClickFocus);
  InstallControlAccessibility();
  MakeFonts(QApplication::font().family());
}

NavigationItem::~NavigationItem() = default;

void NavigationItem::MakeFonts(const QString& face) {
  smallFont = QFont(face);
  smallFont.setPixelSize(9);
  smallFont.setWeight(QFont::Normal);
  largeFont = QFont(face);
  largeFont.setPixelSize(12);
  largeFont.setWeight(QFont::Normal);
  update();
}

void NavigationItem::SetFaceName(const QString& face) { MakeFonts(face); }

void NavigationItem::SetFonts(const QFont& small, const QFont& large) {
  smallFont = small;
  largeFont = large;
  update();
}

void NavigationItem::SetState(int value) {
  if (state == value) return;
  const bool wasCurrent = state == kCurrent;
  state = value;
  update();
  if (wasCurrent != (state == kCurrent)) {
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
  }
}

void NavigationItem::Choose() {
  if (enabled && owner != nullptr && index >= 0 && index < kPageCount) owner->SelectPage(index);
}

void NavigationItem::SetUseLargeFont(int value) {
  useLargeFont = value;
  update();
}

void NavigationItem::SetText(const QString& value) {
  text = value;
  update();
  QAccessibleEvent event(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

QColor NavigationItem::BackgroundColor() const {
  const bool lit = enabled && hovered;
  switch (state) {
    case kCurrent:
      return lit ? kHoverColor : kCurrentColor;
    case kNotCurrent:
      return lit ? kHoverColor : kIdleColor;
    default:
      return {};
  }
}

QColor NavigationItem::TextColor() const {
  // Fixed as the boxes are: white on the blue of the current and the lit
  // item, black on the light grey of the others.
  const bool blue = state == kCurrent || (enabled && hovered);
  return blue ? QColor(Qt::white) : QColor(Qt::black);
}

void NavigationItem::paintEvent(QPaintEvent*) {
  if (state != kCurrent && state != kNotCurrent) return;
  QPainter painter(this);
  const QRect area = rect();
  painter.fillRect(area, BackgroundColor());
  if (state == kCurrent) {
    painter.setPen(QPen(kCurrentColor, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
  }
  if (!text.isEmpty()) {
    painter.setFont(useLargeFont != 0 ? largeFont : smallFont);
    painter.setPen(TextColor());
    painter.drawText(area.translated(6, 3), Qt::AlignLeft | Qt::AlignTop, text);
  }
  if (hasFocus()) {
    // The focus mark: a dotted frame in the text's colour, which reads on
    // the blue and on the grey alike, clear of the texts drawn over the item.
    painter.setPen(QPen(TextColor(), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(3, 3, -4, -4));
  }
}

void NavigationItem::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void NavigationItem::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

void NavigationItem::enterEvent(QEnterEvent* event) {
  if (enabled) {
    hovered = true;
    update();
    if (owner != nullptr) owner->RepaintNavigationLabels();
  }
  QWidget::enterEvent(event);
}

void NavigationItem::leaveEvent(QEvent* event) {
  if (enabled) {
    hovered = false;
    update();
    if (owner != nullptr) owner->RepaintNavigationLabels();
  }
  QWidget::leaveEvent(event);
}

void NavigationItem::mousePressEvent(QMouseEvent* event) {
  if (enabled && event->button() == Qt::LeftButton && owner != nullptr) {
    owner->SelectPage(index);
  }
  QWidget::mousePressEvent(event);
}

void NavigationItem::keyPressEvent(QKeyEvent* event) {
  // Space and Enter choose the item's page, as a click does.
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Choose();
      event->accept();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void NavigationItem::keyReleaseEvent(QKeyEvent* event) {
  // A held key repeats as press/release pairs; act once, on the real release.
  if (enabled && !event->isAutoRepeat() && owner != nullptr && index >= 0 && index < kPageCount) {
    if (event->key() == Qt::Key_Down) {
      owner->SelectPage((index + 1) % kPageCount);
    } else if (event->key() == Qt::Key_Up) {
      owner->SelectPage((index + kPageCount - 1) % kPageCount);
    }
  }
  QWidget::keyReleaseEvent(event);
}

}  // namespace velmora
