/*
 * Checks which of several touches is followed and that steps are taken between neighbouring
 * positions.
 */
#include "qelt2/widgets/scroll/touch_drag.h"

#include <gtest/gtest.h>

namespace qelt2::widgets::scroll {
namespace {

TEST(TouchDrag, FollowsOnlyTheFingerThatStartedUntilItLifts) {
  TouchDrag drag;
  EXPECT_FALSE(drag.move(1, {0, 0}));
  drag.start(1, {50, 100});
  EXPECT_EQ(drag.move(1, {40, 70}), (Point{10, 30}));
  // Counted from {40, 70}, the last move, not from the start: 40 - 45 = -5 and 70 - 60 = 10.
  EXPECT_EQ(drag.move(1, {45, 60}), (Point{-5, 10}));
  EXPECT_FALSE(drag.move(2, {0, 0}));
  EXPECT_FALSE(drag.end(2));
  EXPECT_TRUE(drag.end(1));
  EXPECT_FALSE(drag.move(1, {0, 0}));
  EXPECT_FALSE(drag.end(1));
}

TEST(TouchDrag, ANewStartTakesOverFromTheFollowedFinger) {
  TouchDrag drag;
  drag.start(1, {0, 0});
  // Replaces finger 1 although it never lifted.
  drag.start(2, {10, 10});
  EXPECT_FALSE(drag.move(1, {5, 5}));
  EXPECT_EQ(drag.move(2, {10, 4}), (Point{0, 6}));
}

}  // namespace
}  // namespace qelt2::widgets::scroll
