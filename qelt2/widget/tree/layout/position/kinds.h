#pragma once

#include <cstdint>

#include "qelt2/widget/tree/layout/geometry.h"
#include "qelt2/widget/tree/layout/layout_hint.h"
#include "qelt2/widget/tree/node.h"
#include "qelt2/widget/tree/widget_tree.h"

// The placement rule of each layout kind: where the node's children go, from cached sizes.
namespace qelt2::widget::tree::layout::position {

// The node's origin and its cached size.
struct Frame {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// Positions the node in the slot and its subtree.
void place(WidgetTree& tree, std::uint32_t slot, float x, float y);
// Adds the node to the tree's animating set when it animates or wants frames.
void join_animating_set(WidgetTree& tree, const Node& node);
// One child as the placement rules see it: its slot (none when its id names no node) and its
// cached size (0 by 0 for a missing child).
struct Child {
  std::optional<std::uint32_t> slot;
  Size size;
};
Child child_at(const WidgetTree& tree, const Node& parent, std::size_t i);
// Positions the child; a missing child is skipped.
void place_child(WidgetTree& tree, const Child& child, float x, float y);
// The margins the column and row placements use (zero for a missing child).
Margins child_margins(const WidgetTree& tree, const Child& child);

// The children of a Column or a Row, one after the other inside the content box.
struct Line {
  bool column = true;
  Point content;
  Size inner;
  float gap = 0;
  float offset = 0;  // before the first child, rows only
  MainAlign main_align = MainAlign::Start;
  CrossAlign cross_align = CrossAlign::Start;
};
void place_linear(WidgetTree& tree, const Node& node, const Line& line);
void place_grid(WidgetTree& tree, Node& node, const Frame& f, const hint::Grid& h);
void place_scroll_rows(WidgetTree& tree, Node& node);
void place_split(WidgetTree& tree, const Node& node, const Frame& f, const hint::Split& h);
void place_portal(WidgetTree& tree, const Node& node, const hint::Portal& h);
void place_floating_window(WidgetTree& tree, const Node& node, const hint::FloatingWindow& h);
void place_tooltip(WidgetTree& tree, const Node& node, const Frame& f, const hint::Tooltip& h);
void place_flex(WidgetTree& tree, const Node& node, const Frame& f, const hint::Flex& h);

}  // namespace qelt2::widget::tree::layout::position
