/*
 * Parses short declaration lists into computed styles, writes them into StyleFields through
 * apply_zss_fields and checks which fields end up set. Many cases apply a second style to the same
 * fields, because what matters is what a later style overwrites, clears or leaves alone. The table
 * test at the end takes single declarations instead, and holds is_known_property,
 * is_inherited_property and inherited_properties against the same expected row.
 */
#include "qelt2/zss/style_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "qelt2/zss/inherited_properties.h"
#include "qelt2/zss/testing/sheets.h"

namespace qelt2::zss {
namespace {

using testing::style_of;

// Starts from default fields, so whatever is set in the result came from this one style. Tests of
// layering apply further styles to what it returns.
StyleFields applied(std::string_view declarations) {
  StyleFields fields;
  apply_zss_fields(fields, style_of(declarations));
  return fields;
}

TEST(StyleFieldsApply, PaddingIsAlwaysWrittenOtherFieldsOnlyWhenSet) {
  StyleFields f = applied("padding-left: 4; width: 50%; opacity: 0.5");
  EXPECT_EQ(f.padding_left, 4);
  // An em length leaves padding_left empty instead of keeping the earlier 4, while opacity, which
  // this style doesn't name, stays at 0.5.
  apply_zss_fields(f, style_of("padding-left: 2em"));
  EXPECT_FALSE(f.padding_left);
  EXPECT_EQ(f.width, (StyleSize{50, LengthUnit::Percent}));  // untouched by a style without width
  EXPECT_EQ(f.opacity, 0.5f);
  f.reset();
  EXPECT_FALSE(f.width);
  EXPECT_FALSE(f.opacity);
}

TEST(StyleFieldsApply, BorderWidths) {
  StyleFields f = applied("border-left-width: 2px");
  // Left is index 0. Naming one side fills the whole array, with 0 for the sides not named, and
  // leaves the uniform border_width unset.
  EXPECT_EQ(f.border_widths, (std::array<float, 4>{2, 0, 0, 0}));
  EXPECT_FALSE(f.border_width);
  f = applied("border-width: 1px");
  EXPECT_EQ(f.border_width, 1);
}

TEST(StyleFieldsApply, BackgroundGradientAndColourReplaceEachOther) {
  StyleFields f = applied("background: linear-gradient(red, blue)");
  EXPECT_TRUE(f.background_gradient);
  EXPECT_FALSE(f.background);
  // The flat colour has to drop the gradient, otherwise both would be set and the painter would
  // have two backgrounds to choose from.
  apply_zss_fields(f, style_of("background-color: #ff0000"));
  EXPECT_FALSE(f.background_gradient);
  EXPECT_EQ(f.background, (Color{1, 0, 0, 1}));
}

TEST(StyleFieldsApply, KeywordsThatUnsetAndClamps) {
  StyleFields f = applied("mix-blend-mode: multiply; text-transform: uppercase");
  EXPECT_EQ(f.mix_blend_mode, BlendMode::Multiply);
  EXPECT_EQ(f.text_transform, TextTransform::Uppercase);
  // `normal` stands for no blend mode and empties the field. The capital in `Uppercase` keeps it
  // from matching, and an unmatched keyword clears the earlier value too.
  apply_zss_fields(f, style_of("mix-blend-mode: normal; text-transform: Uppercase"));
  EXPECT_FALSE(f.mix_blend_mode);
  EXPECT_FALSE(f.text_transform);
  // Noise is cut from 2 to 1 and flex-grow raised from -1 to 0, but a negative letter-spacing is
  // valid and passes through.
  f = applied("noise: 2; flex-grow: -1; letter-spacing: -1px; text-shadow: 1 2 3 #ff0000");
  EXPECT_EQ(f.noise, 1);
  EXPECT_EQ(f.flex_grow, 0);
  EXPECT_EQ(f.letter_spacing, -1);
  ASSERT_TRUE(f.text_shadow);
  // The third length is the blur; the 1 and 2 before it are the offsets.
  EXPECT_EQ(f.text_shadow->blur, 3);
  apply_zss_fields(f, style_of("text-shadow: nonsense"));
  EXPECT_FALSE(f.text_shadow);
}

TEST(StyleFieldsApply, GlowAndFilterLists) {
  // The unreadable second entry is dropped by itself, so one shadow is left of the two.
  StyleFields f = applied("glow: 0 0 4px rgba(0, 128, 255, 0.5), nonsense; filter: blur(2px)");
  ASSERT_TRUE(f.glow);
  EXPECT_EQ(f.glow->size(), 1u);  // the rgba() colour survives the split
  // A list without a readable entry leaves the field as it was, so the blur and the first glow
  // survive. A bad text-shadow, by contrast, clears its field.
  apply_zss_fields(f, style_of("filter: nothing(1); glow: nonsense"));
  ASSERT_TRUE(f.filter);
  EXPECT_EQ(f.filter->size(), 1u);
  EXPECT_EQ(f.glow->size(), 1u);
}

TEST(StyleFieldsApply, FontsCursorAndAnimationName) {
  // Covers the conversions on the way in: quotes come off the family name, `bold` becomes 700, and
  // both 13px and the bare 20 end up as plain numbers.
  const StyleFields f = applied("font-family: 'Inter'; font-weight: bold; font-size: 13px; cursor: pointer; "
                                "animation-name: pulse; icon-size: 20");
  EXPECT_EQ(f.font_family, "Inter");
  EXPECT_EQ(f.font_weight, 700);
  EXPECT_EQ(f.font_size, 13);
  EXPECT_EQ(f.cursor, CursorIcon::Pointer);
  EXPECT_EQ(f.animation_name, "pulse");
  EXPECT_EQ(f.icon_size, 20);
}

// A style applied again, as to the next element sharing it, writes what a fresh copy writes.
TEST(StyleFieldsApply, ReappliedStyleWritesLikeAFreshOne) {
  // Filled in advance so that the styles below have something to overwrite, to unset and to leave
  // alone.
  const StyleFields before = applied("background: linear-gradient(red, blue); mix-blend-mode: multiply; width: 5; "
                                     "border-width: 3px; color: #00ff00; text-shadow: 1 2 3 #ff0000");
  constexpr std::string_view kStyles[] = {
      "background-color: #ff0000; mix-blend-mode: normal; border-left-width: 2px; text-shadow: nonsense",
      "padding: 4px; text-transform: uppercase; glow: nonsense; filter: blur(2px)",
      "background: linear-gradient(blue, red); width: 50%; font-family: 'Inter'",
  };
  for (std::string_view text : kStyles) {
    // One style object serves two targets that start out equal, while `fresh` gets a newly parsed
    // copy. Anything the first apply left behind in `shared` would show as a difference in
    // `again`.
    const ComputedStyle shared = style_of(text);
    StyleFields first = before;
    StyleFields again = before;
    StyleFields fresh = before;
    apply_zss_fields(first, shared);
    apply_zss_fields(again, shared);
    apply_zss_fields(fresh, style_of(text));
    for (const StyleFields* f : {&again, &fresh}) {
      EXPECT_EQ(f->background, first.background) << text;
      // Gradient, text shadow and filter are compared by presence, the other fields by value.
      EXPECT_EQ(f->background_gradient.has_value(), first.background_gradient.has_value()) << text;
      EXPECT_EQ(f->mix_blend_mode, first.mix_blend_mode) << text;
      EXPECT_EQ(f->text_transform, first.text_transform) << text;
      EXPECT_EQ(f->width, first.width) << text;
      EXPECT_EQ(f->border_widths, first.border_widths) << text;
      EXPECT_EQ(f->border_width, first.border_width) << text;
      EXPECT_EQ(f->color, first.color) << text;
      EXPECT_EQ(f->text_shadow.has_value(), first.text_shadow.has_value()) << text;
      EXPECT_EQ(f->padding_left, first.padding_left) << text;
      EXPECT_EQ(f->filter.has_value(), first.filter.has_value()) << text;
      EXPECT_EQ(f->font_family, first.font_family) << text;
    }
  }
  // What the steps leave stays from before; what they unset is gone.
  StyleFields f = before;
  apply_zss_fields(f, style_of(kStyles[0]));
  EXPECT_EQ(f.width, before.width);
  EXPECT_EQ(f.color, before.color);
  EXPECT_FALSE(f.background_gradient);
  EXPECT_FALSE(f.mix_blend_mode);
  EXPECT_FALSE(f.text_shadow);
  // The style's border-left-width goes to border_widths, so the uniform width of 3 is still there.
  EXPECT_EQ(f.border_width, before.border_width);
}

TEST(PropertyTable, EachPropertyIsKnownInheritedAndAppliedFromItsOneRow) {
  struct Row {
    std::string_view declaration;
    bool known;
    bool inherited;
    // Tells whether the expected field was filled; a lambda without captures converts to this
    // pointer. Rows that return true outright leave the verdict to the name checks.
    bool (*applied)(const StyleFields&);
  };
  // Known and inherited are independent: line-height is inherited without being known, gap is
  // known without being inherited, and header-background is neither.
  const Row rows[] = {
      {"color: #ff0000", true, true, [](const StyleFields& f) { return f.color.has_value(); }},
      {"font-weight: 700", true, true, [](const StyleFields& f) { return f.font_weight.has_value(); }},
      {"text-align: center", true, true, [](const StyleFields& f) { return f.text_align.has_value(); }},
      {"cursor: pointer", true, true, [](const StyleFields& f) { return f.cursor.has_value(); }},
      {"border-color: #ff0000", true, false, [](const StyleFields& f) { return f.border_color.has_value(); }},
      {"border-top-left-radius: 4px", true, false, [](const StyleFields& f) { return f.corner_radii.has_value(); }},
      {"gap: 4", true, false, [](const StyleFields& f) { return f.gap.has_value(); }},
      {"flex-grow: 1", true, false, [](const StyleFields& f) { return f.flex_grow.has_value(); }},
      {"animation-name: spin", true, false, [](const StyleFields& f) { return f.animation_name.has_value(); }},
      {"header-bg: #ff0000", true, false, [](const StyleFields&) { return true; }},  // read by the table view
      {"line-height: 2", false, true, [](const StyleFields&) { return true; }},
      {"header-background: #ff0000", false, false, [](const StyleFields&) { return true; }},
  };
  for (const Row& row : rows) {
    // The name is the text before the colon, so "gap: 4" is looked up as "gap".
    const std::string_view name = row.declaration.substr(0, row.declaration.find(':'));
    EXPECT_EQ(is_known_property(name), row.known) << name;
    EXPECT_EQ(is_inherited_property(name), row.inherited) << name;
    EXPECT_TRUE(row.applied(applied(row.declaration))) << name;
    const auto inherited = inherited_properties();
    // The list and the predicate must agree in both directions: an inherited name is in the list,
    // and one that isn't inherited is absent.
    EXPECT_EQ(std::find(inherited.begin(), inherited.end(), name) != inherited.end(), row.inherited) << name;
  }
  // The gradient has a field of its own but no property of that name; it is written through
  // `background`.
  EXPECT_FALSE(is_known_property("background-gradient"));
}

}  // namespace
}  // namespace qelt2::zss
