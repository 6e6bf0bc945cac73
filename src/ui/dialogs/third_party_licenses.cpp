/*
 * Holds the table of third-party components and turns it into the text of the licence dialog.
 * LicenseNoticesText walks the table in order, writes a heading for each component and appends the
 * notice that ThirdPartyNotice reads from the application's resources.
 */
#include "ui/dialogs/third_party_licenses.h"

#include <QFile>

#include <array>

#include "ui/resources.h"

namespace velmora {
namespace {

// The order here is the order shown. The array's type is deduced from its elements, so each entry
// has to spell out ThirdPartyComponent.
constexpr std::array kComponents = {
    ThirdPartyComponent{"Qt 6 (Core, GUI, Widgets)", "LGPL-3.0-only", ":/licenses/qt6.txt",
                        "/usr/share/doc/libqt6core6/copyright"},
    ThirdPartyComponent{"Qt D-Bus", "LGPL-3.0-only", ":/licenses/qt6-dbus.txt",
                        "/usr/share/doc/libqt6dbus6/copyright"},
    // Loaded with the browser module at the first sign-in; it brings
    // Chromium, whose many third-party notices stay in the package's
    // copyright file and on chrome://credits rather than in this dialog.
    ThirdPartyComponent{"Qt WebEngine (with Chromium)", "LGPL-3.0-only",
                        ":/licenses/qt6-webengine.txt",
                        "/usr/share/doc/libqt6webenginecore6/copyright"},
    ThirdPartyComponent{"OpenSSL 3", "Apache-2.0", ":/licenses/openssl.txt",
                        "/usr/share/doc/libssl3/copyright"},
    ThirdPartyComponent{"libudev (systemd)", "LGPL-2.1-or-later", ":/licenses/libudev.txt",
                        "/usr/share/doc/libudev1/copyright"},
    ThirdPartyComponent{"libcurl", "curl", ":/licenses/curl.txt",
                        "/usr/share/doc/libcurl4/copyright"},
    ThirdPartyComponent{"libproxy", "LGPL-2.1-or-later", ":/licenses/libproxy.txt",
                        "/usr/share/doc/libproxy1v5/copyright"},
    ThirdPartyComponent{"pugixml", "MIT", ":/licenses/pugixml.txt",
                        "/usr/share/doc/libpugixml1v5/copyright"},
    ThirdPartyComponent{"SQLite (libsqlite3)", "blessing", ":/licenses/sqlite.txt",
                        "/usr/share/doc/libsqlite3-0/copyright"},
    // Compiled into the command-line tool velmora-cli, which ships in the
    // same package; header-only, so its full text is the notice itself.
    ThirdPartyComponent{"JSON for Modern C++ (nlohmann/json)", "MIT",
                        ":/licenses/nlohmann-json.txt", nullptr},
};

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const ThirdPartyComponent> ThirdPartyComponents() { return kComponents; }

QString ThirdPartyNotice(const ThirdPartyComponent& component) {
  // Comes before the open because the ":/" paths name Qt resources.
  InitAppResources();
  QFile file(QString::fromLatin1(component.notice));
  // An unreadable notice yields an empty text; the component's heading still appears in the full
  // list.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromUtf8(file.readAll());
  // Must precede the trimming: in "text\r\n\r\n" the loop would otherwise remove one "\n" and stop
  // at the "\r". Converted first, the text ends up as "text".
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

// The libcurl block, for example, starts with "libcurl (curl)", then the "License text:" line with
// its path, a blank line and the notice.
QString LicenseNoticesText() {
  const QString separator = QString(77, QLatin1Char('-'));
  QString out;
  bool first = true;
  for (const ThirdPartyComponent& component : kComponents) {
    // Written between blocks only, so ten components give nine separators. Each block ends in a
    // newline, which puts the dashes on a line of their own.
    if (!first) out += separator + QLatin1Char('\n');
    first = false;
    out += QString::fromUtf8(component.name) + QStringLiteral(" (") +
           QString::fromLatin1(component.license) + QStringLiteral(")\n");
    // A null path leaves the line out, as for the JSON library.
    if (component.licenseFile != nullptr) {
      out += QStringLiteral("License text: ") + QString::fromLatin1(component.licenseFile) +
             QLatin1Char('\n');
    }
    out += QLatin1Char('\n');
    out += ThirdPartyNotice(component) + QLatin1Char('\n');
  }
  return out;
}

}  // namespace velmora
