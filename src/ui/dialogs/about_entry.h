// The About entry of the program's windows. Linux desktops give a program no
// window menu to extend, so the entry goes where desktop users look for it:
// the window's context menu (right click on an empty part of the window or
// on a plain text) and the F1 key. Both open AboutDialog modally over the
// window.
#pragma once

class QAction;
class QWidget;

namespace velmora {

// Installs the entry on `window` once (further calls return the same action)
// and returns its action, or nullptr when the About text is empty. The
// window's context-menu policy becomes Qt::ActionsContextMenu; a window that
// shows a context menu of its own adds the returned action to that menu
// instead.
QAction* InstallAboutEntry(QWidget* window);

// Opens AboutDialog modally over `parent` and returns when it is closed.
void ShowAboutDialog(QWidget* parent);

}  // namespace velmora
