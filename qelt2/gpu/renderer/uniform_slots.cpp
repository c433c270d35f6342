#include "qelt2/gpu/renderer/uniform_slots.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "qelt2/gpu/renderer/uniforms.h"

namespace qelt2::gpu::renderer {

namespace {

using render::display_list::ClipRect;

bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

Uniforms block_for(const ClipRect& key, float logical_width, float logical_height, float time) {
  Uniforms u;
  u.resolution[0] = logical_width;
  u.resolution[1] = logical_height;
  u.time = time;
  const auto& r = key.radii;
  if (r.top_left == 0 && r.top_right == 0 && r.bottom_right == 0 && r.bottom_left == 0) return u;
  const float rect[4] = {static_cast<float>(key.x), static_cast<float>(key.y), static_cast<float>(key.width),
                         static_cast<float>(key.height)};
  const float radii[4] = {r.top_left, r.top_right, r.bottom_right, r.bottom_left};
  std::copy(std::begin(rect), std::end(rect), u.clip_rect);
  std::copy(std::begin(radii), std::end(radii), u.clip_corner_radius);
  return u;
}

}  // namespace

bool same_clip_key(const ClipRect& a, const ClipRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.present == b.present &&
         same_bits(a.radii.top_left, b.radii.top_left) && same_bits(a.radii.top_right, b.radii.top_right) &&
         same_bits(a.radii.bottom_right, b.radii.bottom_right) && same_bits(a.radii.bottom_left, b.radii.bottom_left);
}

UniformSlots::UniformSlots(std::span<const render::batcher::DrawBatch> batches) {
  keys_.push_back(ClipRect::none());
  for (const auto& batch : batches) {
    const auto* geometry = std::get_if<render::batcher::DrawBatch::Geometry>(&batch.value);
    if (geometry == nullptr || geometry->vertices.empty()) continue;
    if (std::none_of(keys_.begin(), keys_.end(), [&](const ClipRect& k) { return same_clip_key(k, geometry->clip); })) {
      keys_.push_back(geometry->clip);
    }
  }
}

std::uint32_t UniformSlots::offset_of(const ClipRect& clip) const {
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (same_clip_key(keys_[i], clip)) return static_cast<std::uint32_t>(i) * UNIFORM_SLOT_SIZE;
  }
  return 0;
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
