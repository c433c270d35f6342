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
  const NodeId id = next_id_++;
  element->set_id(id);
  element->attach(*this);
  const bool is_animating = element->is_animating() || element->wants_frames();
  const bool pending = element->needs_rebuild();
  const bool rebuild_root = element->is_rebuild_root();
  layout::LayoutHint hint = element->layout_hint();

  nodes_.insert(id, Node{.parent = parent,
                        .children = {},
                        .child_slots = {},
                        .inline_style = std::move(inline_style),
                        .layout_hint = std::move(hint),
                        .element = std::move(element),
                        .id = id,
                        .widget_type = widget_type,
                        .style_margin = {}});
  if (is_animating) animating_.insert(id);
  if (rebuild_root) rebuild_roots_.insert(id);
  if (pending) rebuild_pending_.insert(id);

  if (!parent) {
    root_ = id;
  } else if (Node* parent_node = nodes_.get(*parent)) {
    parent_node->children.push_back(id);
    parent_node->child_slots.push_back(*nodes_.slot_of(id));
  }
  return id;
}

void WidgetTree::set_inline_style(NodeId id, InlineStyle declarations) {
  if (Node* n = nodes_.get(id)) n->inline_style = std::move(declarations);
}

void WidgetTree::remove_subtree(NodeId id) {
  const Node* n = nodes_.get(id);
  if (!n) return;
  for (const NodeId child : std::vector<NodeId>(n->children)) remove_subtree(child);

  const std::uint32_t slot = *nodes_.slot_of(id);
  nodes_.remove(id);
  if (slot < layout_.measure_cache.size()) layout_.measure_cache[slot] = layout::MeasureCacheEntry{};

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
  if (Node* still = nodes_.get(id)) {
    still->children.clear();
    still->child_slots.clear();
  }
}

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
