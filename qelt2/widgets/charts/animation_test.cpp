/*
 * Steps the chart's animation state by hand with fixed times and no widget tree, and reads its
 * fields directly. The sweep and the fades go through one call, the hover emphasis through
 * another, and both report whether anything moved.
 */
#include "qelt2/widgets/charts/animation.h"

#include <gtest/gtest.h>

namespace qelt2::widgets::charts {
namespace {

TEST(PieAnimation, TheIntroEasesOutOverItsDurationAndEndsOnALongFrame) {
  PieAnimation a;
  a.resize(1);
  a.start_intro();
  float elapsed = 0;
  while (a.intro_eased <= 0.5f) {
    ASSERT_TRUE(a.advance(0.01f, {true}, false));
    elapsed += 0.01f;
  }
  // A cubic ease-out over 0.8 s passes one half after 0.165 s, so the seventeenth step of 0.01 s
  // is the first beyond it.
  EXPECT_NEAR(elapsed, 0.17f, 0.015f);
  while (a.intro_progress < 1) a.advance(0.01f, {true}, false);
  EXPECT_NEAR(elapsed + 0.63f, 0.8f, 0.03f);
  EXPECT_FALSE(a.advance(0.01f, {true}, false));

  PieAnimation long_frame;
  long_frame.start_intro();
  EXPECT_TRUE(long_frame.advance(5, {}, false));
  EXPECT_EQ(long_frame.intro_progress, 1);
  EXPECT_EQ(long_frame.intro_eased, 1);
}

TEST(PieAnimation, FadesMoveAtTheirSpeedAndSnapOnArrival) {
  PieAnimation a;
  a.resize(2);
  // Visibility falls by 6 per second, 1 - 0.05 × 6 = 0.7, while the tooltip rises by 12 per
  // second.
  EXPECT_TRUE(a.advance(0.05f, {false, true}, true));
  EXPECT_NEAR(a.visibility[0], 0.7f, 1e-6);
  EXPECT_EQ(a.visibility[1], 1);
  EXPECT_NEAR(a.tooltip_opacity, 0.6f, 1e-6);
  a.advance(0.1f, {false, true}, true);
  EXPECT_NEAR(a.visibility[0], 0.1f, 1e-6);
  EXPECT_EQ(a.tooltip_opacity, 1);
  a.visibility[0] = 0.0005f;
  a.advance(0.001f, {false, true}, true);
  EXPECT_EQ(a.visibility[0], 0);
}

TEST(PieAnimation, HighlightCoversAtMostFortyPercentPerFrame) {
  PieAnimation a;
  a.resize(2);
  a.highlight[1] = 1;
  EXPECT_TRUE(a.advance_highlight(1, 0));
  EXPECT_FLOAT_EQ(a.highlight[0], 0.4f);
  EXPECT_FLOAT_EQ(a.highlight[1], 0.6f);
  a.advance_highlight(0.01f, 0);
  EXPECT_FLOAT_EQ(a.highlight[0], 0.4f + 0.6f * 0.08f);
  a.highlight = {1, 0.0005f};
  // The last 0.0005 snaps to its target, which still counts as movement; the next call finds
  // nothing left to do.
  EXPECT_TRUE(a.advance_highlight(0.01f, 0));
  EXPECT_FALSE(a.advance_highlight(0.01f, 0));
}

}  // namespace
}  // namespace qelt2::widgets::charts
