#include "ui/resources.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>

#include <map>
#include <mutex>

#include "controls/picture_label.h"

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

QByteArray PngResourceData(Picture id) {
  return PngResourceData(id, qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0);
}

QByteArray PngResourceData(Picture picture, qreal devicePixelRatio) {
  InitAppResources();
  const int id = static_cast<int>(picture);
  if (devicePixelRatio > 1.0) {
    QFile twice(QStringLiteral(":/png/%1@2x.png").arg(id));
    if (twice.open(QIODevice::ReadOnly)) return twice.readAll();
  }
  QFile file(QStringLiteral(":/png/%1.png").arg(id));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QPixmap PngResource(Picture id) {
  const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
  const QByteArray data = PngResourceData(id, ratio);
  if (data.isEmpty()) return {};
  QPixmap pixmap = QPixmap::fromImage(DecodeImageBytes(data));
  // A picture drawn at twice the size covers the same area on the screen.
  if (ratio > 1.0 && data != PngResourceData(id, 1.0)) pixmap.setDevicePixelRatio(2.0);
  return pixmap;
}

namespace {

constexpr int kAppIconSizes[] = {16, 32, 48, 64, 128, 256};  // res/icons
constexpr int kLargestListedEdge = 64;

// The application icon, decoding each size only when something asks for
// it: a window system that shows one size decodes one, and a platform
// without window icons decodes none.
class AppIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPixmap image = pixmap(rect.size(), mode, state);
    if (!image.isNull()) painter->drawPixmap(rect, image);
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int edge = SourceEdge(size);
    return QSize(edge, edge).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(edge, edge));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const int edge = SourceEdge(size);
    auto found = decoded_.find(edge);
    if (found == decoded_.end()) {
      QFile file(QStringLiteral(":/icons/velmora-%1.png").arg(edge));
      const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
      found = decoded_.emplace(edge, QPixmap::fromImage(DecodeImageBytes(data))).first;
    }
    const QSize wanted = actualSize(size, mode, state);
    if (found->second.isNull() || found->second.size() == wanted) return found->second;
    return found->second.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }

  // The sizes offered to whoever lists them. The X11 platform sets a
  // window's icon by decoding every listed size and sending them all to the
  // window manager, which shows the icon small (title bar, task switcher):
  // the sizes up to 64 pixels are offered, the larger ones are still drawn
  // when asked for (About box, a scaled-up request).
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int edge : kAppIconSizes) {
      if (edge <= kLargestListedEdge) sizes.append(QSize(edge, edge));
    }
    return sizes;
  }

  QIconEngine* clone() const override { return new AppIconEngine(*this); }
  QString key() const override { return QStringLiteral("velmora-app-icon"); }

 private:
  // The smallest size that covers the request, else the largest.
  static int SourceEdge(const QSize& size) {
    const int wanted = std::max(size.width(), size.height());
    for (int edge : kAppIconSizes) {
      if (edge >= wanted) return edge;
    }
    return kAppIconSizes[std::size(kAppIconSizes) - 1];
  }

  std::map<int, QPixmap> decoded_;
};

}  // namespace

QIcon AppIcon() {
  // One icon for the program and each of its windows (window thread only,
  // like every window). It is never destroyed: pixmaps must not outlive the
  // application object.
  static const QIcon* const icon = [] {
    InitAppResources();
    return new QIcon(new AppIconEngine);
  }();
  return *icon;
}

}  // namespace velmora
