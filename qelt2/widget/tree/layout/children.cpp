/*
 * Slots kept in a node are hints: both lookups compare the id found at the stored slot with the
 * wanted one and ask the id map when they differ. The prefetches only warm the processor's caches
 * and change no result.
 */
#include "qelt2/widget/tree/layout/children.h"

#include "qelt2/core/prefetch.h"

namespace qelt2::widget::tree::layout {

std::optional<std::uint32_t> child_slot(const WidgetTree& tree, const Node& parent, std::size_t i) {
  const NodeId id = parent.children[i];
  if (i < parent.child_slots.size()) {
    const Node* at = tree.nodes().at_slot(parent.child_slots[i]);
    // A null node or another id here means the stored slot is out of date; falling through to the
    // map costs time but still gives the right slot.
    if (at && at->id == id) return parent.child_slots[i];
  }
  return tree.nodes().slot_of(id);
}

std::optional<std::uint32_t> parent_slot(const WidgetTree& tree, const Node& node) {
  if (!node.parent) return std::nullopt;
  if (node.parent_slot) {
    const Node* at = tree.nodes().at_slot(*node.parent_slot);
    if (at && at->id == *node.parent) return node.parent_slot;
  }
  return tree.nodes().slot_of(*node.parent);
}

void prefetch_ahead(const WidgetTree& tree, std::uint32_t slot) {
  tree.nodes().prefetch(slot + 16);
  const Node* near = tree.nodes().at_slot(slot + 8);
  // Past the last nodes, or at a vacant slot, there is nothing to follow.
  if (!near) return;
  prefetch_lines(near->element.get(), 3);
  __builtin_prefetch(near->child_slots.data());
  __builtin_prefetch(near->children.data());
}

void prefetch_child_elements(const WidgetTree& tree, const Node& parent) {
  for (const std::uint32_t slot : parent.child_slots) {
    if (const Node* child = tree.nodes().at_slot(slot)) __builtin_prefetch(child->element.get());
  }
}

Size cached_size(const WidgetTree& tree, std::uint32_t slot) {
  return slot < tree.layout_state().measure_cache.size() ? tree.layout_state().measure_cache[slot].size : Size{};
}

}  // namespace qelt2::widget::tree::layout
