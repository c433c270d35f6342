/*
 * Checks how logical clips and bounds become whole physical pixels within a render target, or
 * nothing when no pixel is left. Small builders make each clip, and a table compares scales,
 * overhang and empty results.
 */
#include "qelt2/gpu/renderer/scissor.h"

#include <gtest/gtest.h>

namespace qelt2::gpu::renderer {
namespace {

using render::display_list::ClipRect;

ClipRect clip(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h) {
  ClipRect c;
  c.x = x;
  c.y = y;
  c.width = w;
  c.height = h;
  c.present = true;
  return c;
}

TEST(Scissor, ClipsScaleToPhysicalPixelsAndStayInsideTheTarget) {
  const Extent target{200, 100};
  struct Case {
    ClipRect clip;
    float scale;
    std::optional<ScissorRect> expected;
  } cases[] = {
      {ClipRect::none(), 2, ScissorRect{0, 0, 200, 100}},
      {clip(10, 5, 20, 10), 1, ScissorRect{10, 5, 20, 10}},
      {clip(10, 5, 20, 10), 1.5f, ScissorRect{15, 7, 30, 16}},  // x1 = ⌈45⌉, y1 = ⌈22.5⌉
      {clip(190, 90, 50, 50), 1, ScissorRect{190, 90, 10, 10}},
      {clip(200, 0, 10, 10), 1, std::nullopt},  // right of the target
      {clip(0, 100, 10, 10), 1, std::nullopt},  // below it
      {clip(10, 10, 0, 5), 1, std::nullopt},    // empty
  };
  for (const auto& c : cases) EXPECT_EQ(clip_scissor(c.clip, c.scale, target), c.expected);
}

TEST(Scissor, BoundsSaturateAtTheEdges) {
  const Extent target{100, 100};
  EXPECT_EQ(bounds_scissor({-10, -10, 30, 30}, 1, target), (ScissorRect{0, 0, 30, 30}));
  // At scale 2 the origin is (180, 190), past the 100-pixel target on both axes, so nothing
  // remains.
  EXPECT_EQ(bounds_scissor({90, 95, 30, 30}, 2, target), std::nullopt);
  // The scaled right edge, 20.4, rounds up to 21, so a sliver 0.4 pixels wide still gets one
  // column.
  EXPECT_EQ(bounds_scissor({10, 10, 0.2f, 5}, 2, target), (ScissorRect{20, 20, 1, 10}));
}

}  // namespace
}  // namespace qelt2::gpu::renderer
