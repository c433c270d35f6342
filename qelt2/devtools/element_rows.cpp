/*
 * Maps points to elements, both in the viewport and in the panel's element list. Viewport picking
 * searches the tree by hit test; the list side walks expanded nodes in display order, parent
 * before children, keeping a running row position. row_at and row_count must follow the same
 * expansion rule, or the scroll limit would not match the rows.
 */
#include "qelt2/devtools/element_rows.h"

namespace qelt2::devtools {
namespace {

using widget::tree::Node;
using widget::tree::WidgetTree;

std::optional<NodeId> hit(const WidgetTree& tree, NodeId id, float x, float y) {
  const Node* node = tree.node(id);
  // A node that is hidden or not hit rules out its whole subtree, so a child reaching outside its
  // parent is not found there.
  if (!node || !node->element || !node->element->is_visible() || !node->element->hit_test(x, y)) return std::nullopt;
  // Later siblings lie on top, so they are tried first. The node itself is the answer when no
  // child is hit.
  for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) {
    if (const auto found = hit(tree, *it, x, y)) return found;
  }
  return id;
}

struct RowWalk {
  const DevTools& tools;
  const WidgetTree& tree;
  float x;
  float y;
  float marker_left;
  // Top edge of the next row, shared by the whole recursion, so a RowWalk serves for one search.
  float top;

  std::optional<RowHit> walk(NodeId id, int depth) {
    const Node* node = tree.node(id);
    if (!node) return std::nullopt;
    if (y >= top && y < top + ROW_HEIGHT) {
      const float marker = marker_left + INDENT * static_cast<float>(depth);
      // The marker is 14 wide and counts only for nodes with children; elsewhere the press is on
      // the row itself.
      return RowHit{id, !node->children.empty() && x >= marker && x < marker + 14};
    }
    // Counted before the expansion check, because a collapsed node still takes up its own row.
    top += ROW_HEIGHT;
    if (!tools.expanded.contains(id)) return std::nullopt;
    for (const NodeId child : node->children) {
      if (const auto found = walk(child, depth + 1)) return found;
    }
    return std::nullopt;
  }
};

}  // namespace

std::optional<NodeId> pick_element(const WidgetTree& tree, float x, float y) {
  const auto root = tree.root();
  return root ? hit(tree, *root, x, y) : std::nullopt;
}

std::optional<RowHit> row_at(const DevTools& tools, const WidgetTree& tree, float x, float y, float width) {
  const float left = tools.panel_x(width) + 8;
  if (x < left || x > left + tools.panel_width - 16) return std::nullopt;
  const auto root = tree.root();
  if (!root) return std::nullopt;
  // Scrolling moves the first row up, and the picker banner pushes it down.
  RowWalk walk{tools, tree, x, y, left, CONTENT_TOP - tools.tree_scroll + (tools.picking ? PICKER_BANNER : 0)};
  return walk.walk(*root, 0);
}

std::size_t row_count(const DevTools& tools, const WidgetTree& tree, NodeId id) {
  const Node* node = tree.node(id);
  std::size_t rows = 1;
  if (!node || !tools.expanded.contains(id)) return rows;
  for (const NodeId child : node->children) rows += row_count(tools, tree, child);
  return rows;
}

}  // namespace qelt2::devtools
