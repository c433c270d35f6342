#pragma once

// The width of every column: user overrides first, then style widths, then fixed widths, and
// the flexible columns share what is left by weight; each within its bounds.

#include <optional>
#include <span>
#include <vector>

#include "qelt2/widgets/table/table_model.h"
#include "qelt2/zss/computed_style.h"

namespace qelt2::widgets::table {

// Per-column style lengths, one entry per column at most; a missing entry counts as unset.
struct ColumnStyleWidths {
  std::vector<std::optional<zss::StyleSize>> width;
  std::vector<std::optional<zss::StyleSize>> min_width;
  std::vector<std::optional<zss::StyleSize>> max_width;
};

struct TableBounds {
  float cell_min_width = 50;
  float cell_max_width = std::numeric_limits<float>::infinity();
};

// `overrides` is padded with empty entries up to the column count, never shortened.
std::vector<float> compute_column_widths(std::span<const TableColumn> columns,
                                         std::vector<std::optional<float>>& overrides, const ColumnStyleWidths& style,
                                         TableBounds bounds, float available);

// The bounds of a dragged column: the table-wide ones narrowed by the column's own; when the
// lower exceeds the upper, the upper.
struct WidthRange {
  float lo = 0;
  float hi = 0;
};
WidthRange resize_range(const TableColumn& column, TableBounds bounds);

}  // namespace qelt2::widgets::table
