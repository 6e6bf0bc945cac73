/*
 * Supplies the steps from which a dialog is assembled: PrepareDialog sets title, colours and a
 * first size, the Make functions create named controls, and FitDialog computes the final size. The
 * caller puts the controls into a layout between the first and the last step. Controls are created
 * as children of the dialog or page, which therefore deletes them.
 */
#include "ui/dialogs/dialog_support.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

#include "controls/metrics.h"
#include "controls/picture_label.h"
#include "ui/resources.h"

namespace velmora {

// For example, id 12 gives "ctl12".
QString ControlName(int id) { return QStringLiteral("ctl%1").arg(id); }

void PrepareDialog(QDialog& dialog, const QString& caption, QSize client, bool withIcon) {
  dialog.setWindowTitle(caption);
  if (withIcon) {
    const QIcon icon = AppIcon();
    if (!icon.isNull()) dialog.setWindowIcon(icon);
  }
  UseFixedPanel(dialog, kWindowBackgroundColor);
  dialog.setAutoFillBackground(true);
  // A first size only; FitDialog replaces it once the layout's needs are known.
  dialog.setFixedSize(client);
}

// Call it after the last control has been added; without a layout the dialog keeps the size it
// has.
void FitDialog(QDialog& dialog, QSize client) {
  QLayout* layout = dialog.layout();
  if (layout == nullptr) return;
  layout->activate();
  const int width = std::max(client.width(), layout->totalMinimumSize().width());
  // The height is asked for at the final width, since wrapped text needs fewer lines in a wider
  // dialog. With a client size of 480 x 180, a layout at least 520 wide and 210 high at that
  // width, the result is 520 x 210.
  const int height =
      std::max({client.height(), layout->totalMinimumSize().height(),
                layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : 0});
  dialog.setFixedSize(width, height);
  // Placed now, not only when first shown, so that the dialog's controls
  // are where they will be from the start.
  layout->invalidate();
  layout->activate();
}

QLabel* MakeText(QWidget& parent, const QString& name, const QString& text, const QFont& font,
                 int minimumHeight) {
  auto* label = new QLabel(text, &parent);
  label->setObjectName(name);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setMinimumHeight(std::max(minimumHeight, QFontMetrics(font).height()));
  return label;
}

QPushButton* MakeButton(QDialog& dialog, DialogButton role, const QString& text,
                        const QString& name) {
  auto* button = new QPushButton(text, &dialog);
  button->setMinimumSize(metrics::kButtonSize);
  // Pins the height only, so the minimum width set above still lets a long text widen the button.
  button->setFixedHeight(metrics::kButtonSize.height());
  switch (role) {
    case DialogButton::Ok:
      button->setObjectName(name.isEmpty() ? QStringLiteral("ok") : name);
      button->setDefault(true);
      QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
      break;
    case DialogButton::Cancel:
      button->setObjectName(name.isEmpty() ? QStringLiteral("cancel") : name);
      QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject);
      break;
    // Gets neither a default name nor a connection; an empty name stays empty.
    case DialogButton::Other:
      button->setObjectName(name);
      break;
  }
  return button;
}

QHBoxLayout* MakeButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->setSpacing(metrics::kButtonSpacing);
  // The stretch in front pushes the buttons to the right, in the order given.
  row->addStretch(1);
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}

PictureLabel* MakePicture(QWidget& parent, const QString& name, Picture image, QSize size) {
  auto* picture = new PictureLabel(&parent);
  picture->setObjectName(name);
  picture->setFixedSize(size);
  picture->SetImageBytes(PngResourceData(image));
  return picture;
}

QLabel* MakePageLabel(QWidget* parent, const QString& name, const QFont& font) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kPanelTextColor);
  label->setPalette(palette);
  return label;
}

QLabel* MakeServiceNotice(QWidget* parent, const QFont& font) {
  auto* notice = new QLabel(parent);
  notice->setObjectName(QStringLiteral("serviceNotice"));
  notice->setFont(font);
  notice->setTextFormat(Qt::PlainText);
  notice->setWordWrap(true);
  notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette colors = notice->palette();
  colors.setColor(QPalette::WindowText, QColor(0xC0, 0x00, 0x00));
  notice->setPalette(colors);
  // Hidden explicitly, so that showing the page does not show the notice with it.
  notice->hide();
  return notice;
}

void SetPageBackground(QWidget& page) {
  // A child widget does not paint its Window colour by itself; the palette set next needs this to
  // become visible.
  page.setAutoFillBackground(true);
  UseFixedPanel(page, kPageBackgroundColor);
}

void UseFixedPanel(QWidget& widget, const QColor& panel) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, panel);
  // The text colour is set per group because disabled text gets its own grey, while the panel
  // colour above goes to all groups at once.
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::WindowText, kPanelTextColor);
  }
  palette.setColor(QPalette::Disabled, QPalette::WindowText, kPanelDisabledTextColor);
  widget.setPalette(palette);
}

}  // namespace velmora
