#pragma once

#include <cmath>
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

// The columns of `columns` (at least one) that fit `width` with gaps of `gap`, none narrower than
// `least_width`; always at least one.
inline std::uint64_t fitting_columns(std::uint64_t columns, float least_width, float width, float gap) {
  columns = columns > 0 ? columns : 1;
  if (!(least_width > 0) || !std::isfinite(width)) return columns;
  const float fit = (width + gap) / (least_width + gap);
  if (!(fit >= 2)) return 1;
  return fit < static_cast<float>(columns) ? static_cast<std::uint64_t>(fit) : columns;
}

// Implemented by the toolkit's grid element and reached through Element::as_any_mut: the
// measure pass clears the record, the position pass hands a fresh one.
class GridLayoutTarget {
 public:
  virtual ~GridLayoutTarget() = default;
  virtual void set_grid_layout(std::optional<GridLayout> layout) = 0;
  // Fewer columns where they would be narrower than this; 0 keeps the hint's count.
  virtual float least_column_width() const { return 0; }
};

}  // namespace qelt2::widget::tree::layout
