/*
 * Builds animations from declaration texts against one shared sheet and checks them in three
 * groups: how shorthand and longhands are merged, what progress samples at chosen times, and how
 * time and pausing affect is_running. Sampling tests set elapsed directly, so they can jump to any
 * moment without advancing.
 */
#include "qelt2/zss/keyframe_animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qelt2/zss/testing/sheets.h"

namespace qelt2::zss {
namespace {

using testing::engine_from;
using testing::style_of;

// Some blocks are incomplete on purpose of the cases below: "half" stops at 50% and "late" gives
// its colour in the last step alone.
const StyleEngine& sheet() {
  static const StyleEngine engine = engine_from(
      "@keyframes pulse { from { opacity: 0; } to { opacity: 1; } } "
      "@keyframes slide { from { translate-x: 0; } to { translate-x: 100; } } "
      "@keyframes fade { from { opacity: 0; } } @keyframes spin { to { rotate: 360; } } "
      "@keyframes half { 0% { opacity: 0; } 50% { opacity: 1; width: 10px; } } "
      "@keyframes late { from { opacity: 0; } to { opacity: 1; color: #ff0000; } }");
  return engine;
}

// Empty when no animation is built, so tests that dereference the result at once need a name the
// sheet knows.
std::optional<Animation> from(std::string_view declarations) {
  return Animation::update_from_style(style_of(declarations), sheet().sheet());
}

TEST(KeyframeAnimationBuild, Shorthand) {
  const auto pulse = from("animation: pulse 2s ease-in-out infinite");
  ASSERT_TRUE(pulse);
  EXPECT_EQ(pulse->name, "pulse");
  EXPECT_EQ(pulse->duration, 2);
  EXPECT_EQ(pulse->timing_function, animation::Easing::parse("ease-in-out"));
  EXPECT_TRUE(std::isinf(pulse->iteration_count));
  EXPECT_EQ(pulse->delay, 0);
  EXPECT_EQ(pulse->direction, AnimationDirection::Normal);
  EXPECT_EQ(pulse->fill_mode, FillMode::None);
  EXPECT_EQ(pulse->play_state, PlayState::Running);

  // The times may stand before the name; what counts is their order among themselves, duration
  // first and delay second.
  const auto slide = from("animation: 300ms 1s slide");
  ASSERT_TRUE(slide);
  EXPECT_FLOAT_EQ(slide->duration, 0.3f);
  EXPECT_EQ(slide->delay, 1);
  EXPECT_EQ(from("animation: slide 1s 2s 3s")->delay, 2);
  EXPECT_EQ(from("animation: spin 1s linear infinite, fade 2s")->name, "spin");
  EXPECT_FALSE(from("animation: none"));
  const auto fade_none = from("animation: fade none");
  ASSERT_TRUE(fade_none);
  EXPECT_EQ(fade_none->fill_mode, FillMode::None);
  // The word is not a known timing word and the name is already taken, so it is dropped and the
  // default easing remains.
  EXPECT_EQ(from("animation: fade ease-in-sine 1s")->timing_function, animation::Easing{});
  EXPECT_FALSE(from("animation: missing 1s"));
  EXPECT_FALSE(from("animation-duration: 1s"));
}

TEST(KeyframeAnimationBuild, LonghandsWin) {
  // The name comes from the longhand, but the unknown direction lets the shorthand's alternate
  // through.
  const auto a = from("animation: fade 1s alternate; animation-name: slide; animation-direction: sideways");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name, "slide");
  EXPECT_EQ(a->direction, AnimationDirection::Alternate);
  EXPECT_EQ(from("animation-name: fade; animation-iteration-count: INFINITE")->iteration_count, INFINITY);
  EXPECT_EQ(from("animation-name: fade; animation-iteration-count: lots")->iteration_count, 1);
  // Zero is raised to the minimum duration, which keeps later divisions defined.
  EXPECT_EQ(from("animation-name: fade; animation-duration: 0ms")->duration, 0.001f);
  EXPECT_EQ(from("animation-name: fade; animation-fill-mode: BOTH")->fill_mode, FillMode::Both);
}

// A stored NaN would make the comparison in is_running false, and the animation would count as
// finished from the start.
TEST(KeyframeAnimationBuild, NanIterationCountPlaysOnce) {
  EXPECT_EQ(from("animation-name: fade; animation-iteration-count: NaN")->iteration_count, 1);
  EXPECT_EQ(from("animation: fade nan")->iteration_count, 1);
}

// The animation is taken by value, so the caller's elapsed is untouched. -1 marks a sample without
// opacity, which a real 0 must not be confused with.
float opacity_at(Animation a, float elapsed) {
  a.elapsed = elapsed;
  const auto style = a.progress();
  return style.opacity.value_or(-1);
}

TEST(KeyframeAnimationSample, DirectionsAndFillModes) {
  // The second iteration runs backward: 1.25 s gives 1 - 0.25 = 0.75. At 3 s both iterations are
  // over and the fill holds the end of the backward one, 0.
  Animation a = *from("animation: pulse 1s linear 2 alternate forwards");
  struct Case {
    float elapsed;
    float opacity;
  } cases[] = {{0.25f, 0.25f}, {1.0f, 1}, {1.25f, 0.75f}, {3.0f, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(opacity_at(a, c.elapsed), c.opacity) << c.elapsed;

  // The second time is a delay of 1s, so 0.5 s is still before the start; a reversed run begins at
  // the final frame, opacity 1.
  Animation back = *from("animation: pulse 1s linear 1s reverse backwards");
  EXPECT_FLOAT_EQ(opacity_at(back, 0.5f), 1);
  Animation forwards = *from("animation: pulse 1s linear 1s forwards");
  // A forwards fill covers the time after the end but not the delay.
  EXPECT_EQ(opacity_at(forwards, 0.5f), -1);
  EXPECT_EQ(opacity_at(forwards, 5), 1);
  Animation none = *from("animation: pulse 1s linear");
  EXPECT_EQ(opacity_at(none, 5), -1);
}

TEST(KeyframeAnimationSample, StepsHoldAndOneSidedProperties) {
  Animation half = *from("animation: half 1s linear");
  // 0.75 lies past the block's last step at 50%, so that step's values are held, including the
  // width it alone declares.
  half.elapsed = 0.75f;
  const auto held = half.progress();
  EXPECT_EQ(held.opacity, 1);
  EXPECT_EQ(held.extra.at("width"), AnimValue(AnimValue::Number{10}));
  Animation late = *from("animation: late 1s linear");
  late.elapsed = 0.25f;
  const auto sample = late.progress();
  // The colour appears in the last step alone, so it is fully red already at a quarter of the way,
  // while opacity is mixed.
  EXPECT_EQ(sample.color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(*sample.opacity, 0.25f);
}

TEST(KeyframeAnimationTime, PausedAndFinished) {
  Animation a = *from("animation: pulse 1s paused");
  a.advance(0.5f);
  EXPECT_EQ(a.elapsed, 0);
  EXPECT_TRUE(a.is_running());
  Animation b = *from("animation: pulse 1s");
  // The end is exclusive: one second played of a 1s animation is a full count of 1, which is no
  // longer running.
  b.advance(1.0f);
  EXPECT_FALSE(b.is_running());
}

}  // namespace
}  // namespace qelt2::zss
