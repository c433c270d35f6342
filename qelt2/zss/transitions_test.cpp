/*
 * Exercises reading specs, looking them up, and the cycle of update, tick and sampling, without a
 * widget tree. A typical case builds Transitions from style text, calls update with a shown and a
 * target style, ticks, and reads the value back through the static samplers. Two cases build a
 * Transition by hand to fix its elapsed time. Linear curves keep the expected values easy to work
 * out.
 */
#include "qelt2/zss/transitions.h"

#include <gtest/gtest.h>

#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/testing/sheets.h"

namespace qelt2::zss {
namespace {

using animation::Easing;
using testing::style_of;

VisualStyle with(std::string_view name, AnimValue value) {
  VisualStyle style;
  style.apply_value(name, std::move(value));
  return style;
}

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

TEST(TransitionSpecs, ReadFromShorthandAndLonghands) {
  const auto specs = Transitions::from_style(style_of("transition: color 300ms ease-in 100ms, opacity")).specs;
  ASSERT_EQ(specs.size(), 2u);
  EXPECT_EQ(specs[0], (TransitionSpec{"color", Easing::parse("ease-in"), 0.3f, 0.1f}));
  // An entry with just a name takes the default curve, 0.2 s and no delay.
  EXPECT_EQ(specs[1], (TransitionSpec{"opacity", kDefaultTransitionEasing, 0.2f, 0}));
  // The bezier's three commas must not split the entry; cutting at every comma would give five
  // pieces instead of two.
  const auto bezier =
      Transitions::from_style(style_of("transition: all 250ms cubic-bezier(0.4, 0, 0.2, 1), color 1s")).specs;
  ASSERT_EQ(bezier.size(), 2u);
  EXPECT_EQ(bezier[0].property, "all");
  EXPECT_FLOAT_EQ(bezier[0].duration, 0.25f);
  EXPECT_EQ(bezier[1].property, "color");
  EXPECT_FLOAT_EQ(bezier[1].duration, 1.0f);
  // Neither word can be read: "soon" falls back to 0.2 s and "wobbly" to the default curve.
  const auto unreadable = Transitions::from_style(style_of("transition: color soon wobbly")).specs;
  EXPECT_EQ(unreadable[0].duration, 0.2f);
  EXPECT_EQ(unreadable[0].easing, kDefaultTransitionEasing);
  // A duration alone is enough for a spec, which then covers every property.
  const auto longhand = Transitions::from_style(style_of("transition-duration: 150ms")).specs;
  ASSERT_EQ(longhand.size(), 1u);
  EXPECT_EQ(longhand[0].property, "all");
  EXPECT_FLOAT_EQ(longhand[0].duration, 0.15f);
  EXPECT_TRUE(Transitions::from_style(style_of("color: red")).specs.empty());
}

TEST(TransitionSpecs, BackgroundNamesShareSpecsAndAllCoversTheRest) {
  Transitions t = Transitions::from_style(style_of("transition: background 1s, all 2s"));
  EXPECT_EQ(t.spec_for("background-color")->property, "background");
  EXPECT_EQ(t.spec_for("opacity")->property, "all");
  // "none" is read like a property name, giving a spec that `color` doesn't match, so the update
  // starts nothing.
  Transitions none = Transitions::from_style(style_of("transition: none"));
  none.update(with("color", kRed), with("color", kBlue));
  EXPECT_TRUE(none.active.empty());
}

TEST(Transitions, DelayEasingAndEnd) {
  Transitions t = Transitions::from_style(style_of("transition: color 300ms linear 100ms"));
  t.update(with("color", kRed), with("color", kBlue));
  ASSERT_EQ(t.active.size(), 1u);
  // 0.05 s is still within the 0.1 s delay, so the colour stays red.
  EXPECT_TRUE(t.tick(0.05f));
  EXPECT_EQ(Transitions::current_color(t.active, "color"), kRed);
  // Elapsed is now 0.25 s: (0.25 - 0.1) / 0.3 = 0.5, halfway to blue.
  EXPECT_TRUE(t.tick(0.2f));
  const Color mid = *Transitions::current_color(t.active, "color");
  EXPECT_NEAR(mid.b, 0.5f, 1e-5);
  // 0.45 s is past the end at 0.4 s, so the entry is dropped and the sampler has nothing to
  // return.
  EXPECT_FALSE(t.tick(0.2f));
  EXPECT_FALSE(Transitions::current_color(t.active, "color"));
}

TEST(Transitions, SamplingTable) {
  struct Case {
    float elapsed;
    float expected;
  } cases[] = {{0, 0}, {0.1f, 0}, {0.2f, 2.5f}, {0.4f, 7.5f}, {0.5f, 10}, {9, 10}};
  for (const auto& c : cases) {
    // Runs from 0 to 10 over 0.4 s after a 0.1 s delay. At 0.4 s the position is 0.3 / 0.4 = 0.75,
    // giving 7.5; at 9 s it is clamped to the end. The default-constructed easing is linear.
    Transition t{"opacity", AnimValue::Number{0}, AnimValue::Number{10}, Easing{}, 0.4f, c.elapsed, 0.1f};
    EXPECT_FLOAT_EQ(t.current().get_if<AnimValue::Number>()->value, c.expected) << c.elapsed;
  }
}

TEST(Transitions, ZeroDurationShowsTheTarget) {
  // Even at elapsed 0 the target is shown, with no division by the zero duration.
  Transition t{"opacity", AnimValue::Number{0}, AnimValue::Number{1}, Easing{}, 0, 0, 0};
  EXPECT_EQ(t.current(), AnimValue(AnimValue::Number{1}));
}

TEST(Transitions, DefaultsOfMissingSides) {
  Transitions t = Transitions::from_style(style_of("transition: all 1s linear"));
  // The shown side has no opacity and counts as opaque, so the first sample is 1.
  t.update(VisualStyle{}, with("opacity", AnimValue::Number{0.5f}));
  EXPECT_EQ(Transitions::current_number(t.active, "opacity"), 1);
  t.update(VisualStyle{}, with("color", kBlue));
  // The missing side is transparent, yet the first sample already has the target's blue: just the
  // alpha fades in.
  EXPECT_EQ(Transitions::current_color(t.active, "color"), (Color{0, 0, 1, 0}));
  // z-index has no default to start from, so it gets no transition.
  t.update(VisualStyle{}, with("z-index", AnimValue::Number{2}));
  EXPECT_FALSE(Transitions::current_number(t.active, "z-index"));
}

TEST(Transitions, RetargetStartsFromTheValueReached) {
  Transitions t = Transitions::from_style(style_of("transition: opacity 1s linear"));
  t.update(with("opacity", AnimValue::Number{0}), with("opacity", AnimValue::Number{1}));
  t.tick(0.5f);
  // The shown style claims 1, but the running transition had reached 0.5, and the new one starts
  // there. The old entry is replaced, which keeps the count at one.
  t.update(with("opacity", AnimValue::Number{1}), with("opacity", AnimValue::Number{0}));
  ASSERT_EQ(t.active.size(), 1u);
  EXPECT_FLOAT_EQ(*Transitions::current_number(t.active, "opacity"), 0.5f);
  // Equal ends drop the running transition at once, without finishing it.
  t.update(with("opacity", AnimValue::Number{0}), with("opacity", AnimValue::Number{0}));
  EXPECT_TRUE(t.active.empty());
}

TEST(Transitions, NumberTurningIntoColourJumps) {
  Transitions t = Transitions::from_style(style_of("transition: all 1s linear"));
  VisualStyle from;
  from.extra["accent-color"] = AnimValue::Number{1};
  t.update(from, with("accent-color", kBlue));
  // Values of different kinds can't be blended, so the target colour shows from the first sample.
  EXPECT_EQ(Transitions::current_color(t.active, "accent-color"), kBlue);
}

TEST(Transitions, FilterAndShadowUpdates) {
  Transitions t = Transitions::from_style(style_of("transition: all 1s linear"));
  t.update_filter({}, effects::parse_effects("blur(10px)"));
  t.tick(0.5f);
  const auto filter = Transitions::current_filter(t.active);
  ASSERT_TRUE(filter);
  // Starting from no filter, the blur has grown halfway to 10px after 0.5 of 1 s.
  EXPECT_FLOAT_EQ((*filter)[0].p[0], 5);
  const auto shadows = *Shadow::parse_list("0 0 8px #000000");
  t.update_shadows("glow", {}, shadows);
  EXPECT_TRUE(Transitions::current_glow(t.active));
  // The shadows run under the name they were given, so the box-shadow sampler doesn't pick up a
  // glow.
  EXPECT_FALSE(Transitions::current_box_shadow(t.active));
}

}  // namespace
}  // namespace qelt2::zss
