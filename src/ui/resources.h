// PNG images and the application icon compiled into the program
// (":/png/<id>.png", ":/icons/velmora-<size>.png").
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>

namespace velmora {

// The decoded image of PNG resource `id`; a null pixmap when it is missing
// or cannot be decoded.
QPixmap PngResource(int id);

// The raw bytes of PNG resource `id` for the displays the application
// shows on now (the device pixel ratio of QGuiApplication, 1 without one);
// empty when it is missing.
QByteArray PngResourceData(int id);
// The same for a display of `devicePixelRatio`: above 1 the picture drawn
// at twice the size (":/png/<id>@2x.png"), so that it stays sharp on a
// 200 % display; the normal one where there is no such picture.
QByteArray PngResourceData(int id, qreal devicePixelRatio);

// The application icon at every size the program carries.
QIcon AppIcon();

// Makes the compiled-in resources available. Safe to call more than once
// and from any thread; the functions above call it themselves.
void InitAppResources();

}  // namespace velmora
