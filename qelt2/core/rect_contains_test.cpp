/*
 * Checks contains, encloses and overlaps at and around the edges of a rectangle, with tables of
 * cases.
 */
#include "qelt2/core/rect_contains.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qelt2 {
namespace {

TEST(RectContains, TakesTheLeftAndTopEdgesButNotTheRightAndBottom) {
  // This spans x 10 to 40 and y 20 to 60, so (39.9, 59.9) is just inside while x = 40 or y = 60 is
  // out. NaN fails every comparison and so is outside.
  const Rect r{10, 20, 30, 40};
  const std::pair<Point, bool> cases[] = {
      {{10, 20}, true},  {{39.9f, 59.9f}, true}, {{25, 40}, true},     {{40, 30}, false},
      {{20, 60}, false}, {{9.9f, 30}, false},    {{20, 19.9f}, false}, {{NAN, 30}, false},
  };
  for (const auto& [p, inside] : cases) EXPECT_EQ(contains(r, p), inside) << p.x << "," << p.y;
}

TEST(RectContains, AnEmptyRectangleTakesNoPoint) {
  // With no width, x >= 5 and x < 5 cannot both hold.
  EXPECT_FALSE(contains({5, 5, 0, 10}, {5, 7}));
  EXPECT_FALSE(contains({5, 5, 10, 0}, {7, 5}));
}

TEST(RectContains, RectanglesThatShareAnEdgeDoNotOverlap) {
  const Rect r{10, 10, 20, 20};
  struct Case {
    Rect other;
    bool inside;
    bool overlapping;
  };
  const Case cases[] = {
      {{10, 10, 20, 20}, true, true},  {{15, 15, 5, 5}, true, true},   {{25, 25, 10, 10}, false, true},
      {{30, 10, 5, 20}, false, false}, {{10, 30, 20, 5}, false, false}, {{5, 5, 40, 40}, false, true},
  };
  // Overlap is checked both ways round because it is symmetric. Enclosing is not: the last case
  // surrounds r, so r does not enclose it.
  for (const auto& c : cases) {
    EXPECT_EQ(encloses(r, c.other), c.inside) << c.other.x << "," << c.other.y;
    EXPECT_EQ(overlaps(r, c.other), c.overlapping) << c.other.x << "," << c.other.y;
    EXPECT_EQ(overlaps(c.other, r), c.overlapping);
  }
}

}  // namespace
}  // namespace qelt2
