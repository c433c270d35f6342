/*
 * Sizes wrapping lines of children and areas divided between two children. Flex measures its
 * children at their natural size first, breaks those sizes into lines and derives its own size
 * from the lines. Split works the other way round: it fixes its own size and hands each of the two
 * children an exact share.
 */
#include <cmath>
#include <vector>

#include "qelt2/core/saturating.h"
#include "qelt2/widget/tree/layout/flex_lines.h"
#include "qelt2/widget/tree/layout/measure/helpers.h"
#include "qelt2/widget/tree/layout/measure/kinds.h"

namespace qelt2::widget::tree::layout::measure {
namespace {

constexpr float UNBOUNDED_LINE = 800;

// The width lines break at. Under an unbounded maximum a minimum above the usual 800 makes the
// flex that wide, so the lines break there too, as the position pass will break them.
float line_limit(const Constraints& c) {
  if (std::isfinite(c.max_width)) return c.max_width;
  return std::isfinite(c.min_width) ? nan_max(UNBOUNDED_LINE, c.min_width) : UNBOUNDED_LINE;
}

}  // namespace

Size measure_flex(WidgetTree& tree, Node& node, const Constraints& c, const hint::Flex& h) {
  const float limit = line_limit(c);
  std::vector<Size> items;
  items.reserve(node.children.size());
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    // The limit is passed as available width alone; the maximum is infinite, so a child may come
    // out wider than a line.
    items.push_back(measure_child(tree, node, i, {limit, c.available_height, 0, INF, 0, INF}));
  }
  const std::vector<FlexLine> lines = break_flex_lines(items, limit, flex_gap(h.col_gap));
  float height = 0;
  float widest = 0;
  for (const FlexLine& line : lines) {
    height += line.height;
    widest = nan_max(widest, line.width);
  }
  // Gaps lie between lines: three lines of 20 with a gap of 5 give 60 + 10 = 70. The check for no
  // lines keeps the unsigned size() - 1 from wrapping.
  if (!lines.empty()) height += static_cast<float>(lines.size() - 1) * flex_gap(h.row_gap);
  // A bounded flex takes the full width even when its lines are shorter; an unbounded one is as
  // wide as its widest line, up to the limit.
  const Size content{std::isfinite(c.max_width) ? c.max_width : nan_min(limit, widest), height};
  if (tree.layout_state().log_enabled) {
    log(tree, "Flex: " + std::to_string(node.children.size()) + " children, " + std::to_string(lines.size()) +
                  " lines, size=" + log_size(content));
  }
  return clamp_to_constraints(content, c);
}

Size measure_split(WidgetTree& tree, Node& node, const Constraints& c, const hint::Split& h) {
  node.element->measure(c);
  // An infinite length cannot be divided by a ratio, so an unbounded axis gets a fixed length.
  const float w = std::isfinite(c.max_width) ? c.max_width : 400.0f;
  const float hh = std::isfinite(c.max_height) ? c.max_height : 300.0f;
  // With fewer than two children none is measured, and children after the second are left out.
  if (node.children.size() >= 2) {
    const float space = nan_max(0.0f, (h.horizontal ? w : hh) - h.divider);
    // A width of 410 with a divider of 10 and a ratio of 0.25 gives 100 and 300. The second share
    // is the remainder, so both add up to the space.
    const float first = h.ratio * space;
    if (h.horizontal) {
      measure_child(tree, node, 0, tight({first, hh}));
      measure_child(tree, node, 1, tight({space - first, hh}));
    } else {
      measure_child(tree, node, 0, tight({w, first}));
      measure_child(tree, node, 1, tight({w, space - first}));
    }
  }
  return {w, hh};
}

}  // namespace qelt2::widget::tree::layout::measure
