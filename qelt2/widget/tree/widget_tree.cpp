/*
 * Keeps the node storage in step with the sets, lists and input fields that refer to nodes by id
 * or by slot. Insertion reads the element's flags and files the node accordingly,
 * `refresh_node_sets` repeats part of that when the flags change, and removal takes the node out
 * again. Ids only rise while slots are reused, so whatever is stored by slot has to be reset when
 * its node goes.
 */
#include "qelt2/widget/tree/widget_tree.h"

#include <algorithm>

namespace qelt2::widget::tree {
namespace {

void clear_if(std::optional<NodeId>& field, NodeId id) {
  if (field == id) field.reset();
}

// The polled slots stay ascending, the order in which layout reports overlays.
void add_polled(std::vector<std::uint32_t>& slots, std::uint32_t slot) {
  slots.insert(std::lower_bound(slots.begin(), slots.end(), slot), slot);
}

// A slot that is not listed is fine: with {2, 5}, removing 3 lands on 5, fails the equality test
// and erases nothing.
void remove_polled(std::vector<std::uint32_t>& slots, std::uint32_t slot) {
  const auto at = std::lower_bound(slots.begin(), slots.end(), slot);
  if (at != slots.end() && *at == slot) slots.erase(at);
}

}  // namespace

NodeId WidgetTree::insert(std::unique_ptr<Element> element, std::optional<NodeId> parent, std::type_index widget_type,
                          InlineStyle inline_style) {
  const NodeId id = next_id_++;
  element->set_id(id);
  element->attach(*this);
  // The flags are read after `attach` and before the element is moved into its Node, which leaves
  // this pointer null.
  const bool is_animating = element->is_animating() || element->wants_frames();
  const bool pending = element->needs_rebuild();
  const bool rebuild_root = element->is_rebuild_root();
  const bool polled = element->polled_by_layout();
  layout::LayoutHint hint = element->layout_hint();
  element->set_dirty_log(layout_.dirty_log);
  // The element may already be layout-dirty when it receives the log, so its id is entered here.
  if (element->is_dirty(DIRTY_LAYOUT)) layout_.dirty_log->marked.push_back(id);

  // An unknown parent leaves this empty: the node is stored with that parent id but joins no child
  // list and does not become the root.
  const std::optional<std::uint32_t> parent_slot = parent ? nodes_.slot_of(*parent) : std::nullopt;
  nodes_.insert(id, Node{.element = std::move(element),
                        .id = id,
                        .layout_hint = std::move(hint),
                        .child_slots = {},
                        .children = {},
                        .style_margin = {},
                        .parent = parent,
                        .parent_slot = parent_slot,
                        .inline_style = std::move(inline_style),
                        .widget_type = widget_type});
  if (is_animating) animating_.insert(id);
  if (rebuild_root) rebuild_roots_.insert(id);
  if (pending) rebuild_pending_.insert(id);
  const std::uint32_t slot = *nodes_.slot_of(id);
  if (polled) add_polled(layout_.polled_slots, slot);

  // A later insert without a parent takes over as root; the former root stays stored.
  if (!parent) {
    root_ = id;
  } else if (Node* parent_node = parent_slot ? nodes_.at_slot(*parent_slot) : nullptr) {
    // Both lists grow together, so the same index names the same child in each.
    parent_node->children.push_back(id);
    parent_node->child_slots.push_back(slot);
  }
  return id;
}

void WidgetTree::set_inline_style(NodeId id, InlineStyle declarations) {
  if (Node* n = nodes_.get(id)) n->inline_style = std::move(declarations);
}

void WidgetTree::remove_subtree(NodeId id) {
  const Node* n = nodes_.get(id);
  if (!n) return;
  // Walks a copy, because the recursion removes nodes from the storage that holds the original
  // list.
  for (const NodeId child : std::vector<NodeId>(n->children)) remove_subtree(child);

  // Looked up while the id is still stored; the clean-up by slot below needs it.
  const std::uint32_t slot = *nodes_.slot_of(id);
  nodes_.remove(id);
  // A later node can receive this slot and must not find the old measure. The cache may be shorter
  // than the slot range.
  if (slot < layout_.measure_cache.size()) layout_.measure_cache[slot] = layout::MeasureCacheEntry{};
  remove_polled(layout_.polled_slots, slot);

  std::erase_if(overlays_, [id](const OverlayEntry& entry) { return entry.node == id; });
  std::erase(drop_targets_, id);
  clear_if(input_.focused, id);
  clear_if(input_.pressed, id);
  clear_if(input_.pointer_capture, id);
  animating_.erase(id);
  rebuild_pending_.erase(id);
  rebuild_roots_.erase(id);
}

void WidgetTree::remove_children(NodeId id) {
  const Node* n = nodes_.get(id);
  if (!n) return;
  for (const NodeId child : std::vector<NodeId>(n->children)) remove_subtree(child);
  // `remove_subtree` leaves the removed ids in these lists, so they are emptied here.
  if (Node* still = nodes_.get(id)) {
    still->children.clear();
    still->child_slots.clear();
  }
}

// Leaves `rebuild_roots_` alone; only insertion and removal change it here.
void WidgetTree::refresh_node_sets(NodeId id) {
  const Node* n = nodes_.get(id);
  if (!n) {
    animating_.erase(id);
    rebuild_pending_.erase(id);
    return;
  }
  if (n->element->is_animating() || n->element->wants_frames()) {
    animating_.insert(id);
  } else {
    animating_.erase(id);
  }
  if (n->element->needs_rebuild()) {
    rebuild_pending_.insert(id);
  } else {
    rebuild_pending_.erase(id);
  }
}

Element* WidgetTree::element(NodeId id) {
  Node* n = nodes_.get(id);
  return n ? n->element.get() : nullptr;
}

}  // namespace qelt2::widget::tree
