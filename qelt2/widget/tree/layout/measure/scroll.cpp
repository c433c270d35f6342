/*
 * Measures a scroll view by giving its children endless room on each unbounded axis and the padded
 * maximum on the other. The view itself fills each finite maximum, whatever its content, and the
 * largest child extent goes to the element as content size. While the children are measured, the
 * view's height and scroll offset sit on the shared viewport_stack.
 */
#include <cmath>

#include "qelt2/core/saturating.h"
#include "qelt2/widget/tree/layout/measure/helpers.h"
#include "qelt2/widget/tree/layout/measure/kinds.h"

namespace qelt2::widget::tree::layout::measure {

Size measure_scroll(WidgetTree& tree, Node& node, const Constraints& c, const hint::Scroll& h) {
  Element& own = *node.element;
  own.set_viewport_size(tree.layout_state().viewport_size.width, tree.layout_state().viewport_size.height);
  Constraints child{};
  if (h.unbounded_width) {
    child.available_width = c.available_width;
    child.max_width = INF;
  } else {
    // A maximum of 300 with 10 on each side leaves 280; padding wider than the maximum leaves 0.
    child.available_width = child.max_width = nan_max(0.0f, c.max_width - h.left - h.right);
  }
  bool pushed = false;
  if (h.unbounded_height) {
    child.available_height = c.available_height;
    child.max_height = INF;
    // Only a positive, finite height is pushed, and the flag makes sure the pop below happens
    // exactly when a push did.
    if (c.max_height > 0 && std::isfinite(c.max_height)) {
      tree.layout_state().viewport_stack.push_back({c.max_height, own.scroll_offset().y});
      pushed = true;
    }
  } else {
    child.available_height = child.max_height = nan_max(0.0f, c.max_height - h.top - h.bottom);
  }

  Size content;
  for (std::size_t i = 0; i < node.children.size(); ++i) content = largest(content, measure_child(tree, node, i, child));
  if (pushed) tree.layout_state().viewport_stack.pop_back();

  own.measure(c);
  // Content counts only where the maximum is infinite: 100 wide with 10 on each side and a minimum
  // of 50 gives 120.
  const Size size{std::isfinite(c.max_width) ? c.max_width : nan_max(c.min_width, h.left + content.width + h.right),
                  std::isfinite(c.max_height) ? c.max_height
                                              : nan_max(c.min_height, h.top + content.height + h.bottom)};
  own.measure(tight(size));
  own.set_content_size(content.width, content.height);
  if (tree.layout_state().log_enabled) log(tree, "Scroll: viewport=" + log_size(size) + " content=" + log_size(content));
  return size;
}

}  // namespace qelt2::widget::tree::layout::measure
