/*
 * Measures a box that stacks its children vertically inside its padding. On an axis without a
 * requested size the box shrinks to its content; on the other it takes the element's own measure.
 * The element's limits are applied next and the parent's constraints last, and the element is then
 * told the size of its content.
 */
#include <cmath>

#include "qelt2/core/saturating.h"
#include "qelt2/widget/tree/layout/measure/helpers.h"
#include "qelt2/widget/tree/layout/measure/kinds.h"

namespace qelt2::widget::tree::layout::measure {
namespace {

struct Stacked {
  float widest = 0;
  float total_height = 0;
};

// The container's children one below the other under the same constraints.
Stacked stack_children(WidgetTree& tree, const Node& node, const Constraints& child) {
  Stacked out;
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    const Size s = measure_child(tree, node, i, child);
    out.widest = nan_max(out.widest, s.width);
    out.total_height += s.height;
  }
  return out;
}

}  // namespace

Size measure_container(WidgetTree& tree, Node& node, const Constraints& c, const hint::Container& h) {
  Element& own_element = *node.element;
  const float ph = h.left + h.right;
  const float pv = h.top + h.bottom;
  const SizeRequest request = request_of(own_element, c);
  const SizeLimits limits = limits_of(own_element, c);
  const Size own = own_measure(own_element, c);
  const bool shrink_w = !request.width;
  const bool shrink_h = !request.height;

  // The content keeps within the box's own largest height as within its parent's.
  const float box_max_h = apply_limits(c.max_height, std::nullopt, limits.max_height);
  float child_min_h = 0;
  // An unbounded height stays unbounded here, so the children can take their natural height.
  float child_max_h = std::isfinite(box_max_h) ? nan_max(0.0f, box_max_h - pv) : INF;
  // A requested height is passed on as both minimum and maximum: an own height of 100 with 20 of
  // padding makes each child 80 high.
  if (request.height) child_min_h = child_max_h = nan_max(0.0f, nan_min(own.height, box_max_h) - pv);

  // The element's maximum width goes before its requested width, and that before the parent's
  // available width.
  const float base_w =
      nan_max(limits.max_width.value_or(request.width.value_or(c.available_width)) - ph, 0.0f);
  const float base_h =
      nan_max(limits.max_height.value_or(request.height.value_or(c.available_height)) - pv, 0.0f);

  Stacked content;
  float width;
  // A shrinking box with width limits needs two passes. The first lets the children be as wide as
  // they like. If the widest is 500, the padding 20 and the maximum 300, the box becomes 300 wide,
  // and the second pass measures the children within 280, so that their heights belong to the
  // final width.
  if (shrink_w && (limits.min_width || limits.max_width)) {
    const Stacked probe = stack_children(tree, node, {base_w, base_h, 0, INF, child_min_h, child_max_h});
    width = clamp_to(apply_limits(probe.widest + ph, limits.min_width, limits.max_width), c.min_width, c.max_width);
    const float inner = nan_max(0.0f, width - ph);
    content = stack_children(tree, node, {inner, base_h, 0, inner, child_min_h, child_max_h});
  } else {
    // A shrinking box lets children range from 0 to the parent's maximum less padding; a box with
    // a requested width gives them exactly its inner width.
    const float child_max_w = shrink_w ? nan_max(0.0f, c.max_width - ph) : nan_max(0.0f, own.width - ph);
    const float child_min_w = shrink_w ? 0.0f : child_max_w;
    const Constraints child{std::isfinite(child_max_w) ? child_max_w : base_w,
                            std::isfinite(child_max_h) ? child_max_h : base_h,
                            child_min_w,
                            child_max_w,
                            child_min_h,
                            child_max_h};
    content = stack_children(tree, node, child);
    width = shrink_w ? content.widest + ph : own.width;
  }
  float height = shrink_h ? content.total_height + pv : own.height;
  // The limits may change a height that was just summed from the content, so they come after the
  // sum and before the parent's clamp.
  height = apply_limits(height, limits.min_height, limits.max_height);
  width = apply_limits(width, limits.min_width, limits.max_width);
  const Size size = clamp_to_constraints({width, height}, c);

  // The element last measured itself under the parent's constraints; when the final size differs,
  // it is measured again with that size as minimum and maximum.
  if (!(size == own)) {
    own_element.measure({c.available_width, c.available_height, size.width, size.width, size.height, size.height});
  }
  // This is the content without padding, which may be larger than the box.
  own_element.set_content_size(content.widest, content.total_height);
  if (tree.layout_state().log_enabled) {
    log(tree, "Container: " + log_size(size) + " children=" + log_size({content.widest, content.total_height}) +
                  " shrink=(" + (shrink_w ? "true" : "false") + "," + (shrink_h ? "true" : "false") + ")");
  }
  return size;
}

}  // namespace qelt2::widget::tree::layout::measure
