// Text that a web service chose (account, user and channel names) shown
// among the program's own text. A name is the service's to choose: an
// unclosed right-to-left override in it must not reorder the words around
// it, and a line break or another control character must not break the line
// it is shown in.
#pragma once

#include <QString>

namespace velmora {

// `text` without control characters, line and paragraph separators or
// isolate marks of its own, enclosed in a first-strong isolate (U+2068 ...
// U+2069): the name keeps its own direction, and any embedding or override
// it opens ends with it. Empty for a text that is empty once cleaned.
QString IsolatedServiceText(const QString& text);

}  // namespace velmora
