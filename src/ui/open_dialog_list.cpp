#include "ui/open_dialog_list.h"

#include <QHideEvent>
#include <QShowEvent>

#include <algorithm>

namespace velmora {
namespace {

std::vector<QPointer<QWidget>>& List() {
  static std::vector<QPointer<QWidget>> list;
  return list;
}

void DropDeleted() {
  auto& list = List();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const QPointer<QWidget>& p) { return p.isNull(); }),
             list.end());
}

}  // namespace

void OpenDialogList::Add(QWidget* dialog) {
  if (dialog == nullptr) return;
  DropDeleted();
  auto& list = List();
  if (std::find(list.begin(), list.end(), dialog) == list.end()) list.emplace_back(dialog);
}

void OpenDialogList::Remove(QWidget* dialog) {
  auto& list = List();
  // A dialog being destroyed no longer matches its QPointer, so compare the
  // stored raw address as well.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->data() == dialog) {
      list.erase(std::next(it).base());
      break;
    }
  }
  DropDeleted();
}

std::vector<QWidget*> OpenDialogList::Dialogs() {
  std::vector<QWidget*> result;
  for (const auto& p : List()) {
    if (!p.isNull()) result.push_back(p.data());
  }
  return result;
}

std::size_t OpenDialogList::Count() { return Dialogs().size(); }

void OpenDialogList::CloseAll() {
  // Copy first: closing a dialog removes it from the list.
  const std::vector<QPointer<QWidget>> snapshot = List();
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    if (!it->isNull()) (*it)->close();
  }
}

OpenDialogRegistration::OpenDialogRegistration(QWidget* dialog) : dialog_(dialog) {
  OpenDialogList::Add(dialog);
}

OpenDialogRegistration::~OpenDialogRegistration() { OpenDialogList::Remove(dialog_.data()); }

TrackedDialog::TrackedDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

TrackedDialog::~TrackedDialog() { OpenDialogList::Remove(this); }

// Spontaneous show and hide events come from the window system (a window
// minimised and restored): the dialog is still open then and stays listed,
// so that CloseAll still reaches it.
void TrackedDialog::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) OpenDialogList::Add(this);
  QDialog::showEvent(event);
}

void TrackedDialog::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) OpenDialogList::Remove(this);
  QDialog::hideEvent(event);
}

}  // namespace velmora
