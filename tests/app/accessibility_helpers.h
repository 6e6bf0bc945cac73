// What a screen reader finds in a window (every visible control must have a
// role and a name it can announce), and whether every text reads on what it
// is drawn on, measured in the window's own rendering.
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "controls/wrapping_label.h"
#include "support/dark_palette.h"

namespace velmora::testing {

// The visible controls of `window` (the window itself included) that a
// screen reader could not announce: no accessible interface, no role, or an
// empty name. Containers that only hold other controls (plain panels, the
// pages, a list's viewport) and scroll bars need no name of their own.
inline QStringList ControlsWithoutName(QWidget* window) {
  QStringList nameless;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* widget : widgets) {
    if (!widget->isVisible() || widget->window() != window) continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    const QString what =
        QStringLiteral("%1 %2").arg(widget->metaObject()->className(), widget->objectName());
    if (accessible == nullptr) {
      nameless << what + QStringLiteral(" (no accessible interface)");
      continue;
    }
    const QAccessible::Role role = accessible->role();
    // Containers and a scroll area's own scroll bars need no name of their own.
    if (role == QAccessible::Client || role == QAccessible::Pane || role == QAccessible::Grouping ||
        role == QAccessible::ScrollBar) {
      continue;
    }
    // A text with nothing on the screen (an empty line) is not announced.
    if (role == QAccessible::StaticText && accessible->text(QAccessible::Name).isEmpty() &&
        accessible->text(QAccessible::Value).isEmpty()) {
      continue;
    }
    if (role == QAccessible::NoRole) {
      nameless << what + QStringLiteral(" (no role)");
    } else if (accessible->text(QAccessible::Name).trimmed().isEmpty()) {
      nameless << what + QStringLiteral(" (role %1)").arg(int(role));
    }
  }
  return nameless;
}

// The contrast ratio of two colours (1 to 21) as accessibility guidelines
// define it; 4.5 is what body text needs.
inline double ContrastRatio(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of `area` show: the background a text there is
// drawn on (the text itself covers less of its box than the background).
inline QColor MostCommonColor(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[image.pixel(x, y)];
  }
  QRgb common = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      common = it.key();
    }
  }
  return QColor::fromRgb(common);
}

// The visible, enabled texts of `window` drawn straight on a panel or a
// picture (labels, check box and radio captions, the wrapping notices)
// whose colour contrasts less than `minimum` with what they are drawn on.
inline QStringList UnreadableTexts(QWidget* window, double minimum = 4.5) {
  const QImage image = window->grab().toImage();
  const qreal scale = image.width() / qreal(window->width());
  QStringList unreadable;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisible() || !widget->isEnabled() || widget->window() != window) continue;
    QString text;
    QColor color;
    const QPalette& palette = widget->palette();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      text = label->text();
      color = palette.color(QPalette::Active, label->foregroundRole());
    } else if (qobject_cast<QCheckBox*>(widget) != nullptr ||
               qobject_cast<QRadioButton*>(widget) != nullptr) {
      text = static_cast<QAbstractButton*>(widget)->text();
      color = palette.color(QPalette::Active, QPalette::WindowText);
    } else if (auto* notice = qobject_cast<WrappingLabel*>(widget)) {
      text = notice->Text();
      color = notice->TextColor();
    }
    if (text.trimmed().isEmpty()) continue;
    const QRect box(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const QRect pixels(qRound(box.x() * scale), qRound(box.y() * scale),
                       qRound(box.width() * scale), qRound(box.height() * scale));
    const QColor background = MostCommonColor(image, pixels);
    const double ratio = ContrastRatio(color, background);
    if (ratio < minimum) {
      unreadable << QStringLiteral("%1 \"%2\": %3 on %4, contrast %5")
                        .arg(widget->objectName(), text.left(40), color.name(), background.name())
                        .arg(ratio, 0, 'f', 2);
    }
  }
  return unreadable;
}

}  // namespace velmora::testing
