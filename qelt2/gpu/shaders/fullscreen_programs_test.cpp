/*
 * Draws a test pattern through the blur and post-process programs and compares pixels with
 * goldens, computed values or the untouched input. Each helper fills a uniform block and runs one
 * full-screen pass, returning a texture that can feed the next pass; present turns a texture into
 * an image whose pixels can be read. Single effects go through the chain helper as a chain of one,
 * so both forms share one way of filling the block.
 */
#include <gtest/gtest.h>

#include "qelt2/gpu/renderer/blur_taps.h"
#include "qelt2/gpu/testing/draw_harness.h"

namespace qelt2::gpu::renderer {
namespace {

using namespace gpu::testing;

// One pass blurs along (dx, dy) only, so an even blur takes two calls, one across and one down.
std::shared_ptr<Texture> blur(GlHarness& h, const std::shared_ptr<Texture>& source, float radius, float dx, float dy) {
  const BlurUniforms block = blur_uniforms({64, 64}, {dx, dy}, radius);
  return fullscreen_pass(h, h.pipelines->blur, h.pipelines->blur_uniform_layout, block, source);
}

TEST(BlurProgram, TwoPassesSpreadEvenlyAndKeepFlatAreas) {
  QELT_REQUIRE_GL(h);
  auto source = pattern_texture(*h->device);
  const auto image = present(*h, blur(*h, blur(*h, source, 6, 1, 0), 6, 0, 1));
  EXPECT_EQ(pixel(image, 4, 4), (std::array<int, 4>{220, 40, 40, 255}));  // far from any edge
  // Columns 29 and 34 lie on either side of the boundary in the middle of the 64-pixel image, both
  // within the six texels that the blur reaches.
  const auto left = pixel(image, 29, 10), right = pixel(image, 34, 10);
  EXPECT_GT(left[1], 40);   // green bleeds left across the vertical edge
  EXPECT_GT(right[0], 40);  // and red right
  expect_golden("blur_radius_6", image);
}

TEST(BlurProgram, ZeroRadiusReturnsTheInputAndLargeRadiiStopAt32Texels) {
  QELT_REQUIRE_GL(h);
  auto source = pattern_texture(*h->device);
  const auto input = present(*h, source);
  // At radius 0 the shader's pair count is (0 + 1) / 2 = 0 in integers, so only the centre texel
  // is fetched and the bytes must match exactly.
  EXPECT_EQ(present(*h, blur(*h, source, 0, 1, 0)).pixels, input.pixels);
  // Radius 100 samples 32 texels either side with σ = 33.3: identical to what radius 32 would
  // give with that σ, and column 0 still sees none of the right half's green beyond 32 texels.
  const auto wide = present(*h, blur(*h, source, 100, 1, 0));
  // The bound is 145, three quarters of the way from the left half's green of 40 to the right
  // half's 180.
  EXPECT_LT(pixel(wide, 0, 10)[1], 40 + 3 * (180 - 40) / 4);
}

struct EffectCase {
  const char* name;
  float type;
  float intensity;
  Float4 params;
  Float4 params2 = {0, 0, 0, 0};
};

// One pass applying `stages` in order.
std::shared_ptr<Texture> post_process_chain(GlHarness& h, const std::shared_ptr<Texture>& source,
                                            std::span<const EffectCase> stages,
                                            Float4 bounds = {0.25f, 0.25f, 0.5f, 0.5f}) {
  // The first stage fills the block's main fields; stages must not be empty, and the block has
  // room for three more after it, stage i in row i - 1.
  PostProcessUniforms block;
  block.resolution[0] = block.resolution[1] = 64;
  block.effect_type = stages[0].type;
  block.intensity = stages[0].intensity;
  std::copy(stages[0].params.begin(), stages[0].params.end(), block.params);
  std::copy(stages[0].params2.begin(), stages[0].params2.end(), block.params2);
  std::copy(bounds.begin(), bounds.end(), block.bounds);
  // A fixed time keeps effects that move with it the same from run to run, which goldens need.
  block.time = 1.25f;
  // The pipeline is chosen by the whole-number effect of each stage, so this list must follow the
  // same order as the parameters.
  std::vector<int> types{static_cast<int>(stages[0].type)};
  for (std::size_t i = 1; i < stages.size(); ++i) {
    const EffectCase& c = stages[i];
    types.push_back(static_cast<int>(c.type));
    block.then_intensity[i - 1] = c.intensity;
    std::copy(c.params.begin(), c.params.end(), block.then_params[i - 1]);
    std::copy(c.params2.begin(), c.params2.end(), block.then_params2[i - 1]);
  }
  return fullscreen_pass(h, h.pipelines->post_process(*h.device, types), h.pipelines->post_process_uniform_layout, block,
                         source);
}

std::shared_ptr<Texture> post_process(GlHarness& h, const std::shared_ptr<Texture>& source, const EffectCase& c,
                                      Float4 bounds = {0.25f, 0.25f, 0.5f, 0.5f}) {
  return post_process_chain(h, source, std::span(&c, 1), bounds);
}

TEST(PostProcessProgram, EveryEffectMatchesItsGolden) {
  QELT_REQUIRE_GL(h);
  // The number in each golden's name repeats its effect type, so the cases cover 0 to 26.
  const EffectCase cases[] = {
      {"pp_00_grayscale", 0, 1, {}},
      {"pp_01_sepia", 1, 0.8f, {}},
      {"pp_02_invert", 2, 1, {}},
      {"pp_03_hsv", 3, 0, {0.5f, 0.5f, 1.2f, 0}},
      {"pp_04_brightness", 4, 1.5f, {}},
      {"pp_05_contrast", 5, 2, {}},
      {"pp_06_pixelate", 6, 0, {8, 0, 0, 0}},
      {"pp_07_edges", 7, 1, {}},
      {"pp_08_chromatic", 8, 0, {4, 0, 0, 0}},
      {"pp_09_scanlines", 9, 0.6f, {2, 0, 0, 0}},
      {"pp_10_displacement", 10, 0, {4, 20, 0, 0}},
      {"pp_11_vignette", 11, 1, {0.9f, 0.6f, 0, 0}},
      {"pp_12_noise", 12, 0.3f, {}},
      {"pp_13_glitch", 13, 0.9f, {4, 0, 0, 0}},
      {"pp_14_dissolve", 14, 0.5f, {}},
      {"pp_15_swirl", 15, 0, {0.5f, 0.5f, 3.14f, 0.5f}},
      {"pp_16_bulge", 16, 0, {0.5f, 0.5f, 0.6f, 0.5f}},
      {"pp_17_gradient_map", 17, 0, {0.1f, 0, 0.3f, 0}, {1, 0.9f, 0.2f, 0}},
      {"pp_18_duotone", 18, 0.7f, {0.1f, 0, 0.3f, 0}, {1, 0.9f, 0.2f, 0}},
      {"pp_19_silhouette", 19, 0, {0.2f, 0.2f, 0.2f, 0.9f}},
      {"pp_20_heat_haze", 20, 0, {3, 1, 0, 0}},
      {"pp_21_radial_blur", 21, 1, {}},
      {"pp_22_grading", 22, 0, {0.05f, 1.4f, 1.1f, 0}},
      {"pp_23_hologram", 23, 1, {0.2f, 0.9f, 1, 0}},
      {"pp_24_refraction", 24, 0, {1, 1.5f, 0, 0}},
      {"pp_25_lens_flare", 25, 1, {0.6f, 0, 0, 0}},
      {"pp_26_mask_reveal", 26, 0.5f, {0.6f, 0, 0, 0}},
  };
  auto source = pattern_texture(*h->device);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expect_golden(c.name, present(*h, post_process(*h, source, c)));
  }
}

TEST(PostProcessProgram, EffectNumbersTruncateAndUnknownOnesPassThrough) {
  QELT_REQUIRE_GL(h);
  auto source = pattern_texture(*h->device);
  const auto input = present(*h, source);
  // The cast to int cuts towards zero: 2.9 selects effect 2, and −0.5 selects effect 0 rather than
  // falling outside the range.
  const auto invert = present(*h, post_process(*h, source, {"", 2.9f, 1, {}}));
  EXPECT_EQ(pixel(invert, 4, 4), (std::array<int, 4>{145, 253, 253, 255}));  // inverted in linear light
  const auto grey = present(*h, post_process(*h, source, {"", -0.5f, 1, {}}));
  // (220, 40, 40) weighed in linear light: 0.299 × 0.716 + 0.701 × 0.021 = 0.229, stored as 131.
  EXPECT_NEAR(pixel(grey, 4, 4)[0], 131, 1);
  EXPECT_EQ(pixel(grey, 4, 4)[0], pixel(grey, 4, 4)[2]);
  // Effect 0 at intensity 0 must return the input byte for byte; 27 is the first number past the
  // effects listed above, and 40 is well beyond.
  EXPECT_EQ(present(*h, post_process(*h, source, {"", 0, 0, {}})).pixels, input.pixels);
  EXPECT_EQ(present(*h, post_process(*h, source, {"", 27, 1, {}})).pixels, input.pixels);
  EXPECT_EQ(present(*h, post_process(*h, source, {"", 40, 1, {}})).pixels, input.pixels);
}

TEST(PostProcessProgram, SilhouetteAndZeroSizedRegionsStayDefined) {
  QELT_REQUIRE_GL(h);
  auto source = pattern_texture(*h->device);
  // The colour's 0x33 is 51 per channel, which is what the opaque pixel must hold after the trip
  // through linear light.
  const auto silhouette = present(*h, post_process(*h, source, {"", 19, 0, linear("#333333")}));
  EXPECT_EQ(pixel(silhouette, 10, 60), (std::array<int, 4>{0, 0, 0, 0}));  // transparent band
  EXPECT_EQ(pixel(silhouette, 10, 10), (std::array<int, 4>{51, 51, 51, 255}));
  // Vignette over a region of zero width: local coordinates use at least 0.001, no NaN.
  const auto vignette = present(*h, post_process(*h, source, {"", 11, 1, {0.9f, 0.6f, 0, 0}}, {0.5f, 0.5f, 0, 0}));
  EXPECT_EQ(pixel(vignette, 4, 4)[3], 255);
  // Swirl with no radius leaves every pixel away from the centre as it was.
  const auto swirl = present(*h, post_process(*h, source, {"", 15, 0, {0.5f, 0.5f, 3, 0}}));
  EXPECT_EQ(pixel(swirl, 4, 4), pixel(present(*h, source), 4, 4));
}

TEST(PostProcessProgram, ColourChangesChainedInOnePassDrawWhatOnePassEachDraws) {
  QELT_REQUIRE_GL(h);
  const std::vector<EffectCase> chains[] = {
      // A dark map: inverted, half a turn of hue, dimmer, more contrast.
      {{"", 2, 1, {}}, {"", 3, 0, {0.5f, 1, 1, 0}}, {"", 4, 0.85f, {}}, {"", 5, 1.1f, {}}},
      // Sepia's white leaves the range and is stored as white before it is dimmed.
      {{"", 1, 1, {}}, {"", 4, 0.5f, {}}},
      // A see-through silhouette's alpha reaches the next stage.
      {{"", 19, 0, {0.2f, 0.6f, 0.9f, 0.5f}}, {"", 2, 1, {}}, {"", 0, 1, {}}},
  };
  auto source = pattern_texture(*h->device);
  for (const auto& chain : chains) {
    // The chains hold four, two and three stages, so the length alone names the one that failed.
    SCOPED_TRACE(chain.size());
    auto stepwise = source;
    // The reference draws each stage as a pass of its own, fed by the texture of the one before.
    for (const EffectCase& stage : chain) stepwise = post_process(*h, stepwise, stage);
    const auto expected = present(*h, stepwise), chained = present(*h, post_process_chain(*h, source, chain));
    // Guards against a comparison that passes only because neither path changed the picture.
    EXPECT_NE(expected.pixels, present(*h, source).pixels);
    int worst = 0;
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
      worst = std::max(worst, std::abs(int{expected.pixels[i]} - int{chained.pixels[i]}));
    }
    // Only the rounding of each stored stage differs.
    EXPECT_LE(worst, 2);
  }
}

}  // namespace
}  // namespace qelt2::gpu::renderer
