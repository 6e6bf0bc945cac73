// Length limits on texts that the user edits: one rule for typing, pasting,
// dropping and filling a text in, so that what reaches a setting always fits
// the camera's record and nothing already there is pushed out.
#pragma once

#include <QString>

#include <functional>

class QTextEdit;

namespace velmora {

// True for the line breaks a text control may hold (CR, LF and the
// paragraph and line separators).
bool IsLineBreak(QChar c);
QString WithoutLineBreaks(const QString& text);

// Fits an edit of a one-line text: `previous` is the text before the edit,
// `edited` the text after it. The part the edit inserted (between what the
// two share at their start and their end) loses its line breaks and is kept
// only as far as the whole still `fits`, so a full text refuses the new
// characters instead of dropping its last ones. A text that does not fit
// even without the insertion (it came from elsewhere) is never cut: it keeps
// what it holds, loses what was deleted and takes nothing new.
// Surrogate pairs stay whole. `cursor`, when given, receives the position
// just after what was kept of the insertion.
QString FitEdit(const QString& previous, const QString& edited,
                const std::function<bool(const QString&)>& fits, int* cursor = nullptr);

// The text of a text control exactly as it holds it: unlike toPlainText(),
// no-break spaces stay no-break spaces; paragraph and line separators come
// back as "\n".
QString ExactPlainText(const QTextEdit* edit);

}  // namespace velmora
