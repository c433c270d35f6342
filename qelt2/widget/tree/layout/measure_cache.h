#pragma once

#include <cstdint>

#include "qelt2/widget/tree/layout/geometry.h"

namespace qelt2::widget::tree::layout {

// The last measure of the node in one slot; a key of all ones means no entry.
struct MeasureCacheEntry {
  static constexpr std::uint64_t NO_KEY = ~std::uint64_t{0};
  Size size;
  std::uint64_t key = NO_KEY;
  bool visible = false;
};

// When the node in one slot was last measured and where the position pass last put it: a
// subtree that was not measured again and keeps its origin is placed as it was.
struct PlacementMark {
  std::uint64_t layout_pass = 0;
  Point origin;
  bool placed = false;
  // The layout that last placed the node.
  std::uint64_t placed_in_pass = 0;
};

// An unbounded-height scroll view's viewport height and scroll offset, for the skip test.
struct ScrolledViewport {
  float height = 0;
  float offset_y = 0;
};

}  // namespace qelt2::widget::tree::layout
