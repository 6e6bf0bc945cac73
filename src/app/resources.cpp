#include "app/resources.h"

#include <QFile>

#include <mutex>

#ifdef VELMORA_HAVE_RESOURCES
// The resource initialiser generated from res/velmora.qrc has to be called from
// the global namespace.
static void InitCompiledResources() { Q_INIT_RESOURCE(velmora); }
#else
static void InitCompiledResources() {}
#endif

namespace velmora {

void InitAppResources() {
  static std::once_flag once;
  std::call_once(once, [] { InitCompiledResources(); });
}

QByteArray PngResourceData(int id) {
  InitAppResources();
  QFile file(QStringLiteral(":/png/%1.png").arg(id));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QPixmap PngResource(int id) {
  QPixmap pixmap;
  const QByteArray data = PngResourceData(id);
  if (!data.isEmpty()) pixmap.loadFromData(data, "PNG");
  return pixmap;
}

QIcon AppIcon() {
  // Adding the files decodes every size, which costs more than anything else
  // the windows do at start-up; the program and each of its windows use the
  // same icon, so it is made once (window thread only, like every window).
  // It is never destroyed: pixmaps must not outlive the application object.
  static const QIcon* const icon = [] {
    InitAppResources();
    auto* made = new QIcon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
      const QString path = QStringLiteral(":/icons/velmora-%1.png").arg(size);
      if (QFile::exists(path)) made->addFile(path, QSize(size, size));
    }
    return made;
  }();
  return *icon;
}

}  // namespace velmora
