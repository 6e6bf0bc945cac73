#include "ui/ui_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstdint>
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

// The CJK face of the Noto family that draws a table's language with its own
// glyph forms (Japanese, Simplified or Traditional Chinese, Korean), or empty
// for the languages written in Latin, Greek or Cyrillic letters.
QString NotoCjkFamilyFor(std::uint16_t tableLanguage) {
  const QString tag = StringTableTag(tableLanguage);
  if (tag == QLatin1String("ja")) return QStringLiteral("Noto Sans CJK JP");
  if (tag == QLatin1String("ko")) return QStringLiteral("Noto Sans CJK KR");
  if (tag == QLatin1String("zh-Hans")) return QStringLiteral("Noto Sans CJK SC");
  if (tag == QLatin1String("zh-Hant")) return QStringLiteral("Noto Sans CJK TC");
  return {};
}

bool HasFamily(const QStringList& installed, const QString& family) {
  return installed.contains(family, Qt::CaseInsensitive);
}

QStringList ResolveUiFontFamilies(const QString& face, std::uint16_t tableLanguage) {
  // The installed families as they stand: QFontDatabase::hasFamily would
  // also run fontconfig's substitution rules for each name, which costs
  // more than the rest of the look-up and never finds another system's
  // face name.
  const QStringList installed = QFontDatabase::families();
  if (!face.isEmpty()) {
    if (HasFamily(installed, face)) return {face};
    // Face names often carry the style ("... Regular"); the family does not.
    static const QString kRegular = QStringLiteral(" Regular");
    if (face.endsWith(kRegular)) {
      const QString family = face.left(face.size() - kRegular.size());
      if (HasFamily(installed, family)) return {family};
    }
  }
  // The texts were fitted to a narrow user-interface face. Noto Sans has
  // widths close to it for Latin, Greek and Cyrillic letters, and Noto Sans
  // CJK in the table's regional form draws Chinese, Japanese and Korean;
  // where both are installed the CJK face comes first for those languages
  // (its Latin letters are as narrow). The other languages name no CJK face:
  // the odd CJK character in their texts is drawn by the font system's own
  // fallback, and a named second face would be opened with every window
  // (a collection of several megabytes, for nothing in most texts).
  QStringList families;
  const QString cjk = NotoCjkFamilyFor(tableLanguage);
  const QString latin = QStringLiteral("Noto Sans");
  if (!cjk.isEmpty() && HasFamily(installed, cjk)) families << cjk;
  if (HasFamily(installed, latin)) families << latin;
  if (families.isEmpty()) {
    families << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }
  return families;
}

}  // namespace

QStringList UiFontFamilies() {
  // Asking the font database for a family it does not have runs fontconfig's
  // whole substitution each time, which is most of the cost of making a font;
  // every font of the windows asks for the same faces, so the answer is kept
  // for as long as the string table (its face and language) stays the same.
  static std::mutex lock;
  static QString lastFace;
  static std::uint16_t lastLanguage = 0;
  static QStringList lastFamilies;
  static bool resolved = false;
  //% "Meiryo UI Regular"
  const QString face = qtTrId("ui-font-face").trimmed();
  const std::uint16_t language = AppStrings::Get().TableLanguage();
  std::lock_guard guard(lock);
  if (!resolved || face != lastFace || language != lastLanguage) {
    lastFamilies = ResolveUiFontFamilies(face, language);
    lastFace = face;
    lastLanguage = language;
    resolved = true;
  }
  return lastFamilies;
}

QString UiFontFamily() { return UiFontFamilies().front(); }

QFont MakeUiFont(int points, int dpiY) { return MakeUiFontForCell(ScaleToPixels(points, dpiY)); }

namespace {

// A family's ascent and descent per pixel of em, read once from one font
// engine at a large size, where the metrics' rounding to whole pixels hardly
// matters. Every font engine Qt makes for a size costs a FreeType face set-up
// (about as much as the rest of a window's widgets); the windows' fonts are
// sized from these instead of trying sizes one by one.
struct EmMetrics {
  double ascent = 1;
  double descent = 0;
};

EmMetrics MetricsPerEm(const QFont& shape) {
  static std::mutex lock;
  static QString lastFamily;
  static EmMetrics last;
  static bool known = false;
  std::lock_guard guard(lock);
  if (!known || shape.families().join(u',') != lastFamily) {
    constexpr int kReference = 256;
    QFont reference = shape;
    reference.setPixelSize(kReference);
    const QFontMetricsF metrics(reference);
    last.ascent = std::max(0.0, metrics.ascent() / kReference);
    last.descent = std::max(0.0, metrics.descent() / kReference);
    lastFamily = shape.families().join(u',');
    known = true;
  }
  return last;
}

// The line height of the family at `pixels`: ascent and descent are each
// rounded to whole pixels, as the font engine does.
int PredictedLine(const EmMetrics& em, int pixels) {
  return static_cast<int>(std::lround(em.ascent * pixels) + std::lround(em.descent * pixels));
}

}  // namespace

QFont MakeUiFontForCell(int cellPixels) {
  // The size is a cell height: the whole line (ascent plus descent) must fit
  // it, because every window lays its texts out in pixels for lines of that
  // height. Qt's pixel size is the em height, whose line is taller: the
  // largest em whose line fits is found from the family's metrics per em,
  // and the size's own metrics (the engine that draws the text needs them
  // anyway) confirm it.
  const int cell = std::max(1, std::abs(cellPixels));
  QFont font;
  font.setFamilies(UiFontFamilies());
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
  const EmMetrics em = MetricsPerEm(font);
  int pixels = 1;
  while (pixels < cell * 4 && PredictedLine(em, pixels + 1) <= cell) ++pixels;
  font.setPixelSize(pixels);
  while (font.pixelSize() > 1 && QFontMetrics(font).height() > cell) {
    font.setPixelSize(font.pixelSize() - 1);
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
