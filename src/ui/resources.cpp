#include "ui/resources.h"

#include <QFile>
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

QByteArray PngResourceData(int id) {
  InitAppResources();
  QFile file(QStringLiteral(":/png/%1.png").arg(id));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QPixmap PngResource(int id) {
  const QByteArray data = PngResourceData(id);
  return data.isEmpty() ? QPixmap() : QPixmap::fromImage(DecodeImageBytes(data));
}

namespace {

constexpr int kAppIconSizes[] = {16, 32, 48, 64, 128, 256};  // res/icons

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

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int edge : kAppIconSizes) sizes.append(QSize(edge, edge));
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
