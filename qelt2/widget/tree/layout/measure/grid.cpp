/*
 * Measures a grid in three steps: the number of columns, one width shared by the columns, and then
 * the height of the content, by columns for masonry or by rows otherwise. Children are measured at
 * exactly the column width with unbounded height. Inside a scroll view, the row variant can take
 * cached sizes for children far from the visible part. The finished size is passed to the element
 * at the end.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "qelt2/core/saturating.h"
#include "qelt2/perf/counters.h"
#include "qelt2/widget/tree/layout/children.h"
#include "qelt2/widget/tree/layout/grid_layout.h"
#include "qelt2/widget/tree/layout/measure/helpers.h"
#include "qelt2/widget/tree/layout/measure/kinds.h"

namespace qelt2::widget::tree::layout::measure {
namespace {

void count(perf::Counter counter) {
  if (perf::enabled()) perf::incr(counter);
}

float probe_column_width(WidgetTree& tree, const Node& node, const Constraints& c, std::size_t cols) {
  float widest = 0;
  // The probe covers at most one child per column, so a wider child in a later row does not widen
  // the columns.
  const std::size_t probed = std::min(node.children.size(), cols);
  for (std::size_t i = 0; i < probed; ++i) {
    count(perf::Counter::grid_probe);
    widest = nan_max(widest, measure_child(tree, node, i, {c.available_width, c.available_height, 0, INF, 0, INF}).width);
  }
  // Keeps the column at least 1 wide when the probed children have no width.
  return widest > 1 ? widest : 1.0f;
}

float masonry_height(WidgetTree& tree, const Node& node, const Constraints& cell, std::size_t cols, float row_gap) {
  // Columns beyond the child count stay empty; sizing by the count keeps a huge column count cheap.
  std::vector<float> heights(std::min(cols, node.children.size()), 0.0f);
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    // Children go to the columns in turn and not to the shortest one: with three columns, child 4
    // goes to column 1.
    float& column = heights[i % cols];
    const float h = measure_child(tree, node, i, cell).height;
    // The gap is added once the column has some height: 30, then 20 with a gap of 4, gives 54. A
    // first child of height 0 brings no gap.
    column = column + (column > 0 ? row_gap : 0.0f) + h;
  }
  float tallest = 0;
  for (const float h : heights) tallest = nan_max(tallest, h);
  return tallest;
}

float rows_height(WidgetTree& tree, const Node& node, const Constraints& cell, std::size_t cols, float row_gap) {
  const std::size_t n = node.children.size();
  float row_top = 0;
  float row_height = 0;
  float sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // The first child of a new row closes the row before it. The sum takes heights alone, while
    // row_top includes the gaps because it is the position tested against the viewport.
    if (i > 0 && i % cols == 0) {
      sum += row_height;
      row_top += row_height + row_gap;
      row_height = 0;
    }
    count(perf::Counter::grid_children);
    float h;
    const auto slot = child_slot(tree, node, i);
    // A child far outside the viewport is not measured; its cached height stands in, so the row
    // keeps a plausible height. A child without a slot goes on to measure_child, which gives 0 by
    // 0.
    if (const auto skipped = slot ? skip_offscreen_child(tree, *slot, row_top) : std::nullopt) {
      count(perf::Counter::grid_estimated);
      h = skipped->height;
    } else {
      h = measure_child(tree, node, i, cell).height;
    }
    row_height = nan_max(row_height, h);
  }
  sum += row_height;
  const std::size_t rows = (n - 1) / cols + 1;
  return static_cast<float>(rows - 1) * row_gap + sum;
}

}  // namespace

Size measure_grid(WidgetTree& tree, Node& node, const Constraints& c, const hint::Grid& h) {
  count(perf::Counter::grid_calls);
  // The cast gives null for an element that is no grid target; the least column width then counts
  // as 0.
  auto* target = dynamic_cast<GridLayoutTarget*>(node.element->as_any_mut());
  // Clears the layout held by the target before the columns are worked out anew.
  if (target) target->set_grid_layout(std::nullopt);
  const std::size_t cols = fitting_columns(h.columns, target ? target->least_column_width() : 0, c.max_width, h.col_gap);
  // Three columns with a gap of 10 in a width of 320 have 20 of gaps, which leaves (320 - 20) / 3
  // = 100 for each.
  const float gaps = cols > 1 ? h.col_gap * static_cast<float>(cols - 1) : 0.0f;
  // A gap wider than the grid must not give negative columns.
  const float column_w = std::isfinite(c.max_width)
                             ? nan_max(0.0f, (c.max_width - gaps) / static_cast<float>(cols))
                             : probe_column_width(tree, node, c, cols);
  const Constraints cell{column_w, c.available_height, column_w, column_w, 0, INF};
  const float content_h =
      h.masonry ? masonry_height(tree, node, cell, cols, h.row_gap) : rows_height(tree, node, cell, cols, h.row_gap);

  // A bounded grid takes the full width; an unbounded one adds up its columns and gaps.
  const Size size{std::isfinite(c.max_width) ? c.max_width : gaps + column_w * static_cast<float>(cols),
                  nan_min(c.max_height, content_h)};
  // Comes last because the element gets the final size as exact constraints; what it returns is
  // not used.
  node.element->measure(tight(size));
  if (tree.layout_state().log_enabled) {
    log(tree, "Grid: " + std::to_string(cols) + "cols, " + (h.masonry ? "masonry" : "standard") +
                  "masonry, size=" + log_size(size));
  }
  return size;
}

}  // namespace qelt2::widget::tree::layout::measure
