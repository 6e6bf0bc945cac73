// The four shared fonts of the windows (9, 12, 14 and 16 points), created
// once for the screen's vertical resolution and used by every window.
// The face is string 201; where that face is not installed the platform's
// general user-interface face is used instead.
#pragma once

#include <QFont>
#include <QString>

namespace velmora {

// (Re)creates the four fonts for `dpiY` logical dots per inch (vertical).
// Until the first call the fonts are made for 96 dpi.
void CreateUiFonts(int dpiY);

// The vertical resolution of the primary screen (96 without a screen).
int ScreenDpiY();

const QFont& UiFont9();
const QFont& UiFont12();
const QFont& UiFont14();
const QFont& UiFont16();

// A font in the shared style of `points` points for `dpiY`: pixel height
// points * dpiY / 72 rounded to the nearest integer, normal weight, the face
// of UiFontFamily().
QFont MakeUiFont(int points, int dpiY);
// The same style for a cell height given in pixels (the navigation items'
// fonts are sized that way).
QFont MakeUiFontForCell(int cellPixels);

// String 201 when such a face is installed, else the platform's default
// user-interface face.
QString UiFontFamily();

}  // namespace velmora
