/*
 * Places grid children in columns of equal width, either row by row or, for masonry, stacked
 * separately in each column. place_grid works out the column count and width, and the chosen
 * helper positions the children while recording tops relative to the grid's origin. That record is
 * handed to the element at the end if it implements GridLayoutTarget.
 */
#include <algorithm>
#include <vector>

#include "qelt2/core/saturating.h"
#include "qelt2/widget/tree/layout/grid_layout.h"
#include "qelt2/widget/tree/layout/position/kinds.h"

namespace qelt2::widget::tree::layout::position {
namespace {

void place_masonry(WidgetTree& tree, const Node& node, const Frame& f, GridLayout& grid, float step) {
  // Child k goes to column k % columns, so with two children in four columns only two entries are
  // ever indexed.
  const std::size_t used_columns = std::min<std::size_t>(grid.columns, node.children.size());
  std::vector<float> heights(used_columns, 0.0f);
  grid.column_items.assign(used_columns, {});
  for (std::size_t k = 0; k < node.children.size(); ++k) {
    // Columns are filled in turn, not by which one is shortest, so a child's column depends on its
    // index alone.
    const std::size_t c = k % grid.columns;
    const float top = heights[c];
    const Child child = child_at(tree, node, k);
    const float ch = child.size.height;
    place_child(tree, child, f.x + static_cast<float>(c) * step, f.y + top);
    grid.column_items[c].push_back({k, top, top + ch});
    heights[c] = top + ch + grid.row_gap;
  }
}

void place_rows(WidgetTree& tree, const Node& node, const Frame& f, GridLayout& grid, float step) {
  const std::size_t n = node.children.size();
  const std::size_t cols = grid.columns;
  float top = 0;
  // Needs at least one column to advance. The step is cut to the children left, so `first` ends
  // exactly on n: five children in two columns start rows at 0, 2 and 4.
  for (std::size_t first = 0; first < n; first += std::min(cols, n - first)) {
    const std::size_t end = first + std::min(cols, n - first);
    float row_height = 0;
    for (std::size_t k = first; k < end; ++k) {
      const Child child = child_at(tree, node, k);
      row_height = nan_max(row_height, child.size.height);
      place_child(tree, child, f.x + static_cast<float>(k - first) * step, f.y + top);
    }
    grid.row_tops.push_back(top);
    top += row_height + grid.row_gap;
  }
  // One extra top closes the last row, its gap included: rows 10 and 20 high with a gap of 5
  // record 0, 15 and 40.
  grid.row_tops.push_back(top);
}

}  // namespace

void place_grid(WidgetTree& tree, Node& node, const Frame& f, const hint::Grid& h) {
  // Null when the element does not take grid geometry; the least column width is then 0 and the
  // record is dropped.
  auto* target = dynamic_cast<GridLayoutTarget*>(node.element->as_any_mut());
  GridLayout grid;
  grid.columns = fitting_columns(h.columns, target ? target->least_column_width() : 0, f.width, h.col_gap);
  grid.col_gap = h.col_gap;
  grid.row_gap = h.row_gap;
  grid.masonry = h.masonry;
  const auto cols = static_cast<float>(grid.columns);
  // Never negative, however wide the gaps.
  grid.column_width = grid.columns >= 2 ? nan_max(0.0f, (f.width - (cols - 1) * h.col_gap) / cols) : f.width;
  // The distance between column starts: a width of 320 with three columns and gaps of 10 gives
  // columns of 100 and a step of 110.
  const float step = grid.column_width + h.col_gap;
  if (h.masonry) {
    place_masonry(tree, node, f, grid, step);
  } else {
    place_rows(tree, node, f, grid, step);
  }
  if (target) target->set_grid_layout(std::move(grid));
}

}  // namespace qelt2::widget::tree::layout::position
