#include "qelt2/widget/tree/widget_tree.h"

#include <algorithm>

namespace qelt2::widget::tree {
namespace {

void clear_if(std::optional<NodeId>& field, NodeId id) {
  if (field == id) field.reset();
}

}  // namespace

NodeId WidgetTree::insert(std::unique_ptr<Element> element, std::optional<NodeId> parent, std::type_index widget_type,
                          InlineStyle inline_style) {
  const NodeId id = next_id++;
  element->set_id(id);
  element->attach(*this);
  const bool is_animating = element->is_animating() || element->wants_frames();
  const bool pending = element->needs_rebuild();
  const bool rebuild_root = element->is_rebuild_root();
  layout::LayoutHint hint = element->layout_hint();

  nodes.insert(id, Node{.parent = parent,
                        .children = {},
                        .child_slots = {},
                        .inline_style = std::move(inline_style),
                        .layout_hint = std::move(hint),
                        .element = std::move(element),
                        .id = id,
                        .widget_type = widget_type,
                        .style_margin = {}});
  if (is_animating) animating.insert(id);
  if (rebuild_root) rebuild_roots.insert(id);
  if (pending) rebuild_pending.insert(id);

  if (!parent) {
    root = id;
  } else if (Node* parent_node = nodes.get(*parent)) {
    parent_node->children.push_back(id);
    parent_node->child_slots.push_back(*nodes.slot_of(id));
  }
  return id;
}

void WidgetTree::set_inline_style(NodeId id, InlineStyle declarations) {
  if (Node* n = nodes.get(id)) n->inline_style = std::move(declarations);
}

void WidgetTree::remove_subtree(NodeId id) {
  const Node* n = nodes.get(id);
  if (!n) return;
  for (const NodeId child : std::vector<NodeId>(n->children)) remove_subtree(child);

  const std::uint32_t slot = *nodes.slot_of(id);
  nodes.remove(id);
  if (slot < measure_cache.size()) measure_cache[slot] = layout::MeasureCacheEntry{};

  std::erase_if(overlays, [id](const OverlayEntry& entry) { return entry.node == id; });
  std::erase(drop_targets, id);
  clear_if(focused, id);
  clear_if(pressed, id);
  clear_if(pointer_capture, id);
  animating.erase(id);
  rebuild_pending.erase(id);
  rebuild_roots.erase(id);
}

void WidgetTree::remove_children(NodeId id) {
  const Node* n = nodes.get(id);
  if (!n) return;
  for (const NodeId child : std::vector<NodeId>(n->children)) remove_subtree(child);
  if (Node* still = nodes.get(id)) {
    still->children.clear();
    still->child_slots.clear();
  }
}

void WidgetTree::refresh_node_sets(NodeId id) {
  const Node* n = nodes.get(id);
  if (!n) {
    animating.erase(id);
    rebuild_pending.erase(id);
    return;
  }
  if (n->element->is_animating() || n->element->wants_frames()) {
    animating.insert(id);
  } else {
    animating.erase(id);
  }
  if (n->element->needs_rebuild()) {
    rebuild_pending.insert(id);
  } else {
    rebuild_pending.erase(id);
  }
}

Element* WidgetTree::element(NodeId id) {
  Node* n = nodes.get(id);
  return n ? n->element.get() : nullptr;
}

}  // namespace qelt2::widget::tree
