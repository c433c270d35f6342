/*
 * Pins down the measure key and the fitting of sizes: which fields change the key, how odd bounds
 * and values resolve, and what a request exempts from clamping.
 */
#include "qelt2/widget/tree/layout/constraints.h"

#include <gtest/gtest.h>

#include <limits>

namespace qelt2::widget::tree::layout {
namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(MeasureKey, DependsOnBoundsAndAvailableSize) {
  const Constraints base{100, 50, 0, 100, 0, 50};
  EXPECT_EQ(hash_measure_key(base), hash_measure_key(base));
  Constraints other = base;
  other.max_height = 51;
  EXPECT_NE(hash_measure_key(base), hash_measure_key(other));
  // Percentage sizes follow the available size, so it must change the key.
  other = base;
  other.available_width = 200;
  EXPECT_NE(hash_measure_key(base), hash_measure_key(other));
}

TEST(Constrain, FitsTheSizeIntoTheConstraints) {
  struct Case {
    Constraints c;
    float w, h;
    Size expected;
  };
  // The constraint fields run available, then minimum and maximum width, then minimum and maximum
  // height. In the row with bounds 20 to 100 and 10 to 100, 5 by 5 rises to 20 by 10; in the last
  // row the infinite minimum would give infinity, so the width stays 10.
  const Case cases[] = {
      {{0, 0, 0, INF, 0, INF}, INF, INF, {100, 40}},
      {{0, 0, 0, INF, 0, INF}, NaN, NaN, {100, 40}},
      {{0, 0, 0, 300, 0, 200}, INF, NaN, {300, 200}},
      {{0, 0, 50, 30, 0, INF}, 10, 5, {30, 5}},
      {{0, 0, 50, 30, 0, INF}, 1000, 5, {30, 5}},
      {{0, 0, 20, 100, 10, 100}, 5, 5, {20, 10}},
      {{0, 0, NaN, 30, 0, INF}, 10, 5, {30, 5}},
      {{0, 0, INF, INF, 0, INF}, 10, 5, {10, 5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(constrain(c.c, c.w, c.h), c.expected) << c.w << "x" << c.h;
  }
}

TEST(Constrain, LeavesRequestedAxesUnclamped) {
  const Constraints c{0, 0, 0, 300, 0, 100};
  EXPECT_EQ(constrain_unrequested(c, SizeRequest{500, {}}, 500, 500), (Size{500, 100}));
  // Only the presence of the request counts, not its 10: the infinite height still falls back to
  // the maximum, 100.
  EXPECT_EQ(constrain_unrequested(c, SizeRequest{{}, 10}, INF, INF), (Size{300, 100}));
}

TEST(ConstrainDeathTest, NaNMaximumIsABrokenInvariant) {
  EXPECT_DEATH(constrain({0, 0, 0, NaN, 0, 10}, 5, 5), "NaN maximum");
}

}  // namespace
}  // namespace qelt2::widget::tree::layout
