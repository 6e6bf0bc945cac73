#include "controls/dialog_keys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace velmora {
namespace {

bool IsEnter(const QKeyEvent& key) {
  if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  return modifiers == Qt::NoModifier;
}

// Alt, or Alt with Shift, and a printable character: what a mnemonic is.
bool IsMnemonic(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (!(modifiers & Qt::AltModifier) || (modifiers & (Qt::ControlModifier | Qt::MetaModifier))) {
    return false;
  }
  const QString text = key.text();
  return !text.isEmpty() && text.at(0).isPrint();
}

// Controls that turn a printable key into an edit: text fields take it as
// text, combo boxes and lists select the entry it starts.
bool TakesText(const QObject* control) {
  return qobject_cast<const QLineEdit*>(control) != nullptr ||
         qobject_cast<const QTextEdit*>(control) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(control) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(control) != nullptr ||
         qobject_cast<const QComboBox*>(control) != nullptr ||
         qobject_cast<const QAbstractItemView*>(control) != nullptr;
}

class DialogKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A key press reaches this filter only when no shortcut took it, so an
    // enabled button's mnemonic has already run by now.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (IsEnter(key)) {
      auto* button = qobject_cast<QPushButton*>(watched);
      // Default and auto-default buttons press themselves.
      if (button == nullptr || button->autoDefault() || button->isDefault()) return false;
      if (button->isEnabled() && button->isVisible()) button->click();
      return true;
    }
    if (IsMnemonic(key) && TakesText(watched)) {
      QApplication::beep();
      return true;
    }
    return false;
  }
};

}  // namespace

void InstallDialogKeys() {
  static const QString kName = QStringLiteral("velmora-dialog-keys");
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || app->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly) != nullptr) {
    return;
  }
  auto* keys = new DialogKeys(app);
  keys->setObjectName(kName);
  app->installEventFilter(keys);
}

}  // namespace velmora
