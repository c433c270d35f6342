/*
 * Follows an effect from text to the renderer: parsing, blending and comparing lists, then
 * conversion to LayerEffect. Expected values are built by hand with make or by converting a second
 * effect. Effect and LayerEffect number their kinds separately, so parsed kind 7 reaches the
 * renderer as 8.
 */
#include "qelt2/effects/effect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qelt2::effects {
namespace {

// Slots left out of p are zero: make(1, {0.5f}) holds 0.5 and five zeros.
Effect make(std::uint32_t kind, std::array<float, 6> p = {}) { return {kind, p}; }

TEST(EffectParse, FunctionsInTextOrder) {
  const auto list = parse_effects("grayscale(50%) blur(4px)");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], make(1, {0.5f}));
  EXPECT_EQ(list[1], make(0, {4}));
  EXPECT_EQ(parse_effects("blur(2px)grayscale(1)").size(), 2u);
  // The parenthesis must touch the name; rejected text gives an empty list, not INVALID entries.
  EXPECT_TRUE(parse_effects("blur (4px)").empty());
  EXPECT_TRUE(parse_effects("drop-shadow(2px) wave(3)").empty());
}

TEST(EffectParse, ArgumentForms) {
  // Missing or wrong arguments give INVALID unless the effect has a default: swirl(2) fills in
  // 0.5, hologram(0.7) takes a default colour and hologram(#00ff00) a last value of 1. wave drops
  // its third argument, pinch negates its own, and angles are stored in radians, 180deg as about
  // 3.1416.
  struct Case {
    std::string_view text;
    Effect expected;
  } cases[] = {
      {"pinch(0.4)", make(18, {-0.4f})},
      {"hologram(#00ff00)", make(27, {0, 1, 0, 1})},
      {"hologram(0.7)", make(27, {0, 1, 0.5f, 0.7f})},
      {"hologram(red)", make(Effect::INVALID)},
      {"duotone(#000000, #ffffff)", make(20, {0, 0, 0, 1, 1, 1})},
      {"duotone(#000000)", make(Effect::INVALID)},
      {"swirl(2)", make(17, {2, 0.5f})},
      {"refraction(1, 2)", make(28, {1, 2})},
      {"silhouette(#ff0000)", make(21, {1, 0, 0, 1})},
      {"color-grade(1, 2)", make(Effect::INVALID)},
      {"mask-reveal(0.5, 180deg)", make(30, {0.5f, 180 * 0.017453292f})},
      {"motion-blur(90deg, 3)", make(24, {90 * 0.017453292f, 3})},
      {"wave(1, 2, 3)", make(11, {1, 2})},
      {"blur", make(Effect::INVALID)},
  };
  for (const auto& c : cases) EXPECT_EQ(Effect::parse(c.text), c.expected) << c.text;
  EXPECT_EQ(parse_number_or_percent(" 90deg "), 90);
  EXPECT_FALSE(parse_number_or_percent("x%"));
  EXPECT_FALSE(parse_effect_color("#fff"));
}

TEST(EffectLerp, ListsFadeFromNeutralAndSwapKinds) {
  // The entry missing on the left starts from the neutral value of kind 4, which is 1, so halfway
  // to 2 is 1.5.
  const auto faded = Effect::lerp_list({make(0, {10})}, {make(0, {10}), make(4, {2})}, 0.5f);
  ASSERT_EQ(faded.size(), 2u);
  EXPECT_EQ(faded[0].p[0], 10);
  EXPECT_EQ(faded[1], make(4, {1.5f}));
  // Different kinds cannot blend, so lerp_list switches: 0.4 still gives the left one, 0.5 already
  // the right one. A plain lerp gives INVALID instead.
  EXPECT_EQ(Effect::lerp_list({make(0, {4})}, {make(2, {1})}, 0.4f)[0], make(0, {4}));
  EXPECT_EQ(Effect::lerp_list({make(0, {4})}, {make(2, {1})}, 0.5f)[0], make(2, {1}));
  EXPECT_EQ(Effect::lerp_list({make(29, {1, 1})}, {}, 1)[0], make(29, {0.8f, 0}));
  EXPECT_EQ(Effect::lerp(make(0), make(1), 0.5f).kind, Effect::INVALID);
}

