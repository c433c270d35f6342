/*
 * Checks that a frame's clips are deduplicated in first-seen order and that their blocks land at
 * the offsets handed out for them. The builders make geometry batches that differ only in clip and
 * vertex count, and blocks are read back from the raw bytes by slot index.
 */
#include "qelt2/gpu/renderer/uniform_slots.h"

#include <cstring>

#include <gtest/gtest.h>

#include "qelt2/gpu/renderer/uniforms.h"

namespace qelt2::gpu::renderer {
namespace {

using render::batcher::DrawBatch;
using render::display_list::ClipRect;
using render::display_list::CornerRadii;

// Passing zero vertices makes a batch whose clip the constructor leaves out.
DrawBatch batch(ClipRect clip, std::size_t vertices = 4) {
  DrawBatch::Geometry g;
  g.vertices.resize(vertices);
  g.clip = clip;
  return {std::move(g)};
}

ClipRect clip(std::uint32_t x, CornerRadii radii) {
  ClipRect c;
  c.x = x;
  c.y = 2;
  c.width = 30;
  c.height = 40;
  c.radii = radii;
  c.present = true;
  return c;
}

Uniforms block(const std::vector<std::byte>& bytes, std::size_t slot) {
  Uniforms u;
  std::memcpy(&u, bytes.data() + slot * UNIFORM_SLOT_SIZE, sizeof u);
  return u;
}

TEST(UniformSlots, IdenticalClipsShareASlotAndRadiiCompareByBits) {
  const std::vector<DrawBatch> batches{batch(clip(1, CornerRadii::all(4))), batch(clip(1, CornerRadii::all(4))),
                                       batch(clip(1, {-0.0f, 0, 0, 0})), batch(clip(1, {})),
                                       batch(clip(9, CornerRadii::all(4)), 0), batch(ClipRect::none())};
  // Slot 0 is the no-clip key, so the rounded clip takes 1 × 256, negative zero 2 × 256 and the
  // sharp clip 3 × 256; the final no-clip batch adds nothing.
  const UniformSlots slots(batches);
  EXPECT_EQ(slots.size(), 4u);  // no clip, the rounded one, −0 radius, sharp
  EXPECT_EQ(slots.offset_of(ClipRect::none()), 0u);
  EXPECT_EQ(slots.offset_of(clip(1, CornerRadii::all(4))), 256u);
  EXPECT_EQ(slots.offset_of(clip(1, {-0.0f, 0, 0, 0})), 512u);
  EXPECT_EQ(slots.offset_of(clip(9, CornerRadii::all(4))), 0u);  // its batch had no vertices
}

TEST(UniformSlots, BlocksCarryTheClipOnlyWhenItIsRounded) {
  const std::vector<DrawBatch> batches{batch(clip(1, {0, 5, 0, 0})), batch(clip(3, {}))};
  const auto bytes = UniformSlots(batches).blocks(800, 600, 2.5f);
  // Two batch clips plus the no-clip key make three slots, 768 bytes.
  ASSERT_EQ(bytes.size(), 3 * UNIFORM_SLOT_SIZE);
  const auto rounded = block(bytes, 1);
  EXPECT_EQ(rounded.resolution[0], 800);
  EXPECT_EQ(rounded.time, 2.5f);
  EXPECT_EQ(rounded.clip_rect[0], 1);
  EXPECT_EQ(rounded.clip_rect[3], 40);
  EXPECT_EQ(rounded.clip_corner_radius[1], 5);
  const auto sharp = block(bytes, 2);
  EXPECT_EQ(sharp.clip_rect[2], 0);  // the scissor alone clips it
  EXPECT_EQ(sharp.resolution[1], 600);
}

}  // namespace
}  // namespace qelt2::gpu::renderer
