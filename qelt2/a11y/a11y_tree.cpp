/*
 * Turns the widget tree into the semantic tree that the adapter receives. A depth-first walk
 * copies the record of visible elements with an exposed role, while the others pass their children
 * up to the nearest exposed ancestor. A rebuild starts from empty maps, settles on one root and
 * then notifies the adapter. Focus changes go through node_ids, so they reach only nodes recorded
 * by the latest rebuild.
 */
#include "qelt2/a11y/a11y_tree.h"

#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::a11y {
namespace {

// Process-wide and never reset; touched on the UI thread only.
A11yId next_a11y_id() {
  static A11yId counter = 0;
  return ++counter;
}

bool is_exposed(A11yRole role) { return static_cast<std::uint8_t>(role) < 21; }

}  // namespace

void A11yTree::walk(widget::tree::WidgetTree& tree, NodeId id, std::optional<A11yId> parent,
                    std::vector<A11yId>& out) {
  const widget::tree::Node* n = tree.node(id);
  if (!n || !n->element->is_visible()) return;
  std::optional<A11yInfo> info = n->element->accessibility();
  const std::vector<NodeId> children = n->children;
  if (!info || !is_exposed(info->role)) {
    for (const auto child : children) walk(tree, child, parent, out);
    return;
  }
  // The id is taken before the children are walked because they store it as their parent.
  const A11yId own = next_a11y_id();
  A11yNode node{.parent = parent, .children = {}, .info = std::move(*info), .id = own, .node = id, .bounds = {}};
  for (const auto child : children) walk(tree, child, own, node.children);
  // The node is looked up again, so one that left during the child walk keeps empty bounds instead
  // of being read through an old pointer.
  if (const widget::tree::Node* still = tree.node(id)) node.bounds = still->element->bounds();
  nodes.insert_or_assign(own, std::move(node));
  node_ids.insert_or_assign(id, own);
  out.push_back(own);
}

void A11yTree::rebuild(widget::tree::WidgetTree& tree, NodeId root_node) {
  nodes.clear();
  node_ids.clear();
  std::vector<A11yId> top;
  walk(tree, root_node, std::nullopt, top);
  if (top.empty()) {
    root.reset();
  } else if (top.size() == 1) {
    root = top.front();
  } else {
    // The synthetic root is not entered in node_ids, so set_focus on root_node finds nothing.
    A11yNode synthetic;
    synthetic.id = next_a11y_id();
    synthetic.node = root_node;
    synthetic.info.role = A11yRole::Root;
    for (const A11yId id : top) nodes.at(id).parent = synthetic.id;
    synthetic.children = std::move(top);
    root = synthetic.id;
    nodes.insert_or_assign(synthetic.id, std::move(synthetic));
  }
  if (focused && !nodes.contains(*focused)) focused.reset();
  adapter_->tree_updated(nodes, root ? 1 : 0, root);
}

void A11yTree::set_focus(NodeId node) {
  if (focused) {
    if (auto old = nodes.find(*focused); old != nodes.end()) old->second.info.focused = false;
  }
  const auto found = node_ids.find(node);
  if (found == node_ids.end()) return;
  nodes.at(found->second).info.focused = true;
  focused = found->second;
  adapter_->focus_changed(found->second);
}

}  // namespace qelt2::a11y
