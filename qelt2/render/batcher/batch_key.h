#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "qelt2/render/batcher/batch_kind.h"
#include "qelt2/render/display_list/clip_rect.h"

namespace qelt2::render::batcher {

// Commands with equal keys merge into one batch; the clip radii count by their bit patterns.
struct BatchKey {
  std::optional<std::uint32_t> texture;
  display_list::ClipRect clip;
  BatchKind kind = BatchKind::Rect;

  bool operator==(const BatchKey& other) const;
};

struct BatchKeyHash {
  std::size_t operator()(const BatchKey& key) const;
};

// The flush order: clip (absent first, then x, y, width, height; radii ignored), kind rank,
// texture (absent first, then by id).
bool draws_before(const BatchKey& a, const BatchKey& b);

// Fills `order` with the indices of `keys` in flush order; keys that tie keep their order in
// `keys` (first use), so drawing order never depends on hashing.
void flush_order(std::span<const BatchKey> keys, std::vector<std::size_t>& order);

}  // namespace qelt2::render::batcher
