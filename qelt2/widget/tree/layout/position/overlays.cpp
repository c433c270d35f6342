// Split, Portal, FloatingWindow and Tooltip placement.
#include "qelt2/core/saturating.h"
#include "qelt2/widget/tree/layout/position/kinds.h"

namespace qelt2::widget::tree::layout::position {
namespace {

// The children from `first` on, one below the other from (x, y).
void stack_down(WidgetTree& tree, const Node& node, std::size_t first, float x, float y) {
  // A missing child has height 0, so it leaves no hole in the stack.
  for (std::size_t i = first; i < node.children.size(); ++i) {
    const Child child = child_at(tree, node, i);
    place_child(tree, child, x, y);
    y += child.size.height;
  }
}

// The widest width and summed height of the children from `first` on.
Size stacked_size(const WidgetTree& tree, const Node& node, std::size_t first) {
  // Adds up cached sizes the way the measure pass stacks them, so the extent matches what
  // stack_down covers.
  Size out;
  for (std::size_t i = first; i < node.children.size(); ++i) {
    const Size s = child_at(tree, node, i).size;
    out.width = nan_max(out.width, s.width);
    out.height += s.height;
  }
  return out;
}

}  // namespace

// Places nothing with fewer than two children, and ignores those after the second.
void place_split(WidgetTree& tree, const Node& node, const Frame& f, const hint::Split& h) {
  if (node.children.size() < 2) return;
  place_child(tree, child_at(tree, node, 0), f.x, f.y);
  const Child second = child_at(tree, node, 1);
  if (h.horizontal) {
    // The ratio applies to the width without the divider: 210 wide with a divider of 10 and a
    // ratio of 0.25 puts the second child 60 from the left.
    place_child(tree, second, f.x + h.divider + nan_max(f.width - h.divider, 0.0f) * h.ratio, f.y);
  } else {
    place_child(tree, second, f.x, f.y + h.divider + nan_max(f.height - h.divider, 0.0f) * h.ratio);
  }
}

// Takes no frame because the position depends on the window and the content alone.
void place_portal(WidgetTree& tree, const Node& node, const hint::Portal& h) {
  const Size content = stacked_size(tree, node, 0);
  const Size view = tree.layout_state().viewport_size;
  float x = (view.width - content.width) * 0.5f;
  float y = (view.height - content.height) * 0.5f;
  // 1 is bottom right, 2 top right, 3 bottom left, anything else the centre; margin_a is vertical
  // and margin_b horizontal. In an 800 by 600 window, content of 200 by 100 with margins 10 and 20
  // goes to (580, 490) for anchor 1.
  switch (h.anchor) {
    case 1:
      x = view.width - content.width - h.margin_b;
      y = view.height - content.height - h.margin_a;
      break;
    case 2:
      x = view.width - content.width - h.margin_b;
      y = h.margin_a;
      break;
    case 3:
      x = h.margin_b;
      y = view.height - content.height - h.margin_a;
      break;
    default: break;
  }
  stack_down(tree, node, 0, x, y);
}

// The point comes from the hint, which measure_floating_window refreshes from the element, so
// measuring has to come first.
void place_floating_window(WidgetTree& tree, const Node& node, const hint::FloatingWindow& h) {
  stack_down(tree, node, 0, h.x, h.y);
}

void place_tooltip(WidgetTree& tree, const Node& node, const Frame& f, const hint::Tooltip& h) {
  if (node.children.empty()) return;
  const Child first = child_at(tree, node, 0);
  place_child(tree, first, f.x, f.y);
  // In these cases measure_tooltip did not measure the content, so its cached sizes must not be
  // used.
  if (node.children.size() < 2 || node.element->max_visible_children() < 2) return;
  const Size target = first.size;
  const Size content = stacked_size(tree, node, 1);
  const float total_h = content.height + h.padding_t + h.padding_b;
  // The default is below the target. Here x and y are the outer corner of the popup, padding
  // included.
  float x = f.x;
  float y = f.y + target.height + h.gap;
  // 1 is above the target, 2 to its left, 3 to its right. The side positions centre vertically: a
  // popup 40 high beside a target 20 high starts 10 above it.
  switch (h.position) {
    case 1: y = f.y - total_h - h.gap; break;
    case 2:
      x = f.x - (h.padding_l + content.width + h.padding_r) - h.gap;
      y = f.y + (target.height - total_h) * 0.5f;
      break;
    case 3:
      x = f.x + target.width + h.gap;
      y = f.y + (target.height - total_h) * 0.5f;
      break;
    default: break;
  }
  // The padding moves the children in from the outer corner.
  stack_down(tree, node, 1, x + h.padding_l, y + h.padding_t);
}

}  // namespace qelt2::widget::tree::layout::position
