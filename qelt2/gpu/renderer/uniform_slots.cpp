/*
 * Packs the distinct clips of a frame into fixed-size uniform slots. The constructor collects the
 * keys, and later calls look up a clip's byte offset or write out the blocks. Both rely on a key's
 * index in keys_ being its slot number, so offsets and bytes must come from the same object.
 */
#include "qelt2/gpu/renderer/uniform_slots.h"

#include <algorithm>
#include <cstring>

#include "qelt2/gpu/renderer/uniforms.h"

namespace qelt2::gpu::renderer {

namespace {

using render::display_list::ClipRect;

Uniforms block_for(const ClipRect& key, float logical_width, float logical_height, float time) {
  Uniforms u;
  u.resolution[0] = logical_width;
  u.resolution[1] = logical_height;
  u.time = time;
  const auto& r = key.radii;
  // Sharp clips keep a zero rectangle and zero radii; negative zero also compares equal to zero
  // here, though it has its own slot.
  if (r.top_left == 0 && r.top_right == 0 && r.bottom_right == 0 && r.bottom_left == 0) return u;
  const float rect[4] = {static_cast<float>(key.x), static_cast<float>(key.y), static_cast<float>(key.width),
                         static_cast<float>(key.height)};
  const float radii[4] = {r.top_left, r.top_right, r.bottom_right, r.bottom_left};
  std::copy(std::begin(rect), std::end(rect), u.clip_rect);
  std::copy(std::begin(radii), std::end(radii), u.clip_corner_radius);
  return u;
}

}  // namespace

UniformSlots::UniformSlots(std::span<const render::batcher::DrawBatch> batches) {
  const auto add = [&](const ClipRect& clip) {
    // The index is taken before the push, so slot i describes keys_[i]; a repeated clip fails to
    // insert and adds nothing.
    if (slots_.emplace(key_of(clip), keys_.size()).second) keys_.push_back(clip);
  };
  add(ClipRect::none());
  for (const auto& batch : batches) {
    const auto* geometry = std::get_if<render::batcher::DrawBatch::Geometry>(&batch.value);
    if (geometry != nullptr && !geometry->vertices.empty()) add(geometry->clip);
  }
}

std::uint32_t UniformSlots::offset_of(const ClipRect& clip) const {
  const auto slot = slots_.find(key_of(clip));
  // A clip that was never added gets offset 0, the no-clip block.
  return slot == slots_.end() ? 0 : static_cast<std::uint32_t>(slot->second) * UNIFORM_SLOT_SIZE;
}

std::vector<std::byte> UniformSlots::blocks(float logical_width, float logical_height, float time) const {
  std::vector<std::byte> bytes(keys_.size() * UNIFORM_SLOT_SIZE);
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const Uniforms u = block_for(keys_[i], logical_width, logical_height, time);
    std::memcpy(bytes.data() + i * UNIFORM_SLOT_SIZE, &u, sizeof u);
  }
  return bytes;
}

}  // namespace qelt2::gpu::renderer
