#include "qelt2/gpu/renderer/damage_bound_entries.h"

#include <gtest/gtest.h>

namespace qelt2::gpu::renderer {
namespace {

using Step = RenderStep;

constexpr float INVERT = 2;      // a colour change
constexpr float PIXELATE = 6;    // takes pixels from elsewhere
constexpr float UNLISTED = 7;    // neither of those lists

TEST(DamageBoundEntries, OnlyEntriesThatLocalStepsReadIntoTheSceneAreBound) {
  const std::vector<Step> plan{
      // 0 → colour change → 1 → scene
      {Step::Draw{.target = RenderTarget::layer(0)}},
      {Step::PostProcess{.effect_type = INVERT, .source = 0, .target = RenderTarget::layer(1)}},
      {Step::Composite{.source = 1, .target = RenderTarget::scene()}},
      // 2 is blurred into 3; 3 goes onto the scene
      {Step::Draw{.target = RenderTarget::layer(2)}},
      {Step::Blur{.radius = 4, .source = 2, .destination = 3}},
      {Step::CompositeBounded{.source = 3, .target = RenderTarget::scene()}},
      // 4 is pixelated into 5; 6 goes through an unlisted effect into 7
      {Step::PostProcess{.effect_type = PIXELATE, .source = 4, .target = RenderTarget::layer(5)}},
      {Step::Composite{.source = 5, .target = RenderTarget::scene()}},
      {Step::PostProcess{.effect_type = UNLISTED, .source = 6, .target = RenderTarget::layer(7)}},
      {Step::Composite{.source = 7, .target = RenderTarget::scene()}},
      // 8 → colour change → 9 → 10, which a blur reads: needed around the damage all along
      {Step::PostProcess{.effect_type = INVERT, .source = 8, .target = RenderTarget::layer(9)}},
      {Step::CompositeAdditive{.source = 9, .target = RenderTarget::layer(10)}},
      // 13 → colour change straight onto 10: needed around the damage too
      {Step::PostProcess{.effect_type = INVERT, .source = 13, .target = RenderTarget::layer(10), .composites = true}},
      {Step::Blur{.radius = 2, .source = 10, .destination = 11}},
      {Step::Composite{.source = 11, .target = RenderTarget::scene()}},
      // the scene's backdrop blurred into 12
      {Step::Blur{.radius = 6, .source = 0, .destination = 12, .from_scene = true}},
      {Step::CompositeBounded{.source = 12, .target = RenderTarget::scene()}},
  };
  const std::vector<bool> expected{true, true,  false, true,  false, true, false,
                                   true, false, false, false, true,  true, false};
  EXPECT_EQ(damage_bound_entries(plan, 14), expected);
}

}  // namespace
}  // namespace qelt2::gpu::renderer
