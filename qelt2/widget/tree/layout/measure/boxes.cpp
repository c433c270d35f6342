// Kinds that lay their children over each other: Center, Stack, Loose, Padding,
// HorizontalPages and AnimatedSize.
#include <cmath>

#include "qelt2/core/saturating.h"
#include "qelt2/widget/tree/layout/measure/helpers.h"
#include "qelt2/widget/tree/layout/measure/kinds.h"

namespace qelt2::widget::tree::layout::measure {
namespace {

// Measures every child with the same constraints and gives the largest width and height.
Size largest_child(WidgetTree& tree, const Node& node, const Constraints& child) {
  Size out;
  // All children are measured, even when an early one already fills the space, and a node without
  // children gives 0 by 0.
  for (std::size_t i = 0; i < node.children.size(); ++i) out = largest(out, measure_child(tree, node, i, child));
  return out;
}

float finite_or(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

// On an axis where the element's own size is above 0, that size is the children's maximum;
// otherwise the parent's maximum is. An element 40 wide under a maximum of 200 offers its children
// 0 to 40.
Size measure_center(WidgetTree& tree, Node& node, const Constraints& c) {
  const Size own = own_measure(*node.element, c);
  const float max_w = own.width > 0 ? own.width : c.max_width;
  const float max_h = own.height > 0 ? own.height : c.max_height;
  // The available lengths follow the maxima, but an unbounded maximum is replaced by the parent's
  // available length.
  const Size child = largest_child(
      tree, node, {finite_or(max_w, c.available_width), finite_or(max_h, c.available_height), 0, max_w, 0, max_h});
  if (tree.layout_state().log_enabled) log(tree, "Center: element=" + log_size(own) + " child=" + log_size(child));
  return limit_to_max(largest(own, child), c);
}

Size measure_stack(WidgetTree& tree, Node& node, const Constraints& c) {
  // Children get the constraints unchanged, so a minimum of the parent binds them too.
  const Size child = largest_child(tree, node, c);
  // Called for its effect on the element alone; the returned size does not count, and the children
  // decide the result.
  node.element->measure(c);
  return limit_to_max(child, c);
}

Size measure_loose(WidgetTree& tree, Node& node, const Constraints& c) {
  // Unlike a stack, the minimum drops to 0, so children may be smaller than the parent demands.
  const Size child =
      largest_child(tree, node, {c.available_width, c.available_height, 0, c.max_width, 0, c.max_height});
  node.element->measure(c);
  return limit_to_max(child, c);
}

// Takes the padding off the constraints, measures the children and adds it back. With 10 on both
// sides, a width between 60 and 100 becomes 40 to 80 for the children.
Size measure_padding(WidgetTree& tree, Node& node, const Constraints& c, const hint::Padding& h) {
  const float ph = h.left + h.right;
  const float pv = h.top + h.bottom;
  const float max_w = nan_max(0.0f, c.max_width - ph);
  const float max_h = nan_max(0.0f, c.max_height - pv);
  // The minimum is held under the reduced maximum. Padding of 120 under a maximum of 100 gives
  // children a maximum of 0, and their minimum must not exceed that.
  const Constraints child{nan_max(c.available_width - ph, 0.0f),
                          nan_max(c.available_height - pv, 0.0f),
                          nan_min(max_w, nan_max(0.0f, c.min_width - ph)),
                          max_w,
                          nan_min(max_h, nan_max(0.0f, c.min_height - pv)),
                          max_h};
  const Size content = largest_child(tree, node, child);
  const Size size{h.left + content.width + h.right, h.top + content.height + h.bottom};
  if (tree.layout_state().log_enabled) log(tree, "Padding: " + log_size(size));
  return limit_to_max(size, c);
}

// The width comes from the element itself, so a wide page does not widen the node; the height is
// the larger of the element's and the tallest page's.
Size measure_pages(WidgetTree& tree, Node& node, const Constraints& c) {
  const Size child =
      largest_child(tree, node, {c.available_width, c.available_height, 0, c.max_width, 0, c.max_height});
  const Size own = own_measure(*node.element, c);
  const Size size = limit_to_max({own.width, nan_max(own.height, child.height)}, c);
  if (tree.layout_state().log_enabled) {
    log(tree, "HorizontalPages: " + std::to_string(node.children.size()) + " pages, size=" + log_size(size));
  }
  return size;
}

Size measure_animated_size(WidgetTree& tree, Node& node, const Constraints& c) {
  const Size target = largest_child(tree, node, c);
  // The element must know its target before it is measured, since the size it then reports, and
  // not the target, becomes the node's size.
  node.element->set_content_size(target.width, target.height);
  const Size animated = node.element->measure(c);
  const Size result = constrain(c, animated.width, animated.height);
  if (tree.layout_state().log_enabled) {
    log(tree, "AnimatedSize: target=" + log_size(target) + " animated=" + log_size(result));
  }
  return result;
}

}  // namespace qelt2::widget::tree::layout::measure
