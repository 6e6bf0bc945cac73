#include "ui/ui_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <memory>
#include <mutex>

#include "ui/app_strings.h"

namespace velmora {
namespace {

struct Fonts {
  QFont f9, f12, f14, f16;
};

std::unique_ptr<Fonts>& Current() {
  static std::unique_ptr<Fonts> fonts;
  return fonts;
}

const Fonts& Get() {
  if (!Current()) CreateUiFonts(96);
  return *Current();
}

// points * dpi / 72, rounded to the nearest integer with halves away from zero.
int ScaleToPixels(int points, int dpiY) {
  const long long product = static_cast<long long>(points) * dpiY;
  const long long rounded = product >= 0 ? (product + 36) / 72 : (product - 36) / 72;
  return static_cast<int>(rounded);
}

}  // namespace

namespace {

QString ResolveUiFontFamily(const QString& face) {
  if (!face.isEmpty()) {
    // The installed families as they stand: QFontDatabase::hasFamily would
    // also run fontconfig's substitution rules for each name, which costs
    // more than the rest of the look-up and never finds another system's
    // face name.
    const QStringList families = QFontDatabase::families();
    if (families.contains(face, Qt::CaseInsensitive)) return face;
    // Face names often carry the style ("... Regular"); the family does not.
    static const QString kRegular = QStringLiteral(" Regular");
    if (face.endsWith(kRegular)) {
      const QString family = face.left(face.size() - kRegular.size());
      if (families.contains(family, Qt::CaseInsensitive)) return family;
    }
  }
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

}  // namespace

QString UiFontFamily() {
  // Asking the font database for a family it does not have runs fontconfig's
  // whole substitution each time, which is most of the cost of making a font;
  // every font of the windows asks for the same face, so the answer is kept
  // for as long as the string table's face stays the same.
  static std::mutex lock;
  static QString lastFace;
  static QString lastFamily;
  static bool resolved = false;
  //% "Meiryo UI Regular"
  const QString face = qtTrId("ui-font-face").trimmed();
  std::lock_guard guard(lock);
  if (!resolved || face != lastFace) {
    lastFamily = ResolveUiFontFamily(face);
    lastFace = face;
    resolved = true;
  }
  return lastFamily;
}

QFont MakeUiFont(int points, int dpiY) { return MakeUiFontForCell(ScaleToPixels(points, dpiY)); }

QFont MakeUiFontForCell(int cellPixels) {
  // The size is a cell height: the whole line (ascent plus descent) must fit
  // it, because every window lays its texts out in pixels for lines of that
  // height. Qt's pixel size is the em height, whose line is taller, so the
  // em is shrunk until the line fits the cell.
  const int cell = std::max(1, std::abs(cellPixels));
  QFont font(UiFontFamily());
  font.setPixelSize(cell);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
  const int line = QFontMetrics(font).height();
  if (line > cell) {
    font.setPixelSize(std::max(1, (cell * cell + line / 2) / line));
    while (font.pixelSize() > 1 && QFontMetrics(font).height() > cell) {
      font.setPixelSize(font.pixelSize() - 1);
    }
  }
  return font;
}

int ScreenDpiY() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const int dpi = qRound(screen->logicalDotsPerInchY());
    if (dpi > 0) return dpi;
  }
  return 96;
}

void CreateUiFonts(int dpiY) {
  auto fonts = std::make_unique<Fonts>();
  fonts->f9 = MakeUiFont(9, dpiY);
  fonts->f12 = MakeUiFont(12, dpiY);
  fonts->f14 = MakeUiFont(14, dpiY);
  fonts->f16 = MakeUiFont(16, dpiY);
  Current() = std::move(fonts);
}

const QFont& UiFont9() { return Get().f9; }
const QFont& UiFont12() { return Get().f12; }
const QFont& UiFont14() { return Get().f14; }
const QFont& UiFont16() { return Get().f16; }

}  // namespace velmora
