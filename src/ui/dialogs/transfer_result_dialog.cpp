#include "ui/dialogs/transfer_result_dialog.h"

#include <QVBoxLayout>

#include "controls/metrics.h"
#include "controls/wrapping_label.h"
#include "ui/app_strings.h"
#include "ui/dialogs/about_entry.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

WrappingLabel* MakeLine(QWidget& parent, const QString& name, const QString& text,
                        const QFont& font, int minimumHeight) {
  auto* line = new WrappingLabel(&parent);
  line->setObjectName(name);
  line->setFont(font);
  line->SetTransparent(true);
  line->SetTextColor(Qt::black);
  line->SetText(text);
  line->setMinimumHeight(minimumHeight);
  return line;
}

}  // namespace

TransferResultDialog::TransferResultDialog(const QString& caption_, const QString& firstLine_,
                                           const QString& secondLine_, QWidget* parent)
    : TrackedDialog(parent), caption(caption_), firstLine(firstLine_), secondLine(secondLine_) {
  using namespace metrics;
  InstallAboutEntry(this);
  constexpr QSize kClientSize{780, 180};
  PrepareDialog(*this, caption, kClientSize, true);
  // Fonts of this dialog's own, made for the resolution of its screen.
  const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
  // Where a line needs more room than the design gives it (a long text, a
  // tall font) it grows, and the dialog with it, so that no part of the
  // message is cut off.
  firstLineText = MakeLine(*this, QStringLiteral("firstLine"), firstLine, MakeUiFont(16, dpi),
                           kMessageFirstLineRoom);
  secondLineText = MakeLine(*this, QStringLiteral("secondLine"), secondLine, MakeUiFont(12, dpi),
                            kMessageSecondLineHeight);
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, kMessageTextInset, 0);
  texts->setSpacing(0);
  texts->addWidget(firstLineText);
  texts->addWidget(secondLineText);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMessageDialogMargins);
  layout->setSpacing(kMessageButtonSpacing);
  layout->addLayout(texts);
  layout->addStretch(1);
  layout->addLayout(MakeButtonRow({MakeButton(*this, DialogButton::Ok, AppStrings::Get().Ok())}));
  FitDialog(*this, kClientSize);
}

TransferResultDialog::~TransferResultDialog() = default;

}  // namespace velmora
