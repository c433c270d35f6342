#include "qelt2/widgets/popup/popup_style.h"

#include <gtest/gtest.h>

#include "qelt2/zss/computed_style.h"

namespace qelt2::widgets::popup {
namespace {

using zss::LengthUnit;
using zss::StyleValue;

TEST(PopupStyle, ReadsHeightsInPixelsNumbersAndPercentOfAThousand) {
  struct Case {
    StyleValue value;
    std::optional<float> height;
  };
  const Case cases[] = {
      {StyleValue::Length{50, LengthUnit::Percent}, 500},
      {StyleValue::Length{120, LengthUnit::Px}, 120},
      {StyleValue::Number{90}, 90},
      {StyleValue::Length{3, LengthUnit::Em}, std::nullopt},
      {StyleValue::Keyword{"tall"}, std::nullopt},
  };
  for (const Case& c : cases) {
    zss::ComputedStyle style;
    style.set("--popup-max-height", c.value);
    PopupStyle palette;
    read_popup_style(palette, style);
    EXPECT_EQ(palette.max_height, c.height);
  }
}

TEST(PopupStyle, AVariableThatDisappearsKeepsItsLastValue) {
  zss::ComputedStyle first;
  first.set("--popup-background", StyleValue::Color{{255, 0, 0, 255}});
  first.set("--popup-color", StyleValue::Keyword{"red"});
  PopupStyle palette;
  read_popup_style(palette, first);
  EXPECT_EQ(palette.background, (Color{1, 0, 0, 1}));
  EXPECT_FALSE(palette.color);  // not a colour value

  zss::ComputedStyle second;
  second.set("--popup-border", StyleValue::Color{{0, 0, 255, 255}});
  read_popup_style(palette, second);
  EXPECT_EQ(palette.background, (Color{1, 0, 0, 1}));
  EXPECT_EQ(palette.border, (Color{0, 0, 1, 1}));
}

TEST(PopupStyle, UnsetEntriesFallBackToTheFieldColours) {
  const Look field{.fill = {1, 1, 1, 1}, .border = {0.5f, 0.5f, 0.5f, 1}, .text = {0.1f, 0.1f, 0.1f, 1}, .accent = {0, 0, 1, 1}};
  PopupStyle palette;
  const PopupColors c = resolve_popup_colors(palette, field, 0.94f);
  EXPECT_EQ(c.background, field.fill);
  EXPECT_EQ(c.hover_background, (Color{0.94f, 0.94f, 0.94f, 1}));
  EXPECT_EQ(c.hover_text, field.text);
  EXPECT_EQ(c.selected_background, (Color{0, 0, 1, 0.1f}));
  EXPECT_EQ(c.selected_text, field.accent);
  palette.background = Color{0, 1, 0, 1};
  EXPECT_EQ(resolve_popup_colors(palette, field, 0.5f).hover_background, (Color{0, 0.5f, 0, 1}));
}

}  // namespace
}  // namespace qelt2::widgets::popup
