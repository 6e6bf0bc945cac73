// Length limits on texts that the user edits: one rule for typing, pasting,
// dropping and filling a text in, so that what reaches a setting always fits
// the camera's record and nothing already there is pushed out.
#pragma once

#include <QString>
#include <QValidator>

#include <cstddef>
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
// just after what was kept of the insertion; `shortened`, when given, whether
// characters of the insertion were dropped (line breaks do not count).
QString FitEdit(const QString& previous, const QString& edited,
                const std::function<bool(const QString&)>& fits, int* cursor = nullptr,
                bool* shortened = nullptr);

// Whether `text` holds at most `maxUnits` UTF-16 units (no limit when
// negative) and its UTF-8 form at most `maxBytes` bytes.
bool FitsLimits(const QString& text, std::size_t maxBytes, int maxUnits = -1);

// The validator of a one-line field with FitEdit's rule: typing into a full
// field is refused, a paste or drop keeps the whole characters that fit and
// drops the rest, and Shortened() says when either happened, so that the
// field can show it. One validator serves one field: it remembers the
// field's last text to tell what an edit inserted (a text set from elsewhere
// counts as inserted into the one before).
class FittingValidator : public QValidator {
  Q_OBJECT
 public:
  FittingValidator(std::size_t maxBytes, int maxUnits, QObject* parent = nullptr);
  State validate(QString& input, int& pos) const override;
  std::size_t MaxBytes() const { return maxBytes_; }
  int MaxUnits() const { return maxUnits_; }

 signals:
  // An edit lost characters that did not fit (emitted while the field
  // takes the rest).
  void Shortened();

 private:
  std::size_t maxBytes_;
  int maxUnits_;
  mutable QString last_;
};

// The text of a text control exactly as it holds it: unlike toPlainText(),
// no-break spaces stay no-break spaces; paragraph and line separators come
// back as "\n".
QString ExactPlainText(const QTextEdit* edit);

}  // namespace velmora
