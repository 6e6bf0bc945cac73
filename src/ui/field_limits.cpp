/*
 * Keeps a line edit within its length limit and tells the user when text was cut. The validator
 * that LimitField installs signals Shortened, and ShowTextCutNote then reuses the window's note
 * label, or creates it, and has it place itself below the field. The label is found again by its
 * object name, so no pointer to it is kept.
 */
#include "ui/field_limits.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>

#include "controls/text_fit.h"
#include "ui/ui_fonts.h"

namespace velmora {
namespace {

constexpr int kNoteMs = 5000;
const char kNoteName[] = "text-cut-note";

// A tip-like label over the window's controls. Not a tool tip: a tool tip
// goes at the next key, which for Ctrl+V is the release of V.
class TextCutNote : public QLabel {
 public:
  explicit TextCutNote(QWidget* window) : QLabel(window) {
    setObjectName(QLatin1String(kNoteName));
    setTextFormat(Qt::PlainText);
    setFont(UiFont12());
    setAutoFillBackground(true);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setFrameShape(QFrame::Box);
    setMargin(3);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (now != field_) hide();
    });
  }

  void ShowBelow(QWidget* field) {
    field_ = field;
    //% "Too long: only the part that fits was kept."
    setText(qtTrId("text-cut-note"));
    adjustSize();
    QWidget* window = parentWidget();
    QPoint at = field->mapTo(window, QPoint(0, field->height() + 2));
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow:
    // in a window 300 wide, a note 340 wide gets the range 0 to 0 and starts at the left edge.
    at.setX(std::clamp(at.x(), 0, std::max(0, window->width() - width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, window->height() - height())));
    move(at);
    raise();
    show();
    // Starting a running timer restarts it, so a repeated note gets its full time again.
    timer_.start(kNoteMs);
  }

 private:
  QPointer<QWidget> field_;
  QTimer timer_;
};

}  // namespace

void LimitField(QLineEdit* field, std::size_t maxBytes, int maxUnits) {
  auto* validator = new FittingValidator(maxBytes, maxUnits, field);
  field->setValidator(validator);
  QObject::connect(validator, &FittingValidator::Shortened, field,
                   [field] { ShowTextCutNote(field); });
}

void ShowTextCutNote(QWidget* field) {
  if (field == nullptr || !field->hasFocus()) return;
  QWidget* window = field->window();
  // The cast relies on the name: no other label directly under the window may be called kNoteName.
  auto* note = static_cast<TextCutNote*>(
      window->findChild<QLabel*>(QLatin1String(kNoteName), Qt::FindDirectChildrenOnly));
  if (note == nullptr) note = new TextCutNote(window);
  note->ShowBelow(field);
}

QLabel* ShownTextCutNote(const QWidget* window) {
  auto* note = window->findChild<QLabel*>(QLatin1String(kNoteName), Qt::FindDirectChildrenOnly);
  return note != nullptr && note->isVisible() ? note : nullptr;
}

}  // namespace velmora
