/*
 * Gives a window a single action that answers both F1 and the context menu, and runs AboutDialog
 * modally when triggered. The action's object name is what marks a window as already served.
 */
#include "ui/dialogs/about_entry.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "ui/app_strings.h"
#include "ui/dialogs/about_dialog.h"

namespace velmora {
namespace {

const char kAboutActionName[] = "aboutEntry";

}  // namespace

QAction* InstallAboutEntry(QWidget* window) {
  if (window == nullptr) return nullptr;
  // Direct children only: a dialog owned by this window may carry an entry of its own.
  if (auto* existing = window->findChild<QAction*>(QLatin1String(kAboutActionName),
                                                   Qt::FindDirectChildrenOnly)) {
    return existing;
  }
  const QString text = AppStrings::Get().AboutText();
  // Leaves the window's menu policy untouched.
  if (text.isEmpty()) return nullptr;
  auto* action = new QAction(text, window);
  action->setObjectName(QLatin1String(kAboutActionName));
  action->setShortcut(QKeySequence(Qt::Key_F1));
  action->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(action, &QAction::triggered, window, [window] { ShowAboutDialog(window); });
  window->addAction(action);
  window->setContextMenuPolicy(Qt::ActionsContextMenu);
  return action;
}

void ShowAboutDialog(QWidget* parent) {
  AboutDialog about(parent);
  about.exec();
}

}  // namespace velmora
