#pragma once

#include <QStringList>

namespace velmora::test {
// Every message Qt has printed in this test process so far.
QStringList& QtMessages();
}  // namespace velmora::test
