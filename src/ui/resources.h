// PNG images and the application icon compiled into the program
// (":/png/<id>.png", ":/icons/velmora-<size>.png").
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>

namespace velmora {

// The pictures the windows draw; each value is the number of its file in
// res/png ("<n>.png", and "<n>@2x.png" drawn at twice the size).
enum class Picture : int {
  None = 0,
  SummaryPanel = 131,    // the summary's panel, with a pointer to the camera
  Warning = 132,         // warning triangle
  Camera = 133,          // the camera
  SettingSet = 134,      // status: set
  SettingMissing = 135,  // status: missing
  FacebookMark = 136,
  TwitterMark = 137,
  StreamingMark = 138,
  OneCamera = 139,       // the connection dialog: one camera connected
  SeveralCameras = 140,  // several cameras connected
  NoCamera = 141,        // no camera connected
  ReadFailed = 142,      // a camera connected whose settings could not be read
  AccountFrame = 167,    // frame over an account's picture
  BlankStatus = 172,     // no status icon
  AppPicture = 173,      // the program's own picture (About)
};

// The decoded image of PNG resource `id`; a null pixmap when it is missing
// or cannot be decoded.
QPixmap PngResource(Picture id);

// The raw bytes of PNG resource `id` for the displays the application
// shows on now (the device pixel ratio of QGuiApplication, 1 without one);
// empty when it is missing.
QByteArray PngResourceData(Picture id);
// The same for a display of `devicePixelRatio`: above 1 the picture drawn
// at twice the size (":/png/<id>@2x.png"), so that it stays sharp on a
// 200 % display; the normal one where there is no such picture.
QByteArray PngResourceData(Picture id, qreal devicePixelRatio);

// The application icon at every size the program carries.
QIcon AppIcon();

// Makes the compiled-in resources available. Safe to call more than once
// and from any thread; the functions above call it themselves.
void InitAppResources();

}  // namespace velmora
