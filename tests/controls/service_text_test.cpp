// Names chosen by web services, as the program shows them among its texts.
#include <gtest/gtest.h>

#include "controls/service_text.h"

namespace velmora {
namespace {

// The expected form is the cleaned name between a first strong isolate (U+2068) and its closing
// mark (U+2069). The isolate takes its direction from the name itself, and the closing mark also
// ends an override left open inside it.
TEST(IsolatedServiceText, KeepsTheNameApartFromTheTextAroundIt) {
  const QString fsi(QChar(0x2068));
  const QString pdi(QChar(0x2069));
  const QString rlo(QChar(0x202E));
  struct Case {
    const char* what;
    QString name;
    QString shown;
  };
  const Case cases[] = {
      {"a plain name", "Ustream", fsi + "Ustream" + pdi},
      {"an unclosed override ends with the name", rlo + "evil", fsi + rlo + "evil" + pdi},
      {"a right-to-left name keeps its direction",
       QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"),
       fsi + QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D") + pdi},
      {"its own isolate marks cannot close ours early",
       "a" + pdi + rlo + QChar(0x2066) + QChar(0x2067) + fsi + "b", fsi + "a" + rlo + "b" + pdi},
      {"control characters and line breaks go",
       QString("a\nb\rc\td") + QChar(0x0007) + QChar(0x0085) + QChar(0x2028) + QChar(0x2029) + "e",
       fsi + "abcde" + pdi},
      {"markers stay text", "%2%3%2", fsi + "%2%3%2" + pdi},
      {"empty", "", ""},
      {"nothing left once cleaned", "\n\t", ""},
  };
  // Isolate marks within a name are dropped while an override stays. A name with nothing left,
  // such as "\n\t", gives an empty string rather than a bare pair of marks.
  for (const Case& c : cases) EXPECT_EQ(IsolatedServiceText(c.name), c.shown) << c.what;
}

}  // namespace
}  // namespace velmora
