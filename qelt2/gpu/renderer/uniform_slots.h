#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "qelt2/render/batcher/batch_key.h"
#include "qelt2/render/batcher/draw_batch.h"

namespace qelt2::gpu::renderer {

inline constexpr std::uint32_t UNIFORM_SLOT_SIZE = 256;
// The slots the uniform buffer holds from the start; a frame with more clips grows it.
inline constexpr std::size_t INITIAL_UNIFORM_SLOTS = 64;

// One `Uniforms` block per distinct clip of a frame, the no-clip key first at offset 0.
// Every distinct clip keeps its own slot, so its rounded corners stay masked however many
// clips the frame has.
class UniformSlots {
 public:
  explicit UniformSlots(std::span<const render::batcher::DrawBatch> batches);

  std::uint32_t offset_of(const render::display_list::ClipRect& clip) const;
  std::size_t size() const { return keys_.size(); }

  // The blocks of every key at their offsets: size() × 256 bytes.
  std::vector<std::byte> blocks(float logical_width, float logical_height, float time) const;

 private:
  // Clip keys compare their radii bit for bit, as batch keys do.
  static render::batcher::BatchKey key_of(const render::display_list::ClipRect& clip) { return {std::nullopt, clip}; }

  std::vector<render::display_list::ClipRect> keys_;
  std::unordered_map<render::batcher::BatchKey, std::size_t, render::batcher::BatchKeyHash> slots_;
};

}  // namespace qelt2::gpu::renderer
