/*
 * Runs ElementAnimation against a small shared style sheet. The tests check when update starts,
 * keeps or replaces an animation, that the transform turns about the rectangle's centre, and which
 * source of the filter wins. Most fields come from animated, which goes through the same two steps
 * for each test: apply the style, then update.
 */
#include "qelt2/zss/element_animation.h"

#include <gtest/gtest.h>

#include "qelt2/zss/testing/sheets.h"

namespace qelt2::zss {
namespace {

using testing::engine_from;
using testing::style_of;

// The first three blocks have equal ends, so their sample is the same at any time and the tests
// need not advance them. The engine is built once, on first use.
const StyleEngine& engine() {
  static const StyleEngine e = engine_from(
      "@keyframes move { from { translate-x: 10; } to { translate-x: 10; } } "
      "@keyframes turn { from { rotate: 90; } to { rotate: 90; } } "
      "@keyframes blurry { from { filter: blur(2px); } to { filter: blur(2px); } } "
      "@keyframes other { from { opacity: 0; } to { opacity: 1; } }");
  return e;
}

StyleFields animated(std::string_view declarations) {
  StyleFields fields;
  const ComputedStyle style = style_of(declarations);
  // The fields must be filled first: update looks at fields.animation_name and returns at once
  // when it is unset.
  apply_zss_fields(fields, style);
  ElementAnimation::update(fields, style, engine().sheet());
  return fields;
}

TEST(ElementAnimationUpdate, StartsKeepsAndReplaces) {
  StyleFields f = animated("animation-name: move; animation-duration: 1s");
  ASSERT_TRUE(f.animation);
  f.animation->advance(0.5f);
  // At 0.5 of 1 second the animation is still running under the same name, so the new duration of
  // 5s is not picked up.
  ElementAnimation::update(f, style_of("animation-name: move; animation-duration: 5s"), engine().sheet());
  EXPECT_EQ(f.animation->elapsed, 0.5f);  // the running one goes on unchanged
  // update compares the name in the fields but builds from the style, so both have to change to
  // replace the animation.
  f.animation_name = "other";
  ElementAnimation::update(f, style_of("animation-name: other"), engine().sheet());
  EXPECT_EQ(f.animation->name, "other");
  f.animation_name = "missing";
  ElementAnimation::update(f, style_of("animation-name: missing"), engine().sheet());
  EXPECT_EQ(f.animation->name, "other");  // nothing to build: the old one stays
  // The shorthand alone leaves fields.animation_name unset, so update returns before it looks at
  // the style.
  StyleFields shorthand_only = animated("animation: move 1s");
  EXPECT_FALSE(shorthand_only.animation);
}

TEST(ElementAnimationTransform, TranslateAndRotateAboutTheCentre) {
  const StyleFields moving = animated("animation-name: move");
  const auto translate = ElementAnimation::current_transform(moving, {0, 0, 100, 50});
  ASSERT_TRUE(translate);
  EXPECT_EQ(*translate, render::display_list::Transform::translate(10, 0));
  const StyleFields turning = animated("animation-name: turn");
  const auto rotate = ElementAnimation::current_transform(turning, {0, 0, 100, 50});
  ASSERT_TRUE(rotate);
  const Point centre = rotate->apply({50, 25});
  EXPECT_NEAR(centre.x, 50, 1e-4);
  EXPECT_NEAR(centre.y, 25, 1e-4);
  const Point right = rotate->apply({100, 25});  // a quarter turn clockwise on screen
  EXPECT_NEAR(right.x, 50, 1e-4);
  EXPECT_NEAR(right.y, 75, 1e-4);
  // This animation changes opacity alone, so its translation, rotation and scale are the identity
  // and no transform is returned.
  EXPECT_FALSE(ElementAnimation::current_transform(animated("animation-name: other"), {0, 0, 1, 1}));
}

TEST(ElementAnimationFilter, AnimationThenTransitionThenStateThenFields) {
  StyleFields f = animated("animation-name: blurry; filter: grayscale(1)");
  const VisualStyle no_state;
  // The kind tells the sources apart: 0 is the animation's blur, 1 the fields' grayscale and 2 the
  // state's sepia.
  EXPECT_EQ((*ElementAnimation::current_filter(f, no_state))[0].kind, 0u);
  // Removing the animation uncovers the next source; with no transition and no state filter that
  // is the fields' own.
  f.animation.reset();
  EXPECT_EQ((*ElementAnimation::current_filter(f, no_state))[0].kind, 1u);
  VisualStyle state;
  state.filter = effects::parse_effects("sepia(1)");
  EXPECT_EQ((*ElementAnimation::current_filter(f, state))[0].kind, 2u);
  f.transitions = Transitions::from_style(style_of("transition: filter 1s"));
  f.transitions.update_filter(effects::parse_effects("blur(1px)"), {});
  // The tick is longer than the 1s transition, so the state's filter shows again.
  f.transitions.tick(2);  // finished and removed
  EXPECT_EQ((*ElementAnimation::current_filter(f, state))[0].kind, 2u);
  f.transitions.update_filter(effects::parse_effects("blur(1px)"), effects::parse_effects("invert(1)"));
  EXPECT_TRUE(ElementAnimation::current_filter(f, state));
}

}  // namespace
}  // namespace qelt2::zss
