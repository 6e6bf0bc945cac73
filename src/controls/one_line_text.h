// OneLineText: keeps a multi-line text control to one line of limited
// length. Every edit goes through FitEdit's rule: line breaks typed or pasted
// are removed, typing into a full text is refused, a paste keeps the whole
// characters that fit and drops the rest (Shortened() says so at once). The
// lines the control wraps into are spaced one and a half lines apart.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QTextEdit;

namespace velmora {

class OneLineText : public QObject {
  Q_OBJECT
 public:
  using Fits = std::function<bool(const QString&)>;

  // Watches `edit` (and is its child); `fits` says whether a whole text fits.
  OneLineText(QTextEdit* edit, Fits fits);

  // The text as last kept.
  const QString& Text() const { return text_; }
  // Shows `text` as it is (a value from elsewhere, not an edit: it is not
  // fitted and Edited() is not emitted).
  void Show(const QString& text);
  // Puts `text` into the control as an edit of what it holds: it is fitted
  // and Edited() is emitted when it changed.
  void Enter(const QString& text);
  // Spaces the control's lines (after the program replaced its text).
  void SpaceLines();

 signals:
  // The user (or Enter) changed the text; `text` is what was kept.
  void Edited(const QString& text);
  // An edit lost characters that did not fit.
  void Shortened();

 private:
  void OnTextChanged();

  QTextEdit* edit_;
  Fits fits_;
  QString text_;
  bool quiet_ = false;
};

}  // namespace velmora
