/*
 * Fits edits in OnTextChanged, which compares the control's text with the last kept text_ and
 * writes the result back. While quiet_ is set, changes don't count as edits. SpaceLines() ends by
 * clearing quiet_, so it must follow a quiet section, never sit inside one.
 */
#include "controls/one_line_text.h"

#include <QSignalBlocker>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

#include "controls/text_fit.h"

namespace velmora {

OneLineText::OneLineText(QTextEdit* edit, Fits fits)
    : QObject(edit), edit_(edit), fits_(std::move(fits)) {
  edit_->setAcceptRichText(false);
  connect(edit_, &QTextEdit::textChanged, this, &OneLineText::OnTextChanged);
}

void OneLineText::Show(const QString& text) {
  text_ = text;
  quiet_ = true;
  if (ExactPlainText(edit_) != text) edit_->setPlainText(text);
  quiet_ = false;
  SpaceLines();
}

void OneLineText::Enter(const QString& text) {
  // With quiet_ off, setPlainText runs OnTextChanged before it returns.
  if (ExactPlainText(edit_) != text) edit_->setPlainText(text);
  SpaceLines();
}

void OneLineText::SpaceLines() {
  QTextBlockFormat spacing;
  spacing.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
  QTextCursor all(edit_->document());
  all.select(QTextCursor::Document);
  // A change of format is no edit.
  quiet_ = true;
  all.mergeBlockFormat(spacing);
  quiet_ = false;
}

void OneLineText::OnTextChanged() {
  if (quiet_) return;
  const QString text = ExactPlainText(edit_);
  int cursorAt = 0;
  bool shortened = false;
  const QString kept = FitEdit(text_, text, fits_, &cursorAt, &shortened);
  const bool changed = kept != text_;
  text_ = kept;
  if (kept != text) {
    quiet_ = true;
    edit_->setPlainText(kept);
    QTextCursor cursor = edit_->textCursor();
    // setPlainText moved the cursor to the start. The clamp keeps it inside the kept text: 12
    // becomes 10 when 10 characters remain.
    cursor.setPosition(std::clamp(cursorAt, 0, static_cast<int>(kept.size())));
    edit_->setTextCursor(cursor);
    quiet_ = false;
    SpaceLines();
  }
  // Signals come last, when text_ and the control already agree.
  if (shortened) emit Shortened();
  if (changed) emit Edited(kept);
}

}  // namespace velmora
