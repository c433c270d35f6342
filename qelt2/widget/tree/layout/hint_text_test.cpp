/*
 * Checks the exact text of hints and the cleaning of their values. The expected strings fix the
 * names, the field order and the number format together, so a change to any of these shows up
 * here.
 */
#include <gtest/gtest.h>

#include <limits>

#include "qelt2/widget/tree/layout/layout_hint.h"

namespace qelt2::widget::tree::layout {
namespace {

TEST(HintText, PrintsNameAndFieldsInDeclarationOrder) {
  struct Case {
    LayoutHint hint;
    const char* text;
  };
  // Designated initializers leave the other fields at their defaults, which are printed too. The
  // large and small values cover the exponent form, 1e16 and 1.5e-5, and infinity prints as inf;
  // whole numbers keep a decimal part, as in 8.0, while integer fields such as columns do not.
  const Case cases[] = {
      {hint::Center{}, "Center"},
      {hint::Loose{}, "Loose"},
      {hint::Row{.gap = 8, .cross_align = CrossAlign::Center},
       "Row { gap: 8.0, offset_x: 0.0, cross_align: Center, main_align: Start, padding_left: 0.0, padding_top: 0.0, "
       "padding_right: 0.0, padding_bottom: 0.0 }"},
      {hint::Grid{.columns = 3, .row_gap = 0.5f, .col_gap = 1e16f, .masonry = true},
       "Grid { columns: 3, row_gap: 0.5, col_gap: 1e16, masonry: true }"},
      {hint::Split{.horizontal = true, .ratio = 1.5e-5f, .divider = std::numeric_limits<float>::infinity()},
       "Split { horizontal: true, ratio: 1.5e-5, divider: inf }"},
      {hint::Flex{.justify = MainAlign::SpaceEvenly, .align_items = CrossAlign::Baseline},
       "Flex { col_gap: 0.0, row_gap: 0.0, justify: SpaceEvenly, align_items: Baseline }"},
      {hint::Portal{.anchor = 2, .margin_a = 16}, "Portal { anchor: 2, margin_a: 16.0, margin_b: 0.0 }"},
      {hint::TabBar{.equal_width = false, .gap = 4}, "TabBar { equal_width: false, gap: 4.0 }"},
  };
  for (const Case& c : cases) EXPECT_EQ(hint_text(c.hint), c.text);
}

TEST(HintSanitizing, DropsLengthsThatAreNotFiniteAndHoldsTheRatio) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Compares whole hints, so the finite padding_top of 3 must survive while its NaN and infinite
  // neighbours become 0.
  EXPECT_EQ(sanitized(hint::Column{.gap = nan, .padding_left = inf, .padding_top = 3}),
            LayoutHint(hint::Column{.gap = 0, .padding_left = 0, .padding_top = 3}));
  // The ratio is held between 0 and 1, and a NaN one becomes 0.
  EXPECT_EQ(std::get<hint::Split>(sanitized(hint::Split{.ratio = 1.5f})).ratio, 1.0f);
  EXPECT_EQ(std::get<hint::Split>(sanitized(hint::Split{.ratio = -2})).ratio, 0.0f);
  EXPECT_EQ(std::get<hint::Split>(sanitized(hint::Split{.ratio = nan})).ratio, 0.0f);
}

}  // namespace
}  // namespace qelt2::widget::tree::layout
