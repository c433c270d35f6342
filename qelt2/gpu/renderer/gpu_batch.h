#pragma once

#include <cstdint>
#include <optional>

#include "qelt2/gpu/renderer/ink.h"
#include "qelt2/render/batcher/batch_kind.h"
#include "qelt2/render/display_list/clip_rect.h"

namespace qelt2::gpu::renderer {

// One geometry batch uploaded for the current frame.
struct GpuBatch {
  std::optional<std::uint32_t> texture;  // images only: an image id, or 0 for the tile atlas
  bool uploaded = false;  // in the frame's geometry: drawn this frame
  // Where its vertices and its rebased indices start in the frame's geometry.
  std::uint32_t first_vertex = 0;
  std::uint32_t vertex_count = 0;
  std::uint32_t first_index = 0;
  render::display_list::ClipRect clip;
  std::uint32_t index_count = 0;
  std::uint32_t uniform_offset = 0;  // a multiple of 256
  render::batcher::BatchKind kind = render::batcher::BatchKind::Rect;
  Ink ink;  // the pixels it can touch
};

}  // namespace qelt2::gpu::renderer
