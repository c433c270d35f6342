// Portal, FloatingWindow and Tooltip: children measured against the window, not the parent.
#include "qelt2/core/saturating.h"
#include "qelt2/widget/tree/layout/measure/helpers.h"
#include "qelt2/widget/tree/layout/measure/kinds.h"

namespace qelt2::widget::tree::layout::measure {
namespace {

// Measures children from `first` on, one below the other: (widest, sum of heights).
Size stack_from(WidgetTree& tree, const Node& node, std::size_t first, const Constraints& child) {
  // Stays 0 by 0 when there is no child from `first` on.
  Size content;
  for (std::size_t i = first; i < node.children.size(); ++i) {
    const Size s = measure_child(tree, node, i, child);
    content.width = nan_max(content.width, s.width);
    content.height += s.height;
  }
  return content;
}

// The window size is set before the measure so that the element can use it while measuring.
void take_viewport(const WidgetTree& tree, Element& element, const Constraints& c) {
  element.set_viewport_size(tree.layout_state().viewport_size.width, tree.layout_state().viewport_size.height);
  element.measure(c);
}

}  // namespace

// The children are laid out against the window and their extent goes to the element through
// set_content_size. The returned size is zero, so the parent reserves no room.
Size measure_portal(WidgetTree& tree, Node& node, const Constraints& c) {
  Element& own = *node.element;
  take_viewport(tree, own, c);
  const Size view = tree.layout_state().viewport_size;
  // A requested width caps the children, but the width they are told is available stays that of
  // the window.
  const float max_w = request_of(own, c).width.value_or(view.width);
  const Size content = stack_from(tree, node, 0, {view.width, view.height, 0, max_w, 0, view.height});
  own.set_content_size(content.width, content.height);
  if (tree.layout_state().log_enabled) log(tree, "Portal: children=" + log_size(content) + ", takes zero space");
  return {};
}

Size measure_floating_window(WidgetTree& tree, Node& node, const Constraints& c) {
  Element& own = *node.element;
  take_viewport(tree, own, c);
  const SizeRequest request = request_of(own, c);
  const float width = request.width.value_or(tree.layout_state().viewport_size.width);
  const float avail_h = request.height.value_or(tree.layout_state().viewport_size.height);
  // Without a requested height the children hear the window's height as available but have no
  // upper limit: in a window 600 high, available is 600 and the maximum is INF. A request of 200
  // sets both to 200.
  const float max_h = request.height.value_or(INF);
  const Size content = stack_from(tree, node, 0, {width, avail_h, 0, width, 0, max_h});
  own.set_content_size(content.width, content.height);
  // The window places itself from its content; the position pass reads the new point.
  node.layout_hint = own.layout_hint();
  if (tree.layout_state().log_enabled) log(tree, "FloatingWindow: children=" + log_size(content) + ", takes zero space");
  return {};
}

// Needs at least one child, which WidgetTree::measure ensures by sending only nodes with children
// here. Child 0 is the target and gives the tooltip its size; the others are the popup content and
// take no space.
Size measure_tooltip(WidgetTree& tree, Node& node, const Constraints& c) {
  Element& own = *node.element;
  const Size target = measure_child(tree, node, 0, c);
  // The frame makes no final measure for this kind, so the element gets its size here.
  own.measure(tight(target));
  // place_tooltip tests the same two conditions before it uses the content's cached sizes, so the
  // two must change together.
  if (own.max_visible_children() > 1 && node.children.size() > 1) {
    const SizeRequest request = request_of(own, c);
    // The fallback is the window's width up to 400: a window 1000 wide gives 400, one 320 wide
    // gives 320.
    const float width = request.width.value_or(nan_min(tree.layout_state().viewport_size.width, 400.0f));
    const float height = request.height.value_or(nan_min(tree.layout_state().viewport_size.height, 300.0f));
    const Size content = stack_from(tree, node, 1, {width, height, 0, width, 0, height});
    own.set_content_size(content.width, content.height);
  }
  if (tree.layout_state().log_enabled) log(tree, "Tooltip: target=" + log_size(target));
  return target;
}

}  // namespace qelt2::widget::tree::layout::measure
