#include "ui/dialogs/dialog_support.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <algorithm>

#include "controls/picture_label.h"
#include "ui/resources.h"

namespace velmora {

QString ControlName(int id) { return QStringLiteral("ctl%1").arg(id); }

void PrepareDialog(QDialog& dialog, const QString& caption, QSize client, bool withIcon) {
  dialog.setWindowTitle(caption);
  if (withIcon) {
    const QIcon icon = AppIcon();
    if (!icon.isNull()) dialog.setWindowIcon(icon);
  }
  UseFixedPanel(dialog, kWindowBackgroundColor);
  dialog.setAutoFillBackground(true);
  dialog.setFixedSize(client);
}

QLabel* AddText(QWidget& parent, int id, const QString& text, const QRect& geometry,
                const QFont& font) {
  auto* label = new QLabel(text, &parent);
  label->setObjectName(ControlName(id));
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Taller than laid out when the wrapped text needs it (a long translation,
  // a font taller than the layout assumed), so that nothing is cut off.
  QRect box = geometry;
  box.setHeight(
      std::max({box.height(), QFontMetrics(font).height(), label->heightForWidth(box.width())}));
  label->setGeometry(box);
  return label;
}

QPushButton* AddButton(QDialog& dialog, int id, const QString& text, const QRect& geometry) {
  auto* button = new QPushButton(text, &dialog);
  button->setObjectName(ControlName(id));
  button->setGeometry(geometry);
  if (id == kIdOk) {
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
  } else if (id == kIdCancel) {
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject);
  }
  return button;
}

PictureLabel* AddPicture(QWidget& parent, int id, Picture image, const QRect& geometry) {
  auto* picture = new PictureLabel(&parent, id);
  picture->setObjectName(ControlName(id));
  picture->setGeometry(geometry);
  picture->SetImageBytes(PngResourceData(image));
  return picture;
}

QRect FromBottomRight(const QWidget& parent, int fromRight, int fromBottom, QSize size) {
  return {parent.width() - fromRight, parent.height() - fromBottom, size.width(), size.height()};
}

QLabel* MakePageLabel(QWidget* parent, int id, const QFont& font) {
  auto* label = new QLabel(parent);
  label->setObjectName(ControlName(id));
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
  notice->hide();
  return notice;
}

void SetPageBackground(QWidget& page) {
  page.setAutoFillBackground(true);
  UseFixedPanel(page, kPageBackgroundColor);
}

void UseFixedPanel(QWidget& widget, const QColor& panel) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, panel);
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::WindowText, kPanelTextColor);
  }
  palette.setColor(QPalette::Disabled, QPalette::WindowText, kPanelDisabledTextColor);
  widget.setPalette(palette);
}

}  // namespace velmora
