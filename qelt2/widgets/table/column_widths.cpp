/*
 * Computes column widths in two passes. The first adds up the pixels claimed by overrides, style
 * widths and fixed columns, and the weights of the flexible ones; the second gives each column its
 * base width and clamps it. Both passes must choose the source of a width in the same order, or
 * the remainder would not match the columns that share it.
 */
#include "qelt2/widgets/table/column_widths.h"

#include <cmath>

namespace qelt2::widgets::table {
namespace {

using Lengths = std::vector<std::optional<zss::StyleSize>>;

// Pixels as written; a percentage of the table width, 0 when that is unbounded.
std::optional<float> style_pixels(const Lengths& lengths, std::size_t i, float available) {
  if (i >= lengths.size() || !lengths[i]) return std::nullopt;
  const zss::StyleSize& size = *lengths[i];
  if (size.unit == zss::LengthUnit::Px) return size.value;
  return std::isfinite(available) ? size.value * available / 100.0f : 0.0f;
}

// Raised to the minimum; a NaN width takes the minimum.
float at_least(float width, float min) { return std::isnan(width) || width < min ? min : width; }

}  // namespace

std::vector<float> compute_column_widths(std::span<const TableColumn> columns,
                                         std::vector<std::optional<float>>& overrides, const ColumnStyleWidths& style,
                                         TableBounds bounds, float available) {
  // Padding makes overrides[i] valid for each column in both loops.
  if (overrides.size() < columns.size()) overrides.resize(columns.size());
  float fixed = 0;
  float flex_total = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (overrides[i]) {
      fixed += *overrides[i];
    } else if (const auto styled = style_pixels(style.width, i, available)) {
      fixed += *styled;
    } else if (columns[i].flex) {
      flex_total += columns[i].width;
    } else {
      fixed += columns[i].width;
    }
  }
  // fmax gives 0 when the claims exceed the table, and also when a NaN width has made the sum NaN.
  const float remaining = std::fmax(available - fixed, 0.0f);

  std::vector<float> widths;
  widths.reserve(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const TableColumn& column = columns[i];
    float base = 0;
    if (overrides[i]) {
      base = *overrides[i];
    } else if (const auto styled = style_pixels(style.width, i, available)) {
      base = *styled;
    } else if (column.flex) {
      // With 450 px left, weights 2 and 1 get 300 and 150. A zero total would divide by zero, so
      // the column then takes the whole remainder.
      base = at_least(flex_total > 0 ? column.width * remaining / flex_total : remaining, column.min_width);
    } else {
      base = at_least(column.width, column.min_width);
    }
    // A style minimum replaces the table-wide one, while the column's own can only raise the
    // result.
    float lo = std::fmax(style_pixels(style.min_width, i, available).value_or(bounds.cell_min_width), column.min_width);
    const float hi = std::fmin(style_pixels(style.max_width, i, available).value_or(bounds.cell_max_width),
                               column.max_width);
    // Lowering lo lets the maximum win when the bounds cross.
    if (lo > hi) lo = hi;
    widths.push_back(std::fmin(hi, std::fmax(lo, base)));
  }
  return widths;
}

WidthRange resize_range(const TableColumn& column, TableBounds bounds) {
  // fmax and fmin skip a NaN operand, so a NaN column bound has no effect.
  WidthRange range{std::fmax(bounds.cell_min_width, column.min_width),
                   std::fmin(bounds.cell_max_width, column.max_width)};
  if (range.lo > range.hi) range.lo = range.hi;
  return range;
}

}  // namespace qelt2::widgets::table
