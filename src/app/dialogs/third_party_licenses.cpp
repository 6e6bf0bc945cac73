/*
 * Keeps the table of third-party components and turns it into one text for display.
 * LicenseNoticesText walks the table in order and calls ThirdPartyNotice for each entry, which
 * loads the licence text from the program's Qt resources.
 */
#include "app/dialogs/third_party_licenses.h"

#include <QFile>

#include <array>

#include "app/resources.h"

namespace velmora {
namespace {

constexpr std::array kComponents = {
    ThirdPartyComponent{"Qt 6", "LGPL-3.0-only", ":/licenses/qt6.txt"},
    ThirdPartyComponent{"OpenSSL 3", "Apache-2.0", ":/licenses/openssl.txt"},
    ThirdPartyComponent{"libudev (systemd)", "LGPL-2.1-or-later", ":/licenses/libudev.txt"},
    // Compiled into the command-line tool velmora-cli, which ships in the
    // same package.
    ThirdPartyComponent{"JSON for Modern C++ (nlohmann/json)", "MIT",
                        ":/licenses/nlohmann-json.txt"},
};

}  // namespace

// The span points into a table that lives as long as the program, so callers may keep it.
std::span<const ThirdPartyComponent> ThirdPartyComponents() { return kComponents; }

// Returns an empty string if the resource cannot be opened; LicenseNoticesText then still lists
// the component's name and licence, with no text below.
QString ThirdPartyNotice(const ThirdPartyComponent& component) {
  InitAppResources();
  QFile file(QString::fromLatin1(component.notice));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(file.readAll());
  // Must come before the trimming, which looks for "\n" only: a text ending in "\r\n\r\n" would
  // otherwise stop at the first "\r".
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

QString LicenseNoticesText() {
  const QString separator = QString(77, QLatin1Char('-'));
  QString out;
  bool first = true;
  for (const ThirdPartyComponent& component : kComponents) {
    // Separators go between entries only, so four components get three.
    if (!first) out += separator + QLatin1Char('\n');
    first = false;
    out += QString::fromUtf8(component.name) + QStringLiteral(" (") +
           QString::fromLatin1(component.license) + QStringLiteral(")\n\n");
    out += ThirdPartyNotice(component) + QLatin1Char('\n');
  }
  return out;
}

}  // namespace velmora
