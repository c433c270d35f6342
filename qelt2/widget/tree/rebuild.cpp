/*
 * Brings the node tree in line with new widgets while keeping the nodes, and so their state, where
 * the widget type at a position is unchanged. apply_signal_changes turns dirty signal readers into
 * pending ids and rebuilds them in passes. rebuild_node matches a node's children one by one, and
 * rebuild_subtree handles the levels below, reusing all children of a node or none. Both use
 * reconcile for a kept node and mount for a new one.
 */
#include <algorithm>

#include "qelt2/signal/tracking.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widget/widget.h"

namespace qelt2::widget::tree {
namespace {

// Bounds the work of one call when rebuilds keep asking for more; what is left stays pending for
// the next call.
constexpr int MAX_REBUILD_PASSES = 8;

// A removed node counts as not reusable. Only the type is compared, as reconcile carries over the
// content.
bool reusable(const Node* n, const Widget& widget) { return n && n->widget_type == widget_type_of(widget); }

// A rebuild root or a node about to rebuild gets its children from its own rebuild.
bool builds_own_children(const Element& element) { return element.is_rebuild_root() || element.needs_rebuild(); }

}  // namespace

void WidgetTree::reconcile(NodeId id, const Widget& widget) {
  Node* n = nodes_.get(id);
  if (!n) return refresh_node_sets(id);
  UpdateCtx ctx{.node = id};
  n->element->update(widget, ctx);
  // update may not touch the tree, but stay safe if it did
  n = nodes_.get(id);
  if (!n) return refresh_node_sets(id);

  if (n->element->classes() != widget.classes()) {
    n->element->set_classes(widget.classes());
    n->style_dirty = true;
    // Other classes can change sizes as well as colours, so both marks are set.
    ctx.layout_changed = ctx.style_changed = true;
  }
  std::uint32_t bits = (ctx.layout_changed ? DIRTY_LAYOUT : 0) | (ctx.style_changed ? DIRTY_PAINT : 0);
  if (!same_declarations(widget.inline_style(), n->inline_style)) {
    n->inline_style = widget.inline_style();
    n->style_dirty = true;
    bits = DIRTY_LAYOUT | DIRTY_PAINT;
  }
  if (bits != 0) n->element->mark_dirty(bits);
  // The update may have changed the hint, and the node keeps its own copy.
  n->layout_hint = n->element->layout_hint();
  refresh_node_sets(id);
}

NodeId WidgetTree::mount(const Widget& widget, std::optional<NodeId> parent) {
  const NodeId id = insert(widget.build(), parent, widget_type_of(widget), widget.inline_style());
  if (!widget.classes().empty()) {
    if (Node* n = nodes_.get(id)) {
      n->element->set_classes(widget.classes());
      n->style_dirty = true;
    }
  }
  // Comes after insert, since the children need this node's id as their parent.
  widget.mount_children(*this, id);
  return id;
}

void WidgetTree::rebuild_subtree(NodeId id, const std::vector<const Widget*>& widgets) {
  const Node* n = nodes_.get(id);
  // A copy, because removing children changes the node's own list.
  const std::vector<NodeId> old = n ? n->children : std::vector<NodeId>{};
  bool same_shape = old.size() == widgets.size();
  // All positions are checked before anything is touched. Label, Label against Label, Box replaces
  // both.
  for (std::size_t i = 0; same_shape && i < old.size(); ++i) same_shape = reusable(nodes_.get(old[i]), *widgets[i]);

  if (!same_shape) {
    remove_children(id);
    for (const Widget* widget : widgets) mount(*widget, id);
    // A new child list relays the node out whatever its own update said: an emptied list
    // mounts no child whose mark would.
    if (Node* parent = nodes_.get(id)) parent->element->mark_dirty(DIRTY_LAYOUT);
    return;
  }
  for (std::size_t i = 0; i < old.size(); ++i) {
    reconcile(old[i], *widgets[i]);
    const Element* child = element(old[i]);
    if (child && !builds_own_children(*child)) rebuild_subtree(old[i], widgets[i]->children());
  }
}

// The id must belong to a live node, which apply_signal_changes checks. Going from Label, Box,
// Label to three Labels keeps the first and last node and mounts only the middle one.
void WidgetTree::rebuild_node(NodeId id) {
  const std::vector<std::unique_ptr<Widget>> widgets = element(id)->rebuild_children();
  const std::vector<NodeId> old = node(id)->children;
  std::vector<NodeId> fresh;
  fresh.reserve(widgets.size());

  for (std::size_t i = 0; i < widgets.size(); ++i) {
    const Widget& widget = *widgets[i];
    if (i < old.size() && reusable(nodes_.get(old[i]), widget)) {
      reconcile(old[i], widget);
      const Element* child = element(old[i]);
      if (child && !builds_own_children(*child)) rebuild_subtree(old[i], widget.children());
      fresh.push_back(old[i]);
      continue;
    }
    const NodeId mounted = mount(widget, id);
    // insert appended it; the new list is put in place below
    if (Node* parent = nodes_.get(id)) {
      const auto at = std::find(parent->children.begin(), parent->children.end(), mounted);
      if (at != parent->children.end()) {
        // children and child_slots run in parallel, so the slot at the same index goes too, before
        // the erase makes the iterator invalid.
        parent->child_slots.erase(parent->child_slots.begin() + (at - parent->children.begin()));
        parent->children.erase(at);
      }
    }
    fresh.push_back(mounted);
  }
  for (const NodeId child : old) {
    if (std::find(fresh.begin(), fresh.end(), child) == fresh.end()) remove_subtree(child);
  }

  // Looked up anew, since nodes were added and removed since the start.
  Node* n = nodes_.get(id);
  if (!n) return refresh_node_sets(id);
  n->child_slots.clear();
  for (const NodeId child : fresh) {
    if (const auto slot = nodes_.slot_of(child)) n->child_slots.push_back(*slot);
  }
  n->children = std::move(fresh);
  n->element->refresh();
  n->element->mark_dirty(DIRTY_LAYOUT | DIRTY_PAINT);
  n->layout_hint = n->element->layout_hint();
  refresh_node_sets(id);
}

bool WidgetTree::apply_signal_changes() {
  // A removed node's id would otherwise stay dirty for good and keep the loop redrawing.
  for (const NodeId id : signal::dirty_nodes()) {
    if (nodes_.get(id)) {
      rebuild_pending_.insert(id);
    } else {
      signal::clear_node_dirty(id);
    }
  }
  bool rebuilt = false;
  for (int pass = 0; pass < MAX_REBUILD_PASSES && !rebuild_pending_.empty(); ++pass) {
    // Works on a copy: ids added during this pass wait for the next one.
    const std::vector<NodeId> ids(rebuild_pending_.begin(), rebuild_pending_.end());
    rebuild_pending_.clear();
    for (const NodeId id : ids) {
      const Element* e = element(id);
      // An earlier rebuild in this pass may have removed the node.
      if (!e || !e->needs_rebuild()) {
        // An element that reads its signal on tick starts animating now.
        signal::clear_node_dirty(id);
        refresh_node_sets(id);
        continue;
      }
      rebuild_node(id);
      rebuilt = true;
    }
  }
  return rebuilt;
}

}  // namespace qelt2::widget::tree
