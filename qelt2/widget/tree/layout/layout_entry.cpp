#include <cmath>
#include <vector>

#include "qelt2/widget/tree/layout/children.h"
#include "qelt2/widget/tree/layout/overlay_step.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree {
namespace {

using layout::MeasureCacheEntry;

// Nodes whose measure is stale: marked for layout, or shown or hidden since their last measure.
std::vector<NodeId> stale_nodes(const WidgetTree& tree) {
  std::vector<NodeId> stale;
  for (std::uint32_t slot = 0; slot < tree.nodes().slot_count(); ++slot) {
    const Node* node = tree.nodes().at_slot(slot);
    if (!node) continue;
    const Element& element = *node->element;
    if (element.is_dirty(DIRTY_LAYOUT)) {
      stale.push_back(node->id);
    } else if (slot < tree.layout_state().measure_cache.size()) {
      const MeasureCacheEntry& entry = tree.layout_state().measure_cache[slot];
      if (entry.key != MeasureCacheEntry::NO_KEY && element.is_visible() != entry.visible) stale.push_back(node->id);
    }
  }
  return stale;
}

// Empties the entries of the stale nodes and of all their ancestors, each once.
void invalidate_paths(WidgetTree& tree, const std::vector<NodeId>& stale) {
  NodeIdSet visited;
  visited.reserve(stale.size() * 2);
  for (const NodeId start : stale) {
    std::optional<NodeId> id = start;
    while (id && visited.insert(*id).second) {
      const auto slot = tree.nodes().slot_of(*id);
      if (!slot) break;
      if (*slot < tree.layout_state().measure_cache.size()) tree.layout_state().measure_cache[*slot] = MeasureCacheEntry{};
      id = tree.nodes().at_slot(*slot)->parent;
    }
  }
}

}  // namespace

layout::Size WidgetTree::layout(NodeId root_id, const layout::Constraints& constraints) {
  if (std::isfinite(constraints.max_width) && std::isfinite(constraints.max_height)) {
    layout_.viewport_size = {constraints.max_width, constraints.max_height};
  }
  const std::uint64_t key = layout::hash_measure_key(constraints);
  const std::vector<NodeId> stale = stale_nodes(*this);
  const auto root_slot = nodes_.slot_of(root_id);
  if (stale.empty() && key == layout_.last_layout_key) {
    layout::layout_overlays(*this);
    return root_slot ? layout::cached_size(*this, *root_slot) : layout::Size{};
  }

  ++layout_.pass;
  if (stale.empty()) {
    std::fill(layout_.measure_cache.begin(), layout_.measure_cache.end(), MeasureCacheEntry{});
  } else {
    invalidate_paths(*this, stale);
  }
  const layout::Size size = root_slot ? measure(*root_slot, constraints) : layout::Size{};
  position(root_id, 0, 0);
  for (std::uint32_t slot = 0; slot < nodes_.slot_count(); ++slot) {
    Node* node = nodes_.at_slot(slot);
    if (!node) continue;
    node->element->clear_dirty(DIRTY_LAYOUT);
    // Sizes handed over by layout may start an animation (AnimatedSize, a clamped scroll).
    if (node->element->is_animating() || node->element->wants_frames()) animating_.insert(node->id);
  }
  // The tops of pending rebuilds join the sets they now belong to.
  for (const NodeId id : rebuild_roots_) {
    const Node* node = nodes_.get(id);
    if (!node) continue;
    const Element& element = *node->element;
    if (element.is_animating() || element.wants_frames()) animating_.insert(id);
    if (element.needs_rebuild()) rebuild_pending_.insert(id);
  }
  layout_.last_layout_key = key;
  layout::layout_overlays(*this);
  return size;
}

}  // namespace qelt2::widget::tree
