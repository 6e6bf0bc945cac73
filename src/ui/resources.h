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

// The raw bytes of PNG resource `id`; empty when it is missing.
QByteArray PngResourceData(int id);

// The application icon at every size the program carries.
QIcon AppIcon();

// Makes the compiled-in resources available. Safe to call more than once
// and from any thread; the functions above call it themselves.
void InitAppResources();

}  // namespace velmora
