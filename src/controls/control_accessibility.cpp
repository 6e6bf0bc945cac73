/*
 * Registers one factory with Qt's accessibility that picks an interface by an object's type. Tabs
 * and wrapping text get subclasses that read the widget anew on each query and keep no copy of its
 * text or state; pictures need only a plain QAccessibleWidget with the graphic role. What a
 * subclass doesn't decide goes on to QAccessibleWidget.
 */
#include "controls/control_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <mutex>

#include "controls/navigation_item.h"
#include "controls/picture_label.h"
#include "controls/wrapping_label.h"

namespace velmora {
namespace {

class NavigationItemAccessible : public QAccessibleWidget {
 public:
  explicit NavigationItemAccessible(NavigationItem* item)
      : QAccessibleWidget(item, QAccessible::PageTab) {}

  NavigationItem* Item() const { return static_cast<NavigationItem*>(widget()); }

  QString text(QAccessible::Text kind) const override {
    // An accessibleName set on the widget wins; the item's own text is the fallback.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return Item()->Text();
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    state.selected = Item()->State() == NavigationItem::kCurrent;
    // ItemEnabled() is the item's own flag, apart from QWidget's, so either one being off reports
    // the tab as disabled; a new item starts that way.
    state.disabled = state.disabled || !Item()->ItemEnabled();
    return state;
  }

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == pressAction()) {
      // Choose() checks the enabled flag and the index range itself, so pressing a disabled item
      // changes nothing.
      Item()->Choose();
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

class WrappingTextAccessible : public QAccessibleWidget {
 public:
  explicit WrappingTextAccessible(WrappingLabel* text)
      : QAccessibleWidget(text, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      return static_cast<WrappingLabel*>(widget())->Text();
    }
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* DescribeControl(const QString&, QObject* object) {
  if (auto* item = qobject_cast<NavigationItem*>(object)) return new NavigationItemAccessible(item);
  if (auto* text = qobject_cast<WrappingLabel*>(object)) return new WrappingTextAccessible(text);
  if (auto* picture = qobject_cast<PictureLabel*>(object)) {
    return new QAccessibleWidget(picture, QAccessible::Graphic);
  }
  // Null leaves the object to Qt's other factories.
  return nullptr;
}

}  // namespace

void InstallControlAccessibility() {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(DescribeControl); });
}

}  // namespace velmora
