// Checks of where a layout put a control, against the fixed design at 1x.
#pragma once

#include <QRect>

#include <gtest/gtest.h>

#include <cstdlib>

namespace velmora::testing {

// Whether `actual` is `design` within `slack` pixels at each edge (the
// rounding of the fonts' line heights).
inline ::testing::AssertionResult NearDesign(const QRect& actual, const QRect& design, int slack) {
  const bool near = std::abs(actual.left() - design.left()) <= slack &&
                    std::abs(actual.top() - design.top()) <= slack &&
                    std::abs(actual.right() - design.right()) <= slack &&
                    std::abs(actual.bottom() - design.bottom()) <= slack;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "at " << actual.x() << "," << actual.y() << " " << actual.width() << "x"
         << actual.height() << ", designed " << design.x() << "," << design.y() << " "
         << design.width() << "x" << design.height();
}

}  // namespace velmora::testing
