// Building blocks of the program's small dialogs: every control is placed in
// pixels in the dialog's client area and named after its control id, so that
// tests and the screenshot tool can find it (findChild<QLabel*>("ctl1099")).
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include "ui/resources.h"

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace velmora {

class PictureLabel;

// Background of every window of the program.
inline const QColor kWindowBackgroundColor{248, 248, 248};
// Background of the settings pages hosted in the main window.
inline const QColor kPageBackgroundColor{222, 222, 222};

// Text drawn straight on those fixed light panels (labels, check box and
// radio captions). Fixed as the panels are, so that a dark desktop palette,
// whose light text would vanish on them, does not reach it.
inline const QColor kPanelTextColor{0, 0, 0};
inline const QColor kPanelDisabledTextColor{110, 110, 110};

// Standard control ids of the dialog buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// The object name a control with id `id` carries.
QString ControlName(int id);

// Fixed client size, window background and title; with `withIcon` the
// application icon too.
void PrepareDialog(QDialog& dialog, const QString& caption, QSize client, bool withIcon);

// A static text at `geometry`, wrapping at word boundaries (and anywhere in
// scripts without spaces) and drawn from its top left corner. The box grows
// downwards when the text needs more room than `geometry` gives it (never
// less than one line of its font).
QLabel* AddText(QWidget& parent, int id, const QString& text, const QRect& geometry,
                const QFont& font);

// A push button; kIdOk accepts the dialog and is its default button,
// kIdCancel rejects it.
QPushButton* AddButton(QDialog& dialog, int id, const QString& text, const QRect& geometry);

// A picture control showing PNG resource `pngId`.
PictureLabel* AddPicture(QWidget& parent, int id, Picture image, const QRect& geometry);

// The parent's client area size minus an offset from its right and bottom
// edges, for buttons anchored to the lower right corner.
// A settings page's label: plain black text at the top left, named after
// `id`; the page places it.
QLabel* MakePageLabel(QWidget* parent, int id, const QFont& font);
// A settings page's notice that a service could not be used: dark red,
// wrapped, named "serviceNotice", hidden until the page shows a text; the
// page places it.
QLabel* MakeServiceNotice(QWidget* parent, const QFont& font);
// Fills `page` with the settings pages' background colour.
void SetPageBackground(QWidget& page);
// Gives `widget` the fixed panel colour `panel` with the panel text colours
// above (the Window and WindowText roles in every colour group); controls
// that draw their own field or face keep the desktop's pairs for those.
void UseFixedPanel(QWidget& widget, const QColor& panel);

QRect FromBottomRight(const QWidget& parent, int fromRight, int fromBottom, QSize size);

}  // namespace velmora
