#include "ui/dialogs/about_dialog.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

#include <algorithm>
#include <functional>

#include "controls/picture_label.h"
#include "ui/app_strings.h"
#include "ui/dialogs/dialog_support.h"
#include "ui/dialogs/license_dialog.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

const QColor kLinkColor{0, 102, 204};

// A text drawn as a link: activated by a click or, once it has the keyboard
// focus (Tab), by Space or Enter. It is underlined while it has the focus.
class LinkText : public QLabel {
 public:
  LinkText(const QString& text, QWidget* parent, std::function<void()> activate)
      : QLabel(text, parent), activate_(std::move(activate)) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, kLinkColor);
    setPalette(palette);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      activate_();
      return;
    }
    QLabel::mouseReleaseEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Space:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        activate_();
        return;
      default:
        QLabel::keyPressEvent(event);
    }
  }
  void focusInEvent(QFocusEvent* event) override {
    SetUnderline(true);
    QLabel::focusInEvent(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    SetUnderline(false);
    QLabel::focusOutEvent(event);
  }

 private:
  void SetUnderline(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
  }
  std::function<void()> activate_;
};

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : TrackedDialog(parent) {
  const AppStrings& strings = AppStrings::Get();
  //% "Velmora"
  const QString name = qtTrId("app-name");
  const QString version = strings.VersionText();
  //% "Copyright © 2026 Quorvan Corporation. All rights reserved."
  const QString copyright = qtTrId("copyright");
  //% "Licensing Info"
  const QString licensing = qtTrId("licensing-info");

  // The texts start at x 101; the dialog grows to the right when a text
  // (a long copyright line, a long translation) would not fit its width.
  QSize client(384, 192);
  const std::pair<const QString*, const QFont*> texts[] = {{&name, &UiFont16()},
                                                           {&version, &UiFont9()},
                                                           {&copyright, &UiFont9()},
                                                           {&licensing, &UiFont9()}};
  for (const auto& [text, font] : texts) {
    client.setWidth(
        std::max(client.width(), 101 + QFontMetrics(*font).horizontalAdvance(*text) + 22));
  }
  PrepareDialog(*this, strings.AboutText(), client, false);

  AddPicture(*this, kPictureId, kAppPicturePng, QRect(22, 22, 64, 64))->setAccessibleName(name);
  const int textWidth = std::max(372, client.width() - 101 - 22);
  AddText(*this, kNameId, name, QRect(101, 22, textWidth, 21), UiFont16());
  AddText(*this, kVersionId, version, QRect(101, 49, textWidth, 12), UiFont9());
  AddText(*this, kCopyrightId, copyright, QRect(101, 63, textWidth, 12), UiFont9());

  auto* link = new LinkText(licensing, this, [this] { OpenLicense(); });
  link->setObjectName(ControlName(kLicenseLinkId));
  link->setFont(UiFont9());
  link->setTextFormat(Qt::PlainText);
  link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Only the text itself is the link, not the empty rest of its line.
  const QFontMetrics metrics(UiFont9());
  link->setGeometry(101, 89, std::min(textWidth, metrics.horizontalAdvance(licensing) + 2),
                    std::max(12, metrics.height()));

  QPushButton* ok =
      AddButton(*this, kIdOk, strings.Ok(), FromBottomRight(*this, 102, 31, QSize(90, 21)));
  ok->setFont(UiFont12());
  // Enter closes the dialog; the link is reached with Tab.
  ok->setFocus();
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::OpenLicense() {
  LicenseDialog license(this);
  license.exec();
}

}  // namespace velmora
