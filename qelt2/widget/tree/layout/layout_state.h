#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "qelt2/core/geometry.h"
#include "qelt2/widget/tree/layout/dirty_log.h"
#include "qelt2/widget/tree/layout/geometry.h"
#include "qelt2/widget/tree/layout/layout_log.h"
#include "qelt2/widget/tree/layout/measure_cache.h"

namespace qelt2::widget::tree::layout {

// What the layout passes keep between and during layouts; the measure and placement rules
// take it from the tree.
struct LayoutState {
  // One entry per slot, grown on demand by the measure pass.
  std::vector<MeasureCacheEntry> measure_cache;
  Size viewport_size{1280, 720};
  // The key of the root constraints of the last full layout.
  std::uint64_t last_layout_key = 0;
  bool log_enabled = layout_log_switch();
  std::uint64_t log_depth = 0;
  // Counts full layouts; one mark per slot, beside the measure cache.
  std::uint64_t pass = 0;
  std::vector<PlacementMark> placement_marks;
  // What the elements marked for layout; emptied by each layout.
  std::shared_ptr<DirtyLog> dirty_log = std::make_shared<DirtyLog>();
  // The slots of the nodes that layout asks on every pass (Element::polled_by_layout), ascending.
  std::vector<std::uint32_t> polled_slots;
  // The slots this layout measured, each once. Per slot, the pass that last emptied its entry.
  std::vector<std::uint32_t> measured;
  std::vector<std::uint64_t> emptied_in_pass;
  // The unbounded-height scroll views whose children are being measured, innermost last.
  std::vector<ScrolledViewport> viewport_stack;
  // Space the window keeps free around the root, logical pixels.
  Insets insets;
  // Where the root was placed: the left and top insets of the last window layout.
  Point content_origin;
};

}  // namespace qelt2::widget::tree::layout
