#include "controls/navigation_item.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velmora {

NavigationItem::NavigationItem(QWidget* parent) : QWidget(parent) {
  // The owner gives the current item the keyboard focus so that the arrow
  // keys reach it.
  setFocusPolicy(Qt::ClickFocus);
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
  state = value;
  update();
}

void NavigationItem::SetUseLargeFont(int value) {
  useLargeFont = value;
  update();
}

void NavigationItem::SetText(const QString& value) {
  text = value;
  update();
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
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area.translated(6, 3), Qt::AlignLeft | Qt::AlignTop, text);
  }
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
