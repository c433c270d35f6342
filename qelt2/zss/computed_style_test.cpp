/*
 * Reads short declaration texts through style_of and checks what the typed getters of
 * ComputedStyle make of them: the fallback for a missing property, the units they accept, and the
 * clamping of values out of range. Some tests store a StyleValue with set instead, which fixes
 * whether the getter meets a Keyword or a Number. The last test covers equality between styles and
 * what insert returns.
 */
#include "qelt2/zss/computed_style.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qelt2/zss/testing/sheets.h"

namespace qelt2::zss {
namespace {

using testing::style_of;

// Most getters give an empty optional, so a caller can tell an unset property from a zero.
// margin_edges, padding_top and font_size return plain numbers and need fallbacks: zeros for the
// edges, 16 for the font.
TEST(ComputedStyleGetters, EmptyStyleGivesDefaults) {
  const ComputedStyle style;
  EXPECT_FALSE(style.color());
  EXPECT_FALSE(style.background());
  EXPECT_FALSE(style.background_gradient());
  EXPECT_FALSE(style.width());
  EXPECT_FALSE(style.border_radius());
  EXPECT_FALSE(style.margin());
  EXPECT_EQ(style.margin_edges(), (std::array<float, 4>{}));
  EXPECT_EQ(style.padding_top(), 0);
  EXPECT_EQ(style.font_size(), 16);
  EXPECT_FALSE(style.font_weight());
  EXPECT_FALSE(style.text_align());
  EXPECT_FALSE(style.cursor());
  EXPECT_FALSE(style.opacity());
  EXPECT_FALSE(style.box_shadow());
  EXPECT_FALSE(style.transition_duration());
  EXPECT_FALSE(style.animation_duration());
}

TEST(ComputedStyleGetters, SizesAcceptPixelsAndPercentOnly) {
  EXPECT_EQ(style_of("width: 50%").width(), (StyleSize{50, LengthUnit::Percent}));
  // An em width is not converted to pixels: it reads as if no width were set.
  EXPECT_FALSE(style_of("width: 2em").width());
  EXPECT_EQ(style_of("width: 120").width(), (StyleSize{120, LengthUnit::Px}));
  EXPECT_EQ(style_of("max-height: 30px").max_height(), (StyleSize{30, LengthUnit::Px}));
  // One corner is enough to fill the whole array: index 1 is the top right, and the undeclared top
  // left at index 0 reads 0.
  const auto radius = style_of("border-top-right-radius: 4px").border_radius();
  ASSERT_TRUE(radius);
  EXPECT_EQ((*radius)[1].value, 4);
  EXPECT_EQ((*radius)[0].value, 0);
  // The text goes top, right, bottom, left, but the array starts at the left edge, so 1 2 3 4
  // comes back as 4, 1, 2, 3.
  EXPECT_EQ(style_of("margin: 1px 2px 3px 4px").margin_edges(), (std::array<float, 4>{4, 1, 2, 3}));
  // margin() reports that a margin is declared even though its em length has no pixel value;
  // margin_edges() reads that edge as 0.
  EXPECT_TRUE(style_of("margin-left: 2em").margin());
  EXPECT_EQ(style_of("margin-left: 2em").margin_edges()[0], 0);
}

TEST(ComputedStyleGetters, FontWeightTable) {
  struct Case {
    ComputedStyle style;
    std::optional<std::uint16_t> expected;
  } cases[] = {
      {style_of("font-weight: bolder"), 800},
      {style_of("font-weight: bold"), 700},
      {style_of("font-weight: 650"), 650},
      {style_of("font-weight: heavy"), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(c.style.font_weight(), c.expected);
  ComputedStyle keyword;
  // The two alternatives treat overflow of the 16-bit result differently: a keyword text of 70000
  // is rejected, while a number of 70000 saturates at 65535.
  keyword.set("font-weight", StyleValue::Keyword{"70000"});
  EXPECT_FALSE(keyword.font_weight());
  ComputedStyle number;
  number.set("font-weight", StyleValue::Number{70000});
  EXPECT_EQ(number.font_weight(), 65535);
}

TEST(ComputedStyleGetters, BackgroundColourAndGradient) {
  // A gradient in "background" hides the separate background-color, so background() stays empty
  // although a valid colour is declared.
  const ComputedStyle both = style_of("background: linear-gradient(red, blue); background-color: #00ff00");
  EXPECT_FALSE(both.background());
  EXPECT_TRUE(both.background_gradient());
  const ComputedStyle color_only = style_of("background-color: #00ff00");
  EXPECT_EQ(color_only.background(), (Rgba8{0, 255, 0, 255}));
  EXPECT_FALSE(color_only.background_gradient());
}

TEST(ComputedStyleGetters, KeywordTables) {
  // Either alignment property is enough for a full pair; the axis left out takes Left or Center.
  EXPECT_EQ(style_of("text-vertical-align: bottom").text_align(),
            (TextAlignment{TextAlign::Left, TextVerticalAlign::Bottom}));
  EXPECT_EQ(style_of("text-align: right").text_align(), (TextAlignment{TextAlign::Right, TextVerticalAlign::Center}));
  EXPECT_FALSE(style_of("text-align: justify").text_align());
  EXPECT_EQ(style_of("cursor: auto").cursor(), CursorIcon::Default);
  EXPECT_EQ(style_of("cursor: not-allowed").cursor(), CursorIcon::NotAllowed);
  EXPECT_FALSE(style_of("cursor: nw-resize").cursor());
  EXPECT_EQ(style_of("overflow: scroll").overflow(), Overflow::Scroll);
  EXPECT_EQ(style_of("text-decoration: line-through").text_decoration(), TextDecoration::LineThrough);
  EXPECT_EQ(style_of("font-family: \"Inter\"").font_family(), "Inter");
  // Out-of-range numbers are clamped, 1.4 to 1 and a flex-grow of -2 to 0, whereas a percentage
  // opacity is refused.
  EXPECT_EQ(style_of("opacity: 1.4").opacity(), 1);
  EXPECT_FALSE(style_of("opacity: 50%").opacity());
  EXPECT_EQ(style_of("flex-grow: -2").flex_grow(), 0);
}

TEST(ComputedStyleGetters, TransitionsAndAnimationTimes) {
  const ComputedStyle shorthand = style_of("transition: opacity 0.3s");
  EXPECT_EQ(shorthand.transition_property(), "opacity");
  EXPECT_EQ(shorthand.transition_duration(), 300u);
  EXPECT_FALSE(shorthand.transition_timing_function());
  // A longhand that cannot be read does not block the shorthand: "fast" is passed over and 150ms
  // is used.
  EXPECT_EQ(style_of("transition-duration: fast; transition: color 150ms").transition_duration(), 150u);
  EXPECT_EQ(style_of("transition: background 200ms ease-in-out").transition_timing_function(), "ease-in-out");
  EXPECT_EQ(style_of("animation-duration: 1.5s").animation_duration(), 1500u);
  ComputedStyle number;
  // A bare number counts as milliseconds and loses its fraction, so 1.5 gives 1, while the text
  // "1.5s" above gives 1500. Negative numbers become 0.
  number.set("animation-duration", StyleValue::Number{1.5f});
  EXPECT_EQ(number.animation_duration(), 1u);
  number.set("animation-delay", StyleValue::Number{-3});
  EXPECT_EQ(number.animation_delay(), 0u);
}

TEST(ComputedStyleGetters, DurationTexts) {
  // Fractions are accepted in seconds but not in milliseconds. 99999999s would be 99999999000 ms,
  // more than 32 bits hold, so it saturates at 4294967295.
  struct Case {
    std::string_view text;
    std::optional<std::uint32_t> ms;
  } cases[] = {{"200", 200}, {"0.3s", 300}, {"150ms", 150}, {"+5ms", 5}, {"2.5ms", std::nullopt},
               {"fast", std::nullopt}, {"-1s", 0}, {"99999999s", 4294967295u}};
  for (const auto& c : cases) EXPECT_EQ(parse_duration_ms(c.text), c.ms) << c.text;
}

TEST(ComputedStyleGetters, ShadowsAndSetColor) {
  // A shadow that does not parse is dropped by itself; the valid one before it stays in the list.
  const auto shadows = style_of("box-shadow: 0 2px 4px #000000, 0 0 1px garbage").box_shadow();
  ASSERT_TRUE(shadows);
  EXPECT_EQ(shadows->size(), 1u);
  EXPECT_FALSE(style_of("box-shadow: none").box_shadow());
  // Channels are clamped to 0..1 and then scaled with truncation: 0.5 * 255 = 127.5 becomes 127.
  const ComputedStyle color = ComputedStyle::set_color(1.2f, 0.5f, -1, 1);
  EXPECT_EQ(color.size(), 1u);
  EXPECT_EQ(color.color(), (Rgba8{255, 127, 0, 255}));
}

TEST(ComputedStyleEquality, ComparesEntriesWhateverTheirOrder) {
  ComputedStyle a;
  a.set("color", StyleValue::Color{{1, 2, 3, 4}});
  a.set("width", StyleValue::Number{0});
  ComputedStyle b;
  // Negative zero equals zero, as in ordinary float comparison, so the sign must not make two
  // styles differ.
  b.set("width", StyleValue::Number{-0.0f});
  b.set("color", StyleValue::Color{{1, 2, 3, 4}});
  EXPECT_EQ(a, b);
  // NaN differs from itself, so two styles holding it in the same property are unequal.
  b.set("width", StyleValue::Number{NAN});
  a.set("width", StyleValue::Number{NAN});
  EXPECT_FALSE(a == b);
  // insert hands back the value it replaced, or nothing when the property is new.
  EXPECT_EQ(a.insert("height", StyleValue::Number{1}), std::nullopt);
  EXPECT_EQ(a.insert("height", StyleValue::Number{2}), StyleValue(StyleValue::Number{1}));
}

}  // namespace
}  // namespace qelt2::zss
