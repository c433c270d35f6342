/*
 * Checks that oversized, empty and outlying sizes are corrected before they reach the fake
 * device's textures and its recorded commands. The same rectangles go through a clear area, a
 * scissor and a copy, and the recorded results are compared by position.
 */
#include "qelt2/gpu/size_limits.h"

#include <gtest/gtest.h>

#include <variant>

#include "qelt2/gpu/command_encoder.h"
#include "qelt2/gpu/fake/fake_device.h"

namespace qelt2::gpu {
namespace {

// What a resize can leave in flight (a rectangle of the old, larger window; zero or huge
// sizes) reaches the recorded plan inside the target, and textures keep a size GL takes.
TEST(SizeLimits, ResizeLeftoversReachThePlanInsideTheTarget) {
  fake::FakeDevice device;
  struct TextureCase {
    Extent asked;
    Extent made;
  };
  // Zero sides are raised to 1 and huge ones cut to MAX_EXTENT, each side on its own.
  const TextureCase textures[] = {
      {{0, 0}, {1, 1}}, {{1024, 0}, {1024, 1}}, {{0xFFFFFFF0u, 600}, {MAX_EXTENT, 600}}, {{1280, 800}, {1280, 800}}};
  for (const auto& c : textures)
    EXPECT_EQ(device.create_texture({"Scene Texture", c.asked, TextureFormat::Rgba8Unorm, 0})->desc.size, c.made);

  const auto target = device.create_view(device.create_texture({"Target", {1024, 600}, TextureFormat::Rgba8Unorm, 0}));
  const auto old_scene = device.create_texture({"Old Scene", {1280, 800}, TextureFormat::Rgba8Unorm, 0});
  struct RectCase {
    ScissorRect asked;
    ScissorRect recorded;
  };
  // In the second case 1000 + 24 = 1024 and 590 + 10 = 600, so only the overhang is cut. The third
  // starts beyond the target and ends up empty at its far corner.
  const RectCase rects[] = {
      {{0, 0, 1280, 800}, {0, 0, 1024, 600}},
      {{1000, 590, 100, 100}, {1000, 590, 24, 10}},
      {{1100, 700, 50, 50}, {1024, 600, 0, 0}},
      {{10, 20, 30, 40}, {10, 20, 30, 40}},
      {{0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu}, {0, 0, 1024, 600}},
  };
  CommandEncoder encoder("Resize");
  // The copy source is larger than the target, so the target sets the limit for all three
  // commands.
  for (const auto& c : rects) {
    auto pass = encoder.begin_render_pass("Pass", target, ColorValue{}, c.asked);
    pass.set_scissor_rect(c.asked);
    pass.end();
    encoder.copy_texture_to_view(old_scene, target, c.asked);
  }
  device.submit(encoder.finish());
  std::vector<ScissorRect> cleared, scissors, copied;
  for (const auto& command : device.submitted.back().commands) {
    if (const auto* begin = std::get_if<BeginRenderPass>(&command)) cleared.push_back(*begin->clear_area);
    if (const auto* scissor = std::get_if<SetScissor>(&command)) scissors.push_back(scissor->rect);
    if (const auto* copy = std::get_if<CopyTextureToView>(&command)) copied.push_back(copy->area);
  }
  // These stop the test on a wrong count, before the loop indexes the vectors.
  ASSERT_EQ(cleared.size(), std::size(rects));
  ASSERT_EQ(scissors.size(), std::size(rects));
  ASSERT_EQ(copied.size(), std::size(rects));
  for (std::size_t i = 0; i < std::size(rects); ++i) {
    EXPECT_EQ(cleared[i], rects[i].recorded) << i;
    EXPECT_EQ(scissors[i], rects[i].recorded) << i;
    EXPECT_EQ(copied[i], rects[i].recorded) << i;
  }
}

}  // namespace
}  // namespace qelt2::gpu
