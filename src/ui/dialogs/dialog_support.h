// Building blocks of the program's small dialogs and settings pages: each
// control is named after its role, so that tests and the screenshot tool can
// find it (findChild<QLabel*>("headline")); the dialog's layout places it,
// with the distances of controls/metrics.h.
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

#include <initializer_list>

#include "ui/resources.h"

class QDialog;
class QHBoxLayout;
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

// The object name a control with id `id` carries.
QString ControlName(int id);

// Fixed client size, window background and title; with `withIcon` the
// application icon too.
void PrepareDialog(QDialog& dialog, const QString& caption, QSize client, bool withIcon);

// Fixes the size of a dialog laid out by its layout: the design's `client`
// size, wider where a text that does not wrap needs it, and taller where the
// wrapped texts need it at that width (a long translation, a large font).
void FitDialog(QDialog& dialog, QSize client);

// A static text named `name`, wrapping at word boundaries (and anywhere in
// scripts without spaces) and drawn from its top left corner; the dialog's
// layout places it and gives it the height its lines need, never less than
// `minimumHeight` nor one line of its font.
QLabel* MakeText(QWidget& parent, const QString& name, const QString& text, const QFont& font,
                 int minimumHeight = 0);

// What a dialog's button does: Ok accepts the dialog and is its default
// button, Cancel rejects it; the dialog connects any other.
enum class DialogButton { Ok, Cancel, Other };
// A push button named `name` (by default "ok" or "cancel" after its role),
// at least the design's button size and wider where its text needs it.
QPushButton* MakeButton(QDialog& dialog, DialogButton role, const QString& text,
                        const QString& name = QString());
// The dialog's row of buttons, at its lower right.
QHBoxLayout* MakeButtonRow(std::initializer_list<QPushButton*> buttons);

// A picture control named `name` showing PNG resource `image` at `size`.
PictureLabel* MakePicture(QWidget& parent, const QString& name, Picture image, QSize size);

// A settings page's label: plain black text at the top left, named `name`;
// the page's layout places it.
QLabel* MakePageLabel(QWidget* parent, const QString& name, const QFont& font);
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

}  // namespace velmora
