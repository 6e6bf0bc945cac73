#include "ui/dialogs/about_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

#include "controls/metrics.h"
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

  using namespace metrics;
  // The dialog grows to the right when a text (a long copyright line, a
  // long translation) needs more than its width.
  constexpr QSize kClientSize{384, 192};
  PrepareDialog(*this, strings.AboutText(), kClientSize, false);

  PictureLabel* picture = MakePicture(*this, QStringLiteral("picture"), kAppPicturePng,
                                      QSize(kAboutPictureSide, kAboutPictureSide));
  picture->setAccessibleName(name);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  texts->setContentsMargins(0, 0, kMessageTextInset, 0);
  const struct {
    const char* name;
    const QString* text;
    const QFont* font;
    int spacing;  // above the text
    int height;
  } lines[] = {{"name", &name, &UiFont16(), 0, kAboutNameHeight},
               {"version", &version, &UiFont9(), kAboutNameSpacing, kAboutLineHeight},
               {"copyright", &copyright, &UiFont9(), kAboutLineSpacing, kAboutLineHeight}};
  for (const auto& line : lines) {
    QLabel* text =
        MakeText(*this, QString::fromLatin1(line.name), *line.text, *line.font, line.height);
    // One line each: the dialog widens instead.
    text->setWordWrap(false);
    texts->addSpacing(line.spacing);
    texts->addWidget(text);
  }

  auto* link = new LinkText(licensing, this, [this] { OpenLicense(); });
  link->setObjectName(QStringLiteral("licenseLink"));
  link->setFont(UiFont9());
  link->setTextFormat(Qt::PlainText);
  link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  link->setMinimumHeight(kAboutLineHeight);
  texts->addSpacing(kAboutLinkSpacing);
  // Only the text itself is the link, not the empty rest of its line.
  texts->addWidget(link, 0, Qt::AlignLeft);
  texts->addStretch(1);

  auto* top = new QHBoxLayout;
  top->setSpacing(kMessagePictureSpacing);
  top->addWidget(picture, 0, Qt::AlignTop);
  top->addLayout(texts, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kAboutDialogMargins);
  layout->setSpacing(0);
  layout->addLayout(top, 1);
  QPushButton* ok = MakeButton(*this, DialogButton::Ok, strings.Ok());
  ok->setFont(UiFont12());
  layout->addLayout(MakeButtonRow({ok}));
  FitDialog(*this, kClientSize);
  // Enter closes the dialog; the link is reached with Tab.
  ok->setFocus();
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::OpenLicense() {
  LicenseDialog license(this);
  license.exec();
}

}  // namespace velmora
