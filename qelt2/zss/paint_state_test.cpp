/*
 * Checks how transitions start, get redirected and vanish when interaction flags or a toggle
 * change. Each test builds styles from declaration text, loads them through apply_effect_fields,
 * changes the state and inspects the active transitions. Time moves only through explicit tick
 * calls, so the results do not depend on a clock.
 */
#include "qelt2/zss/paint_state.h"

#include <gtest/gtest.h>

#include "qelt2/zss/testing/sheets.h"

namespace qelt2::zss {
namespace {

using testing::style_of;

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kWhite{1, 1, 1, 1};

// Empty when no background transition is running; the tests that dereference the result depend on
// one having just been started.
std::optional<Color> background_now(const StyleFields& f) {
  return Transitions::current_color(f.transitions.active, "background-color");
}

// Both flags are set at first, so the pressed style must win and the target is white. Releasing
// the press halfway leaves hover, which must redirect the fade to blue.
TEST(PaintState, HoverPressAndReleaseStartFromTheColoursReached) {
  StyleFields f;
  const ComputedStyle base = style_of("background: #ff0000; transition: background 1s linear");
  const ComputedStyle hover = style_of("background: #0000ff; transition: background 1s linear");
  const ComputedStyle pressed = style_of("background: #ffffff; transition: background 1s linear");
  apply_effect_fields(f, base, &hover, &pressed, nullptr, nullptr);
  EXPECT_TRUE(f.paint_state_enabled);
  set_interaction_state(f, {.hovered = true, .pressed = true});
  EXPECT_EQ(f.transitions.active.back().to, AnimValue(kWhite));
  f.transitions.tick(0.5f);
  // Read back rather than written as a constant, so the test does not depend on how colours are
  // mixed.
  const Color reached = *background_now(f);
  set_interaction_state(f, {.hovered = true});
  // One entry shows that the new fade replaced the old one instead of being stacked beside it.
  ASSERT_EQ(f.transitions.active.size(), 1u);
  EXPECT_EQ(f.transitions.active[0].from, AnimValue(reached));
  EXPECT_EQ(f.transitions.active[0].to, AnimValue(kBlue));
}

// The background colours are enough to set paint_state_enabled, so it is the empty list of
// transition specs that stops the work.
TEST(PaintState, NothingAnimatesWithoutTransitions) {
  StyleFields f;
  const ComputedStyle base = style_of("background: #ff0000");
  const ComputedStyle hover = style_of("background: #0000ff");
  apply_effect_fields(f, base, &hover, nullptr, nullptr, nullptr);
  set_interaction_state(f, {.hovered = true});
  EXPECT_TRUE(f.transitions.active.empty());
}

// The backgrounds are equal, which leaves the border as the only difference. With no tick in
// between, its fade-in is at the start: the target blue with alpha 0.
TEST(PaintState, HoverOnlyPropertyFadesInAndDisappearsAtOnce) {
  StyleFields f;
  const ComputedStyle base = style_of("background: #ff0000; transition: all 1s linear");
  const ComputedStyle hover = style_of("background: #ff0000; border-color: #0000ff; transition: all 1s linear");
  apply_effect_fields(f, base, &hover, nullptr, nullptr, nullptr);
  set_interaction_state(f, {.hovered = true});
  EXPECT_EQ(Transitions::current_color(f.transitions.active, "border-color"), (Color{0, 0, 1, 0}));
  set_interaction_state(f, {});
  // Neither the base style nor the drawn style has a border colour, so the transition is erased at
  // once rather than faded out.
  EXPECT_FALSE(Transitions::current_color(f.transitions.active, "border-color"));
}

// No colours are set, so the flag can only come from the differing shadow lists, 2px against 8px.
// The glow is the same in both styles and must not start a transition.
TEST(PaintState, HoverShadowAloneEnablesAndAnimatesTheList) {
  StyleFields f;
  const ComputedStyle base = style_of("box-shadow: 0 0 2px #000000; glow: 0 0 4px rgba(0, 0, 255, 0.5); transition: all 1s");
  const ComputedStyle hover = style_of("box-shadow: 0 0 8px #000000; glow: 0 0 4px rgba(0, 0, 255, 0.5); transition: all 1s");
  apply_effect_fields(f, base, &hover, nullptr, nullptr, nullptr);
  EXPECT_TRUE(f.paint_state_enabled);
  ASSERT_TRUE(f.glow_base);
  EXPECT_EQ(f.glow_base->size(), 1u);
  set_interaction_state(f, {.hovered = true});
  EXPECT_TRUE(Transitions::current_box_shadow(f.transitions.active));
  EXPECT_FALSE(Transitions::current_glow(f.transitions.active));
}

// There is no hover style, so filter_hover stays empty and the blur can arrive only through the
// pressed snapshot. The colour is needed too: without it paint_state_enabled would be false and
// the state change would be ignored.
TEST(PaintState, PressedFilterGoesThroughTheVisualStyleOnly) {
  StyleFields f;
  const ComputedStyle base = style_of("color: #ff0000; transition: all 1s");
  const ComputedStyle pressed = style_of("color: #ff0000; filter: blur(4px); transition: all 1s");
  apply_effect_fields(f, base, nullptr, &pressed, nullptr, nullptr);
  EXPECT_FALSE(f.filter_hover);
  set_interaction_state(f, {.pressed = true});
  EXPECT_TRUE(Transitions::current_filter(f.transitions.active));
}

// The base style is a temporary that is gone after the first call, so both toggles work from the
// snapshot in `f`. Turning off halfway must start at the colour reached and head back to red.
TEST(PaintState, ToggleGoesToItsOnStyleAndBack) {
  StyleFields f;
  apply_effect_fields(f, style_of("background-color: #ff0000; transition: background-color 1s linear"), nullptr,
                      nullptr, nullptr, nullptr);
  VisualStyle on;
  on.background = kBlue;
  apply_paint_state(f, true, on);
  f.transitions.tick(0.5f);
  const Color reached = *background_now(f);
  apply_paint_state(f, false, on);
  ASSERT_EQ(f.transitions.active.size(), 1u);
  EXPECT_EQ(f.transitions.active[0].from, AnimValue(reached));
  EXPECT_EQ(f.transitions.active[0].to, AnimValue(kRed));
}

}  // namespace
}  // namespace qelt2::zss
