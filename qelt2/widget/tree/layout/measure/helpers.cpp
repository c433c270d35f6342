/*
 * Filters the numbers that come from elements and node styles before the measure rules compute
 * with them, and gives those rules common ways to clamp sizes, measure children and write log
 * lines. It also decides when a child in a scroll view can be represented by its cached size,
 * using the measure cache and the viewport stack in the tree's layout state.
 */
#include "qelt2/widget/tree/layout/measure/helpers.h"

#include <cmath>

#include "qelt2/core/saturating.h"
#include "qelt2/widget/tree/layout/children.h"
#include "qelt2/widget/tree/layout/layout_log.h"

namespace qelt2::widget::tree::layout::measure {
namespace {

std::optional<float> finite_or_none(std::optional<float> value) {
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

float finite_or_zero(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

Size limit_to_max(Size size, const Constraints& c) {
  // The minimum is not applied here; a rule that needs it uses clamp_to_constraints.
  return {nan_min(size.width, c.max_width), nan_min(size.height, c.max_height)};
}

// The maximum comes second and wins a conflict: 50 with a minimum of 80 and a maximum of 60 gives
// 60.
float apply_limits(float value, std::optional<float> min, std::optional<float> max) {
  if (min) value = nan_max(value, *min);
  if (max) value = nan_min(value, *max);
  return value;
}

Size clamp_to_constraints(Size size, const Constraints& c) {
  return {clamp_to(size.width, c.min_width, c.max_width), clamp_to(size.height, c.min_height, c.max_height)};
}

SizeRequest request_of(const Element& element, const Constraints& c) {
  const SizeRequest request = element.size_request(c.available_width, c.available_height);
  return {finite_or_none(request.width), finite_or_none(request.height)};
}

SizeLimits limits_of(const Element& element, const Constraints& c) {
  const SizeLimits limits = element.size_limits(c.available_width, c.available_height);
  return {finite_or_none(limits.min_width), finite_or_none(limits.max_width), finite_or_none(limits.min_height),
          finite_or_none(limits.max_height)};
}

Size own_measure(Element& element, const Constraints& c) {
  const Size size = element.measure(c);
  // Only NaN is replaced; an infinite side passes through, so callers still have to bound it.
  return {std::isnan(size.width) ? 0.0f : size.width, std::isnan(size.height) ? 0.0f : size.height};
}

Margins margins_of(const Node& node) {
  // The style margin replaces the element's margin as a whole; sides are not mixed.
  const Margins m = node.has_style_margin ? node.style_margin : node.element->margin();
  return {finite_or_zero(m.left), finite_or_zero(m.top), finite_or_zero(m.right), finite_or_zero(m.bottom)};
}

// An infinite or NaN factor becomes 0, which makes the node an ordinary child instead of an
// expanding one.
float grow_of(const Node& node) { return finite_or_zero(node.flex_grow); }

Size measure_child(WidgetTree& tree, const Node& parent, std::size_t i, const Constraints& c) {
  const auto slot = child_slot(tree, parent, i);
  return slot ? tree.measure(*slot, c) : Size{};
}

Size largest(Size a, Size b) { return {nan_max(a.width, b.width), nan_max(a.height, b.height)}; }

void log(const WidgetTree& tree, const std::string& message) { layout_log(tree.layout_state().log_depth, message); }

std::string log_size(Size size) { return log_length(size.width) + "x" + log_length(size.height); }

std::optional<Size> skip_offscreen_child(const WidgetTree& tree, std::uint32_t slot, float y) {
  // The cache grows on demand, so the slot must be checked against its size before the entry is
  // read. Outside a scroll view with unbounded height the stack is empty and the child is
  // measured.
  if (tree.layout_state().viewport_stack.empty() || slot >= tree.layout_state().measure_cache.size() || !tree.nodes().at_slot(slot)) return std::nullopt;
  const MeasureCacheEntry& entry = tree.layout_state().measure_cache[slot];
  // Without a measured size there is nothing to reuse, and an entry not marked visible is not used
  // either.
  if (entry.key == MeasureCacheEntry::NO_KEY || !entry.visible) return std::nullopt;
  const layout::ScrolledViewport& view = tree.layout_state().viewport_stack.back();
  // Leaves one viewport height of margin on both sides. With an offset of 1000 and a height of
  // 400, a child is skipped when its top is beyond 1800 or its bottom is before 600; at exactly
  // these positions it is measured.
  const bool below = y > view.offset_y + 2 * view.height;
  const bool above = y + entry.size.height < view.offset_y - view.height;
  // The size may be out of date, as it comes from an earlier measure and is not compared with the
  // current constraints.
  if (below || above) return entry.size;
  return std::nullopt;
}

}  // namespace qelt2::widget::tree::layout::measure
