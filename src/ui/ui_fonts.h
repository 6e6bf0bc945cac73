// The four shared fonts of the windows (9, 12, 14 and 16 points), created
// once for the screen's vertical resolution and used by every window.
// The face is the text "ui-font-face"; where that face is not installed, Noto Sans (with
// Noto Sans CJK for Chinese, Japanese and Korean), and without those the
// platform's general user-interface face.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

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

// The faces of the windows' texts, first choice first: the text "ui-font-face" when such
// a face is installed; else those of Noto Sans and Noto Sans CJK (in the
// string table's regional form) that are installed; else the platform's
// default user-interface face.
QStringList UiFontFamilies();
// The first of UiFontFamilies().
QString UiFontFamily();

}  // namespace velmora