TEST(EffectLerp, EqualityLooksOnlyAtUsedParameters) {
  EXPECT_TRUE(Effect::list_eq({make(0, {1, 5})}, {make(0, {1, 7})}));
  EXPECT_FALSE(Effect::list_eq({make(11, {1, 5})}, {make(11, {1, 7})}));
  EXPECT_FALSE(Effect::list_eq({make(0, {NAN})}, {make(0, {NAN})}));
  EXPECT_FALSE(Effect::list_eq({make(0)}, {}));
}

TEST(EffectPostProcess, RendererKindsAndArguments) {
  using render::display_list::LayerEffect;
  const LayerEffect hue = Effect::to_post_process(Effect::parse("hue-rotate(90deg)"));
  EXPECT_EQ(hue.kind, 8);
  // Hue is passed as a fraction of a full turn: 90 / 360 = 0.25. Saturation shares kind 8 and
  // travels in a2.
  EXPECT_FLOAT_EQ(hue.a1, 0.25f);
  EXPECT_EQ(hue.a2, 1);
  EXPECT_EQ(hue.a3, 1);
  const LayerEffect saturate = Effect::to_post_process(make(7, {2}));
  EXPECT_EQ(saturate.kind, 8);
  EXPECT_EQ(saturate.a1, 0);
  EXPECT_EQ(saturate.a2, 2);
  const LayerEffect blur = Effect::to_post_process(make(0, {3}));
  EXPECT_EQ(blur.kind, LayerEffect::BLUR);
  EXPECT_EQ(blur.a1, 3);
  const LayerEffect map = Effect::to_post_process(make(19, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}));
  EXPECT_EQ(map.kind, 22);
  EXPECT_EQ(map.a4, 1);
  // The second triple starts at a5, after the fixed 1 in a4, so p[3] lands here.
  EXPECT_FLOAT_EQ(map.a5, 0.4f);
  EXPECT_FLOAT_EQ(map.a7, 0.6f);
  const LayerEffect hologram = Effect::to_post_process(make(27, {0, 1, 0.5f, 0.7f}));
  EXPECT_EQ(hologram.kind, 29);
  EXPECT_FLOAT_EQ(hologram.a1, 0.7f);
  EXPECT_EQ(hologram.a3, 1);
  EXPECT_EQ(hologram.a5, 1);
  EXPECT_EQ(Effect::to_post_process(make(12, {0.5f})), (LayerEffect{15, 2, 0.5f}));
  EXPECT_TRUE(Effect::to_post_process(make(4, {1})).is_noop());
}

TEST(EffectPostProcess, ARegionDropsNoOpsAndListsOnlySeveral) {
  using render::display_list::LayerEffect;
  EXPECT_EQ(Effect::region_of({}), LayerEffect{});
  EXPECT_EQ(Effect::region_of(parse_effects("brightness(1) contrast(1)")), LayerEffect{});
  // With the no-op dropped, the single effect left is returned itself, not wrapped in a LIST.
  EXPECT_EQ(Effect::region_of(parse_effects("brightness(1) blur(3px)")), Effect::to_post_process(make(0, {3})));
  const LayerEffect dark = Effect::region_of(parse_effects("invert(1) hue-rotate(180deg) brightness(0.85) contrast(1.1)"));
  EXPECT_EQ(dark.kind, LayerEffect::LIST);
  ASSERT_EQ(dark.list.size(), 4u);
  EXPECT_EQ(dark.list[1], Effect::to_post_process(Effect::parse("hue-rotate(180deg)")));
}

}  // namespace
}  // namespace qelt2::effects
