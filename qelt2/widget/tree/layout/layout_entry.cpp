#include <algorithm>
#include <cmath>
#include <vector>

#include "qelt2/widget/tree/layout/children.h"
#include "qelt2/widget/tree/layout/overlay_step.h"
#include "qelt2/widget/tree/layout/position/kinds.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree {
namespace {

using layout::MeasureCacheEntry;

bool shown_or_hidden_since_measure(const WidgetTree& tree, std::uint32_t slot, const Element& element) {
  if (slot >= tree.layout_state().measure_cache.size()) return false;
  const MeasureCacheEntry& entry = tree.layout_state().measure_cache[slot];
  return entry.key != MeasureCacheEntry::NO_KEY && element.is_visible() != entry.visible;
}

// Slots whose measure is stale: marked for layout, or polled and shown or hidden since their
// last measure. Only the dirty log and the polled nodes are looked at, whatever the tree's size.
std::vector<std::uint32_t> stale_slots(const WidgetTree& tree) {
  std::vector<std::uint32_t> stale;
  for (const NodeId id : tree.layout_state().dirty_log->marked) {
    const auto slot = tree.nodes().slot_of(id);
    if (slot && tree.nodes().at_slot(*slot)->element->is_dirty(DIRTY_LAYOUT)) stale.push_back(*slot);
  }
  for (const std::uint32_t slot : tree.layout_state().polled_slots) {
    const Node* node = tree.nodes().at_slot(slot);
    if (!node || node->element->is_dirty(DIRTY_LAYOUT)) continue;
    if (shown_or_hidden_since_measure(tree, slot, *node->element)) stale.push_back(slot);
  }
  return stale;
}

// Empties the entries of the stale nodes and of all their ancestors, each once.
void invalidate_paths(WidgetTree& tree, const std::vector<std::uint32_t>& stale) {
  layout::LayoutState& state = tree.layout_state();
  if (state.emptied_in_pass.size() < tree.nodes().slot_count()) state.emptied_in_pass.resize(tree.nodes().slot_count());
  for (const std::uint32_t start : stale) {
    std::optional<std::uint32_t> slot = start;
    while (slot && state.emptied_in_pass[*slot] != state.pass) {
      state.emptied_in_pass[*slot] = state.pass;
      if (*slot < state.measure_cache.size()) state.measure_cache[*slot] = MeasureCacheEntry{};
      const Node* node = tree.nodes().at_slot(*slot);
      slot = node ? layout::parent_slot(tree, *node) : std::nullopt;
    }
  }
}

// Lowers the layout bit of every marked node: the stale ones by slot, then those marked
// during this layout (the log's entries from `seen` on).
void clear_layout_marks(WidgetTree& tree, const std::vector<std::uint32_t>& stale, std::size_t seen) {
  for (const std::uint32_t slot : stale) tree.nodes().at_slot(slot)->element->clear_dirty(DIRTY_LAYOUT);
  std::vector<NodeId>& marked = tree.layout_state().dirty_log->marked;
  for (std::size_t i = seen; i < marked.size(); ++i) {
    if (Element* element = tree.element(marked[i])) element->clear_dirty(DIRTY_LAYOUT);
  }
  marked.clear();
}

}  // namespace

layout::Size WidgetTree::layout(NodeId root_id, const layout::Constraints& constraints) {
  if (std::isfinite(constraints.max_width) && std::isfinite(constraints.max_height)) {
    layout_.viewport_size = {constraints.max_width, constraints.max_height};
  }
  const std::uint64_t key = layout::hash_measure_key(constraints);
  const std::size_t seen = layout_.dirty_log->marked.size();
  const std::vector<std::uint32_t> stale = stale_slots(*this);
  const auto root_slot = nodes_.slot_of(root_id);
  if (stale.empty() && key == layout_.last_layout_key) {
    // What is left in the log names removed nodes or bits lowered since.
    layout_.dirty_log->marked.clear();
    layout::layout_overlays(*this);
    return root_slot ? layout::cached_size(*this, *root_slot) : layout::Size{};
  }

  ++layout_.pass;
  layout_.measured.clear();
  if (stale.empty()) {
    std::fill(layout_.measure_cache.begin(), layout_.measure_cache.end(), MeasureCacheEntry{});
  } else {
    invalidate_paths(*this, stale);
  }
  const layout::Size size = root_slot ? measure(*root_slot, constraints) : layout::Size{};
  position(root_id, 0, 0);
  clear_layout_marks(*this, stale, seen);
  // Placing a node checked it while it was at hand; the measured ones left unplaced are checked here.
  for (const std::uint32_t slot : layout_.measured) {
    const Node* node = nodes_.at_slot(slot);
    if (node && layout_.placement_marks[slot].placed_in_pass != layout_.pass) layout::position::join_animating_set(*this, *node);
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
