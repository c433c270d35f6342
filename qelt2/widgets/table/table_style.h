#pragma once

// The table's look: sizes and colours from the widget's options, overridden by its own style
// properties, and the colours painting derives from the common style fields.

#include <array>
#include <cstddef>
#include <limits>
#include <optional>

#include "qelt2/core/color.h"
#include "qelt2/widgets/part_style.h"
#include "qelt2/widgets/table/column_widths.h"
#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/style_fields.h"

namespace qelt2::widgets::table {

// What a table value may set; an absent entry leaves the element's value as it is.
struct TableLookOptions {
  std::optional<float> header_font_size;
  std::optional<float> cell_font_size;
  std::optional<float> cell_padding;
  std::optional<float> cell_min_width;
  std::optional<float> cell_max_width;
  std::optional<Color> header_bg;
  std::optional<Color> header_color;
  std::optional<Color> row_hover_bg;
  std::optional<Color> row_selected_bg;
  // Left, top, right, bottom.
  std::optional<std::array<float, 4>> row_padding;
};

// The values in force; a style value stays until a later style replaces it.
struct TableLook {
  float header_font_size = 12;
  float header_padding = 12;
  float cell_font_size = 13;
  float cell_padding = 12;
  float cell_min_width = 50;
  float cell_max_width = std::numeric_limits<float>::infinity();
  float grid_alpha = 0.4f;
  // Left, top, right, bottom.
  std::array<float, 4> row_padding{};
  std::optional<Color> header_bg;
  std::optional<Color> header_color;
  std::optional<Color> row_hover_bg;
  std::optional<Color> row_selected_bg;
  std::optional<Color> row_striped_bg;
  PartStyle edit_cell;
  PartStyle focus_cell;

  void take(const TableLookOptions& options);
  // The table's own properties, in their order of reading.
  void read(const zss::ComputedStyle& style);
  TableBounds bounds() const { return {cell_min_width, cell_max_width}; }
};

// The per-column properties ("col-0-width" …) for `columns` columns.
struct ColumnStyles {
  ColumnStyleWidths widths;
  std::vector<std::optional<ColumnAlign>> aligns;
};
ColumnStyles read_column_styles(const zss::ComputedStyle& style, std::size_t columns);

struct TableColors {
  Color background;
  Color text;
  Color border;
  Color accent;
  Color header_fill;
  Color header_text;
  Color hover_fill;
  Color selected_fill;
  Color striped_fill;
};
TableColors table_colors(const TableLook& look, const zss::StyleFields& fields);

// The colour with its alpha replaced.
constexpr Color with_alpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

}  // namespace qelt2::widgets::table
