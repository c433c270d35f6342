/*
 * Drives tweens with fixed time steps and checks both the running flag and the value after each
 * one. No clock is involved, so the timed and sequence results follow exactly from the durations
 * passed in.
 */
#include "qelt2/animation/tween.h"

#include <gtest/gtest.h>

namespace qelt2::animation {
namespace {

using namespace std::chrono_literals;

Tween timed(float from, float to, std::chrono::nanoseconds duration, std::chrono::nanoseconds delay = {}) {
  return Tween{tween::Timed{.from = from, .to = to, .easing = {}, .duration = duration, .elapsed = {}, .delay = delay}};
}

TEST(TweenTimed, ShowsFromThroughTheDelayThenEasesToTo) {
  Tween t = timed(10, 20, 100ms, 50ms);
  EXPECT_TRUE(t.advance(50ms));
  EXPECT_EQ(t.value(), 10);  // elapsed == delay still shows from
  EXPECT_TRUE(t.advance(50ms));
  // 100ms elapsed less the 50ms delay is half of the duration, halfway from 10 to 20.
  EXPECT_FLOAT_EQ(t.value(), 15);
  // Elapsed now equals delay plus duration, 150ms, which already counts as stopped.
  EXPECT_FALSE(t.advance(50ms));
  EXPECT_EQ(t.value(), 20);
  EXPECT_FALSE(t.advance(1s));
  EXPECT_EQ(t.value(), 20);
}

TEST(TweenTimed, ZeroDurationJumpsOncePastTheDelay) {
  Tween t = timed(0, 1, 0ns, 10ms);
  // The tween reports that it has stopped while its value is still the start: elapsed equals both
  // the delay and the end, and the delay check comes first.
  EXPECT_FALSE(t.advance(10ms));
  EXPECT_EQ(t.value(), 0);
  t.advance(1ns);
  EXPECT_EQ(t.value(), 1);
}

TEST(TweenSequence, RunsItemsInTurnAndEndsAtZero) {
  tween::Sequence seq;
  seq.items.push_back(timed(1, 2, 100ms));
  seq.items.push_back(timed(5, 7, 100ms));
  Tween t{std::move(seq)};
  EXPECT_EQ(t.value(), 1);
  // The first item stops here, but the sequence moves to index 1 and keeps running; the second
  // item has no elapsed time yet, so it shows 5.
  EXPECT_TRUE(t.advance(100ms));
  EXPECT_EQ(t.value(), 5);
  EXPECT_FALSE(t.advance(100ms));
  // The index has passed the last item, so the value is 0 and not that item's final 7.
  EXPECT_EQ(t.value(), 0);
  EXPECT_FALSE(t.advance(100ms));
}

TEST(TweenSequence, NestedSequencesReachTheRunningItem) {
  tween::Sequence inner;
  inner.items.push_back(Tween{tween::Fixed{3}});
  tween::Sequence outer;
  outer.items.push_back(Tween{std::move(inner)});
  EXPECT_EQ(Tween{std::move(outer)}.value(), 3);
}

TEST(TweenSpring, SettlesAndStopsNearTarget) {
  Tween at_rest{tween::Spring{.stiffness = 100, .damping = 10, .mass = 1, .target = 4, .position = 4, .velocity = 0}};
  // No displacement and no velocity give no acceleration, so the first step already reports a
  // stop.
  EXPECT_FALSE(at_rest.advance(16ms));

  Tween s{tween::Spring{.stiffness = 170, .damping = 26, .mass = 1, .target = 100, .position = 0, .velocity = 0}};
  EXPECT_TRUE(s.advance(16ms));
  EXPECT_GT(s.value(), 0);
  // The cap ends the loop for a spring that never settles, and the check after it then fails.
  int steps = 0;
  while (s.advance(16ms) && steps < 10000) ++steps;
  EXPECT_LT(steps, 10000);
  EXPECT_NEAR(s.value(), 100, 0.001f);
}

TEST(TweenFixed, NeverRuns) {
  Tween f{tween::Fixed{2.5f}};
  EXPECT_FALSE(f.advance(1s));
  EXPECT_EQ(f.value(), 2.5f);
}

}  // namespace
}  // namespace qelt2::animation
