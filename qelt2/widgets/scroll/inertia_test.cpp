/*
 * Checks the decay of a coasting speed, the distance that goes with it, and the two speed limits
 * in both directions.
 */
#include "qelt2/widgets/scroll/inertia.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qelt2::widgets::scroll {
namespace {

TEST(Inertia, CoastingDecaysTheSpeedByTheFrictionPerSixtiethOfASecond) {
  struct Case {
    float friction;
    float dt;
    float velocity;
  };
  // The last case does 60 sixtieths in one call: 100 * 0.98^60 is about 29.8, as 60 single frames
  // would leave.
  const Case cases[] = {{0.98f, 1 / 60.0f, 98}, {0.95f, 1 / 60.0f, 95}, {0.98f, 1, 100 * std::pow(0.98f, 60.0f)}};
  for (const auto& [friction, dt, velocity] : cases) {
    float v = 100;
    const float moved = Inertia{.friction = friction}.coast(v, dt);
    EXPECT_NEAR(v, velocity, 1e-3) << friction << " over " << dt;
    EXPECT_NEAR(moved, velocity * dt, 1e-3) << friction << " over " << dt;
  }
}

TEST(Inertia, StopsBelowTheStopSpeedAndFlingsAboveTheFlingSpeedEitherWay) {
  const Inertia inertia{.stop_speed = 0.3f, .fling_speed = 1};
  EXPECT_TRUE(inertia.stopped(0.29f));
  EXPECT_TRUE(inertia.stopped(-0.29f));
  // Both limits are exclusive: a speed equal to one neither stops nor flings.
  EXPECT_FALSE(inertia.stopped(0.3f));
  EXPECT_FALSE(inertia.flings(1));
  EXPECT_TRUE(inertia.flings(1.01f));
  EXPECT_TRUE(inertia.flings(-1.01f));
}

}  // namespace
}  // namespace qelt2::widgets::scroll
