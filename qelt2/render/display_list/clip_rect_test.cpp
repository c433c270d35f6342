/*
 * Runs one table of parent clips and boxes through ClipRect::intersect and compares the whole
 * resulting clip, radii and presence flag included. The cases cover missing parents, rounding,
 * clamping at zero, empty results and which corners stay round.
 */
#include "qelt2/render/display_list/clip_rect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qelt2::render::display_list {
namespace {

ClipRect clip(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h,
              CornerRadii radii = {}) {
  // The last member is the presence flag, so a zero-sized clip built here still differs from
  // none().
  return {x, y, w, h, radii, true};
}

TEST(ClipIntersection, RoundsOutwardsClampsAndInheritsCorners) {
  const CornerRadii r8 = CornerRadii::all(8);
  struct Case {
    const char* name;
    ClipRect parent;
    Rect box;
    ClipRect expected;
  };
  // In the first case the box spans -10.5 to 9.5 across and 3.2 to 8.2 down. Rounding outwards
  // gives -11 to 10 and 3 to 9, and the left edge clamps to 0, leaving 10 by 6.
  const Case cases[] = {
      {"no parent: rounded out, negatives clamp", ClipRect::none(), {-10.5f, 3.2f, 20, 5},
       clip(0, 3, 10, 6)},
      {"inside a plain parent", clip(0, 0, 100, 100), {10, 10, 20, 20}, clip(10, 10, 20, 20)},
      {"entirely outside: empty at the larger corner", clip(0, 0, 100, 100), {200, 150, 10, 10},
       clip(200, 150, 0, 0)},
      {"top half of a rounded clip keeps the top corners", clip(0, 0, 100, 100, r8),
       {0, 0, 100, 50}, clip(0, 0, 100, 50, {8, 8, 0, 0})},
      {"corner exactly on the parent's edges keeps its radius", clip(10, 10, 80, 80, r8),
       {10, 10, 40, 40}, clip(10, 10, 40, 40, {8, 0, 0, 0})},
      {"moved in by one pixel loses it", clip(10, 10, 80, 80, r8), {11, 10, 40, 40},
       clip(11, 10, 40, 40)},
      {"larger than the parent keeps all corners", clip(10, 10, 80, 80, {1, 2, 3, 4}),
       {0, 0, 200, 200}, clip(10, 10, 80, 80, {1, 2, 3, 4})},
      {"NaN box clamps to 0", ClipRect::none(), {NAN, NAN, 5, 5}, clip(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClipRect::intersect(c.parent, c.box), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace qelt2::render::display_list
