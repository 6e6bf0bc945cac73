/*
 * Builds a message dialog from three texts handed in by the caller: a caption, a larger first line
 * and a smaller second line, with an OK button below. The constructor does all the work: it
 * prepares the window, adds the two lines through AddLine and then the button, and keeps the texts
 * and line controls in members.
 */
#include "app/dialogs/dlg_cmf_save.h"

#include "app/app_strings.h"
#include "app/dialogs/about_entry.h"
#include "app/dialogs/dialog_support.h"
#include "app/ui_fonts.h"
#include "controls/expand_static.h"

namespace velmora {
namespace {

// The line becomes a child of `parent`, which deletes it, so the returned pointer must not be
// deleted by the caller.
CExpandStatic* AddLine(QWidget& parent, int id, const QString& text, const QRect& geometry,
                       const QFont& font) {
  auto* line = new CExpandStatic(&parent);
  line->setObjectName(ControlName(id));
  line->setFont(font);
  line->SetTransparent(true);
  line->SetTextColor(Qt::black);
  line->SetText(text);
  line->setGeometry(geometry);
  return line;
}

}  // namespace

DLGCMFSave::DLGCMFSave(const QString& caption_, const QString& firstLine_,
                       const QString& secondLine_, QWidget* parent)
    : TrackedDialog(parent), caption(caption_), firstLine(firstLine_), secondLine(secondLine_) {
  InstallAboutEntry(this);
  PrepareDialog(*this, caption, QSize(780, 180), true);
  // Fonts of this dialog's own, made for the resolution of its screen.
  const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
  // The rows are stacked by hand: the first line covers y 22 to 43, the second 46 to 125, and the
  // button starts at 127. A taller second line would run into the button.
  firstLineText = AddLine(*this, kFirstLineId, firstLine, QRect(22, 22, 736, 22), MakeUiFont(16, dpi));
  secondLineText = AddLine(*this, kSecondLineId, secondLine, QRect(22, 46, 736, 80), MakeUiFont(12, dpi));
  AddButton(*this, kIdOk, AppStrings::Get().Ok(), QRect(678, 127, 90, 21));
}

DLGCMFSave::~DLGCMFSave() = default;

}  // namespace velmora
