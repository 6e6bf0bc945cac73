#include "controls/service_text.h"

namespace velmora {
namespace {

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

bool Dropped(QChar c) {
  // Isolate marks (LRI, RLI, FSI, PDI): a PDI of the text's own would close
  // the isolate around it early.
  if (c.unicode() >= 0x2066 && c.unicode() <= 0x2069) return true;
  switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

}  // namespace

QString IsolatedServiceText(const QString& text) {
  QString clean;
  clean.reserve(text.size() + 2);
  for (QChar c : text)
    if (!Dropped(c)) clean += c;
  if (clean.isEmpty()) return clean;
  return QChar(kFirstStrongIsolate) + clean + QChar(kPopDirectionalIsolate);
}

}  // namespace velmora
