#include "ui/dialogs/transfer_result_dialog.h"

#include <QFontMetrics>

#include <algorithm>

#include "controls/wrapping_label.h"
#include "ui/app_strings.h"
#include "ui/dialogs/about_entry.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

WrappingLabel* AddLine(QWidget& parent, int id, const QString& text, const QRect& geometry,
                       const QFont& font) {
  auto* line = new WrappingLabel(&parent);
  line->setObjectName(ControlName(id));
  line->setFont(font);
  line->SetTransparent(true);
  line->SetTextColor(Qt::black);
  line->SetText(text);
  line->setGeometry(geometry);
  return line;
}

// Height the character-wrapped `text` needs at `width` in `font`.
int WrappedHeight(const QString& text, int width, const QFont& font) {
  const QFontMetrics metrics(font);
  const auto cells = WrappingLabel::LayoutCells(text, QRect(0, 0, width, 1 << 20),
                                                WrappingLabel::MeasureWith(metrics));
  int bottom = 0;
  for (const auto& cell : cells) bottom = std::max(bottom, cell.rect.y() + cell.rect.height());
  return bottom;
}

}  // namespace

TransferResultDialog::TransferResultDialog(const QString& caption_, const QString& firstLine_,
                                           const QString& secondLine_, QWidget* parent)
    : TrackedDialog(parent), caption(caption_), firstLine(firstLine_), secondLine(secondLine_) {
  InstallAboutEntry(this);
  // Fonts of this dialog's own, made for the resolution of its screen.
  const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
  const QFont firstFont = MakeUiFont(16, dpi);
  const QFont secondFont = MakeUiFont(12, dpi);

  // The lines wrap inside 736 pixels. Where a line needs more room than its
  // box (a long text, a tall font) the box, and the dialog with it, grows
  // downwards, so that no part of the message is cut off.
  constexpr int kTextWidth = 736;
  const int firstHeight = std::max(22, WrappedHeight(firstLine, kTextWidth, firstFont));
  const int secondTop = std::max(46, 22 + firstHeight);
  const int secondHeight = std::max(80, WrappedHeight(secondLine, kTextWidth, secondFont));
  const int okTop = std::max(127, secondTop + secondHeight + 1);

  PrepareDialog(*this, caption, QSize(780, okTop + 53), true);
  firstLineText =
      AddLine(*this, kFirstLineId, firstLine, QRect(22, 22, kTextWidth, firstHeight), firstFont);
  secondLineText = AddLine(*this, kSecondLineId, secondLine,
                           QRect(22, secondTop, kTextWidth, secondHeight), secondFont);
  AddButton(*this, kIdOk, AppStrings::Get().Ok(), QRect(678, okTop, 90, 21));
}

TransferResultDialog::~TransferResultDialog() = default;

}  // namespace velmora
