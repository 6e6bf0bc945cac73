// The length limit of the fields the user types into, and the note that
// says when an edit did not fit: typing into a full field is refused, a paste
// keeps the whole characters that fit and drops the rest, and either way a
// short note just below the field says so at once, long before Save.
#pragma once

#include <cstddef>

class QLabel;
class QLineEdit;
class QWidget;

namespace velmora {

// Holds `field` to `maxBytes` of UTF-8 and, when `maxUnits` is not negative,
// to as many UTF-16 units, with the note.
void LimitField(QLineEdit* field, std::size_t maxBytes, int maxUnits = -1);

// Shows the note below `field`, only while the field has the keyboard (the
// user is editing it, not the program filling it in). It stays a few seconds,
// until the keyboard leaves the field, or until the next note.
void ShowTextCutNote(QWidget* field);

// The note of `window` while it is shown, else null.
QLabel* ShownTextCutNote(const QWidget* window);

}  // namespace velmora
