#include "qelt2/core/rect_contains.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qelt2 {
namespace {

TEST(RectContains, TakesTheLeftAndTopEdgesButNotTheRightAndBottom) {
  const Rect r{10, 20, 30, 40};
  const std::pair<Point, bool> cases[] = {
      {{10, 20}, true},  {{39.9f, 59.9f}, true}, {{25, 40}, true},     {{40, 30}, false},
      {{20, 60}, false}, {{9.9f, 30}, false},    {{20, 19.9f}, false}, {{NAN, 30}, false},
  };
  for (const auto& [p, inside] : cases) EXPECT_EQ(contains(r, p), inside) << p.x << "," << p.y;
}

TEST(RectContains, AnEmptyRectangleTakesNoPoint) {
  EXPECT_FALSE(contains({5, 5, 0, 10}, {5, 7}));
  EXPECT_FALSE(contains({5, 5, 10, 0}, {7, 5}));
}

}  // namespace
}  // namespace qelt2
