#include "controls/text_fit.h"

#include <QTextDocument>
#include <QTextEdit>

namespace velmora {
namespace {

// The longest start of `text` that `fits` accepts after `before` and before
// `after`, never ending between the two halves of a surrogate pair.
QString LongestFittingStart(const QString& before, const QString& text, const QString& after,
                            const std::function<bool(const QString&)>& fits) {
  qsizetype keep = text.size();
  while (keep > 0 && !fits(before + text.left(keep) + after)) --keep;
  if (keep > 0 && text.at(keep - 1).isHighSurrogate()) --keep;
  return text.left(keep);
}

}  // namespace

bool IsLineBreak(QChar c) {
  return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

QString WithoutLineBreaks(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (!IsLineBreak(c)) out += c;
  }
  return out;
}

QString FitEdit(const QString& previous, const QString& edited,
                const std::function<bool(const QString&)>& fits, int* cursor, bool* shortened) {
  if (shortened != nullptr) *shortened = false;
  const QString before = WithoutLineBreaks(previous);
  // What the edit inserted: the text between the parts the edited text
  // shares with the previous one at its start and at its end.
  qsizetype prefix = 0;
  while (prefix < before.size() && prefix < edited.size() && before[prefix] == edited[prefix]) {
    ++prefix;
  }
  qsizetype suffix = 0;
  while (suffix < before.size() - prefix && suffix < edited.size() - prefix &&
         before[before.size() - 1 - suffix] == edited[edited.size() - 1 - suffix]) {
    ++suffix;
  }
  // Keep surrogate pairs whole on both sides of the insertion.
  if (prefix > 0 && edited[prefix - 1].isHighSurrogate()) --prefix;
  if (suffix > 0 && edited[edited.size() - suffix].isLowSurrogate()) --suffix;
  const QString head = before.left(prefix);
  const QString tail = before.right(suffix);
  const QString inserted = WithoutLineBreaks(edited.mid(prefix, edited.size() - prefix - suffix));
  const QString now = head + inserted + tail;
  if (fits(now)) {
    if (cursor != nullptr) *cursor = static_cast<int>(head.size() + inserted.size());
    return now;
  }
  if (!fits(head + tail)) {
    // Too long already (a text from elsewhere, kept as it came): what it
    // holds stays, what was deleted stays deleted, nothing is added.
    if (cursor != nullptr) *cursor = static_cast<int>(head.size());
    if (shortened != nullptr) *shortened = !inserted.isEmpty();
    return head + tail;
  }
  const QString kept = LongestFittingStart(head, inserted, tail, fits);
  if (cursor != nullptr) *cursor = static_cast<int>(head.size() + kept.size());
  if (shortened != nullptr) *shortened = true;
  return head + kept + tail;
}

bool FitsLimits(const QString& text, std::size_t maxBytes, int maxUnits) {
  return (maxUnits < 0 || text.size() <= maxUnits) &&
         static_cast<std::size_t>(text.toUtf8().size()) <= maxBytes;
}

FittingValidator::FittingValidator(std::size_t maxBytes, int maxUnits, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes), maxUnits_(maxUnits) {}

QValidator::State FittingValidator::validate(QString& input, int& pos) const {
  // Asked again about the text it holds (whether it is acceptable, or after
  // the field took a shortened text): nothing was inserted.
  if (input == last_) return Acceptable;
  bool shortened = false;
  int cursor = pos;
  const QString fitted = FitEdit(
      last_, input, [this](const QString& text) { return FitsLimits(text, maxBytes_, maxUnits_); },
      &cursor, &shortened);
  if (fitted != input) {
    input = fitted;
    pos = cursor;
  }
  last_ = fitted;
  if (shortened) emit const_cast<FittingValidator*>(this)->Shortened();
  return Acceptable;
}

QString ExactPlainText(const QTextEdit* edit) {
  QString text = edit->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

}  // namespace velmora
