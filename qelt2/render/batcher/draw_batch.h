#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "qelt2/render/batcher/batch_kind.h"
#include "qelt2/render/batcher/vertex.h"
#include "qelt2/render/display_list/clip_rect.h"
#include "qelt2/render/display_list/geometry.h"
#include "qelt2/render/display_list/layer_effect.h"

namespace qelt2::render::batcher {

// At most this many vertices go into one geometry batch.
inline constexpr std::size_t MAX_BATCH_VERTICES = 65536;

// One element of the batcher's output, in drawing order.
struct DrawBatch {
  struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangle list, relative to the first vertex
    std::optional<std::uint32_t> texture;
    display_list::ClipRect clip;
    BatchKind kind = BatchKind::Rect;
    bool operator==(const Geometry&) const = default;
  };
  struct BeginEffect {
    display_list::LayerEffect effect;
    display_list::Rect bounds;
    bool operator==(const BeginEffect&) const = default;
  };
  struct EndEffect {
    bool operator==(const EndEffect&) const = default;
  };

  std::variant<Geometry, BeginEffect, EndEffect> value;
  bool operator==(const DrawBatch&) const = default;
};

}  // namespace qelt2::render::batcher
