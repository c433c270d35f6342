/*
 * Checks how a shadow is read from text, what is turned away, and how lists blend when colours are
 * transparent or a shadow has no partner.
 */
#include "qelt2/core/shadow.h"

#include <gtest/gtest.h>

namespace qelt2 {
namespace {

TEST(ShadowParse, ReadsOffsetsBlurSpreadColourAndInset) {
  const auto plain = Shadow::parse("2px 4px #000000");
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain, (Shadow{{0, 0, 0, 1}, 2, 4, 0, 0, false}));
  const auto inset = Shadow::parse("inset 0 0 6px rgba(0,0,0,0.5)");
  ASSERT_TRUE(inset);
  EXPECT_TRUE(inset->inset);
  EXPECT_EQ(inset->blur, 6);
  EXPECT_FLOAT_EQ(inset->color.a, 0.5f);
  // The blanks inside the parentheses must not split the colour into several words.
  const auto spaced = Shadow::parse("0 2px 8px 1px rgba(255, 255, 255, 0.3)");
  ASSERT_TRUE(spaced);
  EXPECT_EQ(spaced->spread, 1);
  EXPECT_FLOAT_EQ(spaced->color.r, 1);
  const auto hex_alpha = Shadow::parse("1 1 #ff000080");
  ASSERT_TRUE(hex_alpha);
  EXPECT_NEAR(hex_alpha->color.a, 128 / 255.0f, 1e-6);
}

TEST(ShadowParse, RejectsWhatIsNoShadow) {
  // In turn: too few words, one offset only, a colour name, a short hexadecimal form, a channel
  // above 255, and no words at all.
  for (std::string_view text : {"2px 4px", "2px #000000", "1 2 red", "1 2 #fff", "1 2 rgb(300, 0, 0)", ""}) {
    EXPECT_FALSE(Shadow::parse(text)) << text;
  }
  const auto list = Shadow::parse_list("0 2px 4px #000000, 0 0 1px garbage");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 1u);
  EXPECT_FALSE(Shadow::parse_list("none"));
  // Three of the four commas stand inside parentheses, so this is two pieces and not five.
  const auto rgba_list = Shadow::parse_list("0 0 4px rgba(0, 128, 255, 0.5), 1 1 #ffffff");
  ASSERT_TRUE(rgba_list);
  EXPECT_EQ(rgba_list->size(), 2u);
}

TEST(ShadowLerp, FadesKeepTheVisibleHue) {
  const Shadow red_clear{{1, 0, 0, 0}, 0, 0, 0, 0, false};
  const Shadow blue{{0, 0, 1, 1}, 4, 4, 8, 0, true};
  // The clear red takes on blue's channels before blending, so red is exactly 0 halfway, not 0.5.
  const auto mid = Shadow::lerp_list({red_clear}, {blue}, 0.5f);
  ASSERT_EQ(mid.size(), 1u);
  EXPECT_EQ(mid[0].color.r, 0);
  EXPECT_EQ(mid[0].color.b, 1);
  EXPECT_FLOAT_EQ(mid[0].color.a, 0.5f);
  EXPECT_EQ(mid[0].offset_x, 2);
  EXPECT_TRUE(mid[0].inset);
  // Blue has no partner and fades to the default shadow. The colour stops at t = 1, which gives
  // alpha 0, and the flag comes from the missing shadow.
  const auto out = Shadow::lerp_list({blue}, {}, 1.5f);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].color.a, 0);
  EXPECT_EQ(out[0].blur, -4);  // lengths are not clamped
  EXPECT_FALSE(out[0].inset);
}

}  // namespace
}  // namespace qelt2
