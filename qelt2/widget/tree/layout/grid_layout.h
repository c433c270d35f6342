#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace qelt2::widget::tree::layout {

// A masonry cell: the child's index and its top and bottom relative to the grid's top.
struct MasonryItem {
  std::uint64_t index = 0;
  float top = 0;
  float bottom = 0;
  bool operator==(const MasonryItem&) const = default;
};

// Where the position pass put a grid's rows or cells, for painting and hit testing in view.
struct GridLayout {
  // Standard grid: each row's top, then the total; empty for masonry.
  std::vector<float> row_tops;
  // Masonry: the cells of each column in order; empty for a standard grid.
  std::vector<std::vector<MasonryItem>> column_items;
  std::uint64_t columns = 1;
  float column_width = 0;
  float col_gap = 0;
  float row_gap = 0;
  bool masonry = false;
  bool operator==(const GridLayout&) const = default;
};

// Implemented by the toolkit's grid element and reached through Element::as_any_mut: the
// measure pass clears the record, the position pass hands a fresh one.
class GridLayoutTarget {
 public:
  virtual ~GridLayoutTarget() = default;
  virtual void set_grid_layout(std::optional<GridLayout> layout) = 0;
};

}  // namespace qelt2::widget::tree::layout
