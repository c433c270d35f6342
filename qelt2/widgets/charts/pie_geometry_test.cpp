/*
 * Checks the pie's layout, angle direction, slice shares and hit test with plain numbers, without
 * a chart element or a display list. Expected values are written as the sums that lead to them,
 * such as 0.45 × 268. The hit tests feed in both handmade angles and the output of
 * `compute_slice_angles`.
 */
#include "qelt2/widgets/charts/pie_geometry.h"

#include <gtest/gtest.h>

#include <numbers>

namespace qelt2::widgets::charts {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDeg = kPi / 180;

TEST(PieGeometry, RowsAndLabelRoomShrinkTheRingAroundAFixedCentre) {
  struct Case {
    Rect bounds;
    PieLayoutInputs inputs;
    Point centre;
    float outer;
  };
  // The default paddings leave 300 - 32 = 268. Two rows of 23 cut the height to 222, and the room
  // for outside labels cuts that to 82; the height decides as the smaller side.
  const Case cases[] = {
      {{0, 0, 300, 300}, {}, {150, 150}, 0.45f * 268},
      // Title and legend rows of F + 12 each; the centre ignores where the legend goes.
      {{10, 20, 300, 300}, {.has_title = true, .has_legend_row = true}, {160, 20 + 16 + 23 + 111}, 0.45f * 222},
      {{0, 0, 300, 300}, {.has_title = true, .has_legend_row = true, .labels_outside = true}, {150, 150}, 0.45f * 82},
      // Too narrow for its paddings: the radius stays at 0.45 × 20.
      {{0, 0, 30, 300}, {}, {15, 150}, 9},
  };
  for (const Case& c : cases) {
    const PieGeometry g = pie_geometry(c.bounds, c.inputs);
    EXPECT_FLOAT_EQ(g.centre.x, c.centre.x);
    EXPECT_FLOAT_EQ(g.centre.y, c.centre.y);
    EXPECT_FLOAT_EQ(g.outer_radius, c.outer);
  }
  EXPECT_FALSE(pie_geometry({0, 0, 300, 300}, {}).is_donut());
  // 0.55 of the outer radius 120.6 is about 66, far above the threshold.
  EXPECT_TRUE(pie_geometry({0, 0, 300, 300}, {.inner_ratio = 0.55f}).is_donut());
}

TEST(PieGeometry, AnglesGrowCounterClockwiseWithZeroPointingRight) {
  const Point p = polar({100, 100}, kPi / 2, 10);
  // The float cosine of π/2 is not exactly zero, so the check needs a tolerance.
  EXPECT_NEAR(p.x, 100, 1e-4);
  EXPECT_NEAR(p.y, 90, 1e-4);
}

TEST(PieGeometry, SlicesShareTheCircleInOrderSkippingHiddenAndNegativeOnes) {
  const float s = kPi / 2;
  // The visible total is 1 + 0 + 2 = 3, so the first slice gets a third of the turn and the last
  // one two thirds.
  const auto angles = compute_slice_angles({1, -5, 1, 2}, {true, true, false, true}, s);
  ASSERT_EQ(angles.size(), 4u);
  EXPECT_FLOAT_EQ(angles[0].start, s);
  EXPECT_FLOAT_EQ(angles[0].end, s + 2 * kPi / 3);
  EXPECT_FLOAT_EQ(angles[1].end, angles[1].start);
  EXPECT_FLOAT_EQ(angles[2].start, angles[2].end);
  EXPECT_FLOAT_EQ(angles[3].end, s + 2 * kPi);

  const std::vector<SliceAngles> closed(2, SliceAngles{s, s});
  // Exact equality holds because the start angle is handed back without any arithmetic.
  EXPECT_EQ(compute_slice_angles({0, -1}, {true, true}, s), closed);
}

TEST(PieGeometry, TheRingHitTestWrapsAcrossAngleZero) {
  // Folded, the first slice runs from 350° over 0° to 10° and the second from 10° to 350°.
  const std::vector<SliceAngles> across{{350 * kDeg, 370 * kDeg}, {370 * kDeg, 710 * kDeg}};
  const std::vector<bool> shown{true, true};
  EXPECT_EQ(slice_at_angle(across, shown, 1, 359 * kDeg), 0u);
  EXPECT_EQ(slice_at_angle(across, shown, 1, 5 * kDeg), 0u);
  EXPECT_EQ(slice_at_angle(across, shown, 1, 20 * kDeg), 1u);
  EXPECT_EQ(slice_at_angle(across, {false, true}, 1, 5 * kDeg), std::nullopt);
  // Half opened, the first slice ends at 0°.
  EXPECT_EQ(slice_at_angle(across, shown, 0.5f, 5 * kDeg), std::nullopt);

  // The angles tried include the seam at π/2 and a point just past it, where the folded ends
  // nearly coincide.
  const auto whole = compute_slice_angles({3}, {true}, kPi / 2);
  for (const float a : {0.0f, 1.0f, kPi / 2, kPi / 2 + 0.0001f, 6.28f}) EXPECT_EQ(slice_at_angle(whole, {true}, 1, a), 0u) << a;

  // The empty slice comes first and touches angle 0, so it would win if it were not skipped.
  const auto with_empty = compute_slice_angles({0, 1}, {true, true}, 0);
  EXPECT_EQ(slice_at_angle(with_empty, {true, true}, 1, 0), 1u);
}

}  // namespace
}  // namespace qelt2::widgets::charts
