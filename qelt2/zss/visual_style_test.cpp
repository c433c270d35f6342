/*
 * Checks how style values become animatable values, how two of those are blended, and how a
 * snapshot stores, reports and drops them. The snapshot tests build a computed style from
 * declaration text with `style_of` and pass it through `from_computed`.
 */
#include "qelt2/zss/visual_style.h"

#include <gtest/gtest.h>

#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/testing/sheets.h"

namespace qelt2::zss {
namespace {

using testing::style_of;

// The property name picks the reading: the keyword "50%" gives the number 50 for opacity, while a
// typed 50 percent length gives None for width. A z-index takes a typed number but not the keyword
// "3".
TEST(AnimValue, FromStyleValueByPropertyKind) {
  EXPECT_EQ(AnimValue::from_style_value(StyleValue::Keyword{"12px"}, "width"), AnimValue(AnimValue::Number{12}));
  EXPECT_EQ(AnimValue::from_style_value(StyleValue::Keyword{"50%"}, "opacity"), AnimValue(AnimValue::Number{50}));
  EXPECT_TRUE(AnimValue::from_style_value(StyleValue::Length{50, LengthUnit::Percent}, "width").is_none());
  EXPECT_EQ(AnimValue::from_style_value(StyleValue::Number{3}, "z-index"), AnimValue(AnimValue::Number{3}));
  EXPECT_TRUE(AnimValue::from_style_value(StyleValue::Keyword{"3"}, "z-index").is_none());
  EXPECT_EQ(AnimValue::from_style_value(StyleValue::Keyword{"red"}, "color"), AnimValue(Color{1, 0, 0, 1}));
  EXPECT_TRUE(AnimValue::from_style_value(StyleValue::Keyword{"nope"}, "color").is_none());
  EXPECT_TRUE(AnimValue::from_style_value(StyleValue::Keyword{"0 0 2px #000000"}, "glow").get_if<AnimValue::Shadows>());
  EXPECT_TRUE(AnimValue::from_style_value(StyleValue::Keyword{"blur(2px)"}, "filter").get_if<AnimValue::Filters>());
  EXPECT_TRUE(AnimValue::from_style_value(StyleValue::Keyword{"none"}, "filter").is_none());
  EXPECT_TRUE(AnimValue::from_style_value(StyleValue::Var{"--x"}, "color").is_none());
}

// At 1.5 a number runs past its end, 0 + 10 * 1.5 = 15, while a colour stops at its end. Halfway
// from transparent black to opaque blue is full blue at alpha 0.5, so the transparent side adds no
// black. Kinds that do not match give the end value, even at 0.1.
TEST(AnimValue, LerpRules) {
  EXPECT_EQ(AnimValue::lerp(AnimValue::Number{0}, AnimValue::Number{10}, 1.5f), AnimValue(AnimValue::Number{15}));
  EXPECT_EQ(AnimValue::lerp(Color{0, 0, 0, 1}, Color{1, 1, 1, 1}, 1.5f), AnimValue(Color{1, 1, 1, 1}));
  EXPECT_EQ(AnimValue::lerp(Color{0, 0, 0, 0}, Color{0, 0, 1, 1}, 0.5f), AnimValue(Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(AnimValue::lerp(AnimValue::Number{1}, Color{0, 0, 1, 1}, 0.1f), AnimValue(Color{0, 0, 1, 1}));
}

// Five entries come from three fields (background, color, opacity) and two in `extra`.
TEST(VisualStyle, FieldsExtraAndEntries) {
  const VisualStyle style = VisualStyle::from_computed(
      style_of("background: #ff0000; color: #00ff00; opacity: 0.5; gap: 4px; z-index: 3; width: 50%"));
  EXPECT_EQ(style.get("background-color"), AnimValue(Color{1, 0, 0, 1}));
  EXPECT_EQ(style.get("background"), AnimValue(Color{1, 0, 0, 1}));
  EXPECT_EQ(style.extra.size(), 2u);  // gap and z-index; the percentage width does not animate
  const auto entries = style.entries();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].first, "background-color");
  EXPECT_EQ(entries[1].first, "color");
  EXPECT_EQ(entries[2].first, "opacity");

  VisualStyle edited = style;
  // The number goes to `extra`, so the green in the field stays what `get` reports.
  edited.apply_value("color", AnimValue::Number{2});
  EXPECT_EQ(edited.get("color"), AnimValue(Color{0, 1, 0, 1}));  // a fixed name never reads `extra`
  // Either background name resets the same field.
  edited.remove("background");
  EXPECT_FALSE(edited.background);
  edited.apply_value("gap", AnimValue{});
  EXPECT_TRUE(edited.get("gap").is_none());
}

// Red must win although blue is declared last.
TEST(VisualStyle, BackgroundDecidesOverBackgroundColor) {
  const VisualStyle style = VisualStyle::from_computed(style_of("background: #ff0000; background-color: #0000ff"));
  EXPECT_EQ(style.background, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace qelt2::zss
