/*
 * Checks the render steps that layer effects and backdrop blurs are turned into, without a GPU
 * device. The fixture stands in for the texture pool: the region under test sits in entry 1 and
 * new entries are handed out from 2 upwards, so the numbers in the expected steps show which
 * texture a pass reads and writes. Whole step vectors are compared, so order and count matter too,
 * and next_entry at the end tells how many entries were taken.
 */
#include "qelt2/gpu/renderer/effects.h"

#include <gtest/gtest.h>

namespace qelt2::gpu::renderer {
namespace {

using render::display_list::LayerEffect;
using render::display_list::Rect;

// Arguments that are not given are 0 and the list stays empty; tests of lists fill it afterwards.
LayerEffect effect(std::uint8_t kind, std::array<float, 7> a = {}) {
  return {kind, a[0], a[1], a[2], a[3], a[4], a[5], a[6], {}};
}

TEST(PostProcessParams, MapsKindsOntoTheProgramsInputs) {
  struct Case {
    LayerEffect effect;
    std::optional<PostProcessParams> expected;
  };
  // Expected values read as parameters, program effect type, strength and second parameters. The
  // mapping is no plain copy: kind 20 has its two arguments third and fourth, behind 0.5 and 0.5,
  // kind 22 leaves out its fourth, and kind 32 takes its strength from the first and its parameter
  // from the second.
  const Case cases[] = {
      {effect(5, {0.7f}), PostProcessParams{{}, 0, 0.7f, {}}},
      {effect(8, {0.25f, 2, 3}), PostProcessParams{{0.25f, 2, 3, 0}, 3, 1, {}}},
      {effect(14, {1, 2}), PostProcessParams{{1, 2, 0, 0}, 10, 1, {}}},
      {effect(15, {2, 0.3f}), PostProcessParams{{2, 0, 0, 0}, 9, 0.3f, {}}},
      {effect(20, {3.14f, 0.5f}), PostProcessParams{{0.5f, 0.5f, 3.14f, 0.5f}, 15, 1, {}}},
      {effect(22, {1, 2, 3, 4, 5, 6, 7}), PostProcessParams{{1, 2, 3, 0}, 17, 1, {5, 6, 7, 0}}},
      {effect(24, {1, 2, 3, 4}), PostProcessParams{{1, 2, 3, 4}, 19, 1, {}}},
      {effect(31, {0.6f, 0.9f}), PostProcessParams{{0.6f, 0, 0, 0}, 25, 0.9f, {}}},
      {effect(32, {0.4f, 1.5f}), PostProcessParams{{1.5f, 0, 0, 0}, 26, 0.4f, {}}},
      {effect(26, {1, 2}), std::nullopt},
      {effect(1, {4}), std::nullopt},
      {effect(0), std::nullopt},
      {effect(33, {4}), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(post_process_params(c.effect), c.expected) << int(c.effect.kind);
}

class EffectExpansionTest : public ::testing::Test {
 protected:
  std::vector<RenderStep> expand(const LayerEffect& e) {
    std::vector<RenderStep> steps;
    expand_effect({e, 1, {10, 20, 30, 40}, RenderTarget::scene()}, 2.5f,
                  [this] { return next_entry++; }, steps);
    return steps;
  }
  // Runs on across calls within a test, so a second expansion gets higher numbers; GoogleTest
  // builds a new fixture for each test, which starts at 2 again.
  std::size_t next_entry = 2;
};

TEST_F(EffectExpansionTest, PlainKindsOnlyComposite) {
  for (std::uint8_t kind : {0, 3, 4, 34, 36, 255}) {
    EXPECT_EQ(expand(effect(kind)),
              (std::vector<RenderStep>{{RenderStep::Composite{1, RenderTarget::scene()}}}))
        << int(kind);
  }
  EXPECT_EQ(next_entry, 2u);
}

TEST_F(EffectExpansionTest, BlursRunTwoPassesThroughAScratchEntry) {
  // The horizontal pass goes from entry 1 to scratch entry 2 and the vertical one back, so the
  // result ends in the region's own entry, the one composited.
  EXPECT_EQ(expand(effect(1, {4})),
            (std::vector<RenderStep>{{RenderStep::Blur{4, 1, 2, {1, 0}}},
                                     {RenderStep::Blur{4, 2, 1, {0, 1}}},
                                     {RenderStep::Composite{1, RenderTarget::scene()}}}));
  EXPECT_EQ(expand(effect(33, {6})),
            (std::vector<RenderStep>{{RenderStep::Blur{6, 1, 3, {1, 0}}},
                                     {RenderStep::Blur{6, 3, 1, {0, 1}}},
                                     {RenderStep::CompositeAdditive{1, RenderTarget::scene()}}}));
  // The radius comes from the second argument here, and the direction is compared with room for
  // rounding.
  const auto directional = expand(effect(26, {0, 5}));
  ASSERT_EQ(directional.size(), 3u);
  const auto& second = std::get<RenderStep::Blur>(directional[1].value);
  EXPECT_FLOAT_EQ(second.direction[0], 0);
  EXPECT_FLOAT_EQ(second.direction[1], 1);
  EXPECT_EQ(second.radius, 5);
}

// Read straight from the scene; a wide one first reduced to a quarter in one pass into the
// region's kept copy, blurred from there over the region and the texel around it that enlarging
// it reads.
TEST_F(EffectExpansionTest, BackdropBlurReadsTheSceneAndCompositesItBounded) {
  const Rect bounds{10, 20, 30, 40};
  const auto backdrop = [&](float radius) {
    std::vector<RenderStep> steps;
    expand_backdrop_blur(radius, bounds, RenderTarget::layer(1), [this] { return next_entry++; }, steps);
    return steps;
  };
  EXPECT_EQ(backdrop(8), (std::vector<RenderStep>{
                             {RenderStep::Blur{8, 0, 2, {1, 0}, bounds, {0, 1}, 1, 1, true, backdrop_reach(8)}},
                             {RenderStep::Blur{8, 2, 3, {0, 1}, bounds}},
                             {RenderStep::CompositeBounded{3, {10, 20, 30, 40}, RenderTarget::layer(1)}}}));
  EXPECT_EQ(next_entry, 4u);
  // Radius 8 on the quarter: the copy takes (2 × (8 + 1) + 1) × 4 = 76 pixels around the region.
  const Rect around{-66, -56, 182, 192}, area{6, 16, 38, 48};
  // Radius 32 at a scale of 0.25 is 8 texels. The area is the region grown by one texel, 4 pixels,
  // on each side: 10 - 4 = 6 and 30 + 2 × 4 = 38. Entries go on at 4 after the narrow blur took 2
  // and 3.
  EXPECT_EQ(backdrop(32), (std::vector<RenderStep>{
                              {RenderStep::Blur{0, 0, 0, {}, around, {}, 1, 0.25f, true}},
                              {RenderStep::Blur{8, 0, 4, {1, 0}, area, {0, 1}, 0.25f, 0.25f, false, 0, true}},
                              {RenderStep::Blur{8, 4, 5, {0, 1}, area, {}, 0.25f, 0.25f}},
                              {RenderStep::CompositeBounded{5, {10, 20, 30, 40}, RenderTarget::layer(1), 0.25f}}}));
  // Two more entries, as for the narrow blur: the reduced copy takes none from the pool.
  EXPECT_EQ(next_entry, 6u);
}

TEST_F(EffectExpansionTest, APostProcessDrawsStraightOntoTheParent) {
  // The pass reads entry 1 and writes the scene itself, so no composite follows. The last flag is
  // true here and stays false for passes that write into a pool entry.
  EXPECT_EQ(expand(effect(7, {1})), (std::vector<RenderStep>{{RenderStep::PostProcess{
                                        2, 1, 2.5f, 1, RenderTarget::scene(), {}, {}, {10, 20, 30, 40}, {}, true}}}));
  EXPECT_EQ(next_entry, 2u);
}

TEST_F(EffectExpansionTest, ListAppliesMembersInOrderAndSkipsNestedLists) {
  LayerEffect list = effect(LayerEffect::LIST);
  // The nested list and kind 0 give no step. Because a blur still follows, the colour change has
  // to land in a pool entry, 2; the blur works on that with 3 as scratch, and a composite brings
  // it to the scene.
  list.list = {effect(5, {1}), effect(LayerEffect::LIST), effect(2, {3}), effect(0)};
  EXPECT_EQ(expand(list),
            (std::vector<RenderStep>{
                {RenderStep::PostProcess{0, 1, 2.5f, 1, RenderTarget::layer(2), {}, {}, {10, 20, 30, 40}}},
                {RenderStep::Blur{3, 2, 3, {1, 0}}},
                {RenderStep::Blur{3, 3, 2, {0, 1}}},
                {RenderStep::Composite{2, RenderTarget::scene()}}}));
  EXPECT_EQ(next_entry, 4u);
}

TEST_F(EffectExpansionTest, ARunOfColourChangesIsOnePassOfUpToFourStages) {
  // Invert, a half turn of hue, brightness, contrast, grayscale; a blur; invert, pixelate, invert.
  LayerEffect list = effect(LayerEffect::LIST);
  list.list = {effect(7, {1}),   effect(8, {0.5f, 1, 1}), effect(9, {0.85f}), effect(10, {1.1f}),
               effect(5, {1}),   effect(2, {3}),          effect(7, {1}),      effect(11, {4}),
               effect(7, {0.5f})};
  const PostProcessParams hue{{0.5f, 1, 1, 0}, 3, 1, {}}, brightness{{}, 4, 0.85f, {}}, contrast{{}, 5, 1.1f, {}};
  const std::array<float, 4> bounds{10, 20, 30, 40};
  // The first invert carries the next three changes as extra stages; grayscale is the fifth and
  // starts a new pass. The blur and the pixelation each end a run. Results go to entries 2, 3, 5
  // and 6, with 4 as the blur's scratch, and the last pass writes the scene, which leaves
  // next_entry at 7.
  EXPECT_EQ(
      expand(list),
      (std::vector<RenderStep>{
          {RenderStep::PostProcess{2, 1, 2.5f, 1, RenderTarget::layer(2), {}, {}, bounds, {hue, brightness, contrast}}},
          {RenderStep::PostProcess{0, 1, 2.5f, 2, RenderTarget::layer(3), {}, {}, bounds}},
          {RenderStep::Blur{3, 3, 4, {1, 0}}},
          {RenderStep::Blur{3, 4, 3, {0, 1}}},
          {RenderStep::PostProcess{2, 1, 2.5f, 3, RenderTarget::layer(5), {}, {}, bounds}},
          {RenderStep::PostProcess{6, 1, 2.5f, 5, RenderTarget::layer(6), {4, 0, 0, 0}, {}, bounds}},
          {RenderStep::PostProcess{2, 0.5f, 2.5f, 6, RenderTarget::scene(), {}, {}, bounds, {}, true}}}));
  EXPECT_EQ(next_entry, 7u);
}

}  // namespace
}  // namespace qelt2::gpu::renderer
