// The third-party components that the program's binaries contain or link,
// with their licences. One row per component; a new dependency adds a row
// here and its notice file under res/licenses/ (listed in res/velmora.qrc).
#pragma once

#include <QString>

#include <span>

namespace velmora {

struct ThirdPartyComponent {
  const char* name;     // as users know it, e.g. "Qt 6"
  const char* license;  // SPDX licence expression
  const char* notice;   // resource path of the notice text
  // Where the full licence and copyright text of the installed component
  // lives on the system (Debian's /usr/share/doc/<package>/copyright), or
  // nullptr for code compiled into the program, whose notice carries the
  // whole text.
  const char* licenseFile;
};

std::span<const ThirdPartyComponent> ThirdPartyComponents();

// The notice of one component: its resource text, or an empty text when the
// resource is missing.
QString ThirdPartyNotice(const ThirdPartyComponent& component);

// The text the licence dialog shows: for each component a heading (name and
// licence), the line "License text: <licenseFile>" when it has one, a blank
// line and its notice; a line of 77 hyphens between components. Lines end
// with "\n".
QString LicenseNoticesText();

}  // namespace velmora
