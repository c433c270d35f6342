#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "qelt2/gpu/renderer/damage_parts.h"
#include "qelt2/gpu/renderer/ink.h"
#include "qelt2/gpu/types.h"
#include "qelt2/render/batcher/batch_spares.h"
#include "qelt2/render/batcher/draw_batch.h"

namespace qelt2::gpu::renderer {

// Texels of one texture, in its texture coordinates, whose content changed since the last frame.
struct TexelChange {
  std::uint32_t texture = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  bool operator==(const TexelChange&) const = default;
};

// The pixels a geometry batch can touch.
Ink batch_ink(const render::batcher::DrawBatch::Geometry& geometry, float scale, Extent target);

// Which parts of the scene a frame must redraw, found by comparing its batches with the last
// frame's: the triangles that changed, widened by the blurs they are drawn in, and every
// backdrop blur that reads from there, and what sampled changed texels in either frame. The rest
// of the scene still holds the last frame.
class Damage {
 public:
  // Physical pixels of a `target` at `scale`; all of it when nothing earlier can be kept.
  DamageParts region(std::span<const render::batcher::DrawBatch> batches, float scale, Extent target);
  // The frame drawn from `batches` is in the scene: the next frame is compared with it.
  void keep(std::vector<render::batcher::DrawBatch> batches, float scale, Extent target);
  // The frames `keep` drops go there, for the batcher to fill again.
  void recycle_into(std::shared_ptr<render::batcher::BatchSpares> spares) { spares_ = std::move(spares); }
  // The next frame is redrawn whole.
  void redraw_all() { whole_ = true; }
  // The next frame also redraws the triangles that sample these texels, in it or in the last one.
  void texels_changed(const TexelChange& change) { texel_changes_.push_back(change); }

 private:
  void changed(std::span<const render::batcher::DrawBatch> before, std::span<const render::batcher::DrawBatch> after,
               float scale, Extent target, DamageParts& damage);
  // What differs between two pairable batches, before[i] and after[j].
  void paired(std::size_t i, std::size_t j, std::span<const render::batcher::DrawBatch> before,
              std::span<const render::batcher::DrawBatch> after, float scale, Extent target, DamageParts& damage) const;

  std::vector<render::batcher::DrawBatch> previous_;
  std::shared_ptr<render::batcher::BatchSpares> spares_;
  std::vector<TexelChange> texel_changes_;
  std::vector<std::uint32_t> before_spread_;
  std::vector<std::uint32_t> after_spread_;
  std::vector<std::uint32_t> open_;
  float scale_ = 0;
  Extent target_{};
  bool whole_ = true;
};

}  // namespace qelt2::gpu::renderer
