// Where things are: the columns, the body, the rows and the scrollbar, shared by painting and
// input so that what is drawn is what is hit.

#include <cmath>

#include "qelt2/core/saturating.h"
#include "qelt2/widgets/table/table_view.h"

namespace qelt2::widgets::table {
namespace {

constexpr float kUnmeasuredColumnWidth = 100;
constexpr float kEdgeGrab = 4;

}  // namespace

float TableViewElement::body_height() const { return bounds().height - header_height_; }

// An index past the end of widths_ gets the fallback, so columns can be placed while widths_ is
// empty or short.
float TableViewElement::column_width(std::size_t i) const {
  return i < widths_.size() ? widths_[i] : kUnmeasuredColumnWidth;
}

float TableViewElement::column_left(std::size_t i) const {
  float x = bounds().x;
  for (std::size_t j = 0; j < i; ++j) x += column_width(j);
  return x;
}

// Columns are half-open, so a shared edge belongs to the column on its right: with 120 px columns,
// x 120 is column 1. Space right of the last column gives no value.
std::optional<std::size_t> TableViewElement::column_at(float px) const {
  float left = bounds().x;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const float right = left + column_width(i);
    if (px >= left && px < right) return i;
    left = right;
  }
  return std::nullopt;
}

std::vector<Rect> TableViewElement::header_cells() const {
  std::vector<Rect> cells;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    cells.push_back({column_left(i), bounds().y, column_width(i), header_height_});
  }
  return cells;
}

Rect TableViewElement::body_rect() const {
  const Rect b = bounds();
  return {b.x, b.y + header_height_, b.width, body_height()};
}

// Returns the column left of the edge. Testing i + 1 < size leaves out the last edge and also
// copes with zero columns, where size - 1 would wrap.
std::optional<std::size_t> TableViewElement::resize_edge_at(float px) const {
  float edge = bounds().x;
  for (std::size_t i = 0; i + 1 < columns_.size(); ++i) {
    edge += column_width(i);
    if (columns_[i].resizable && std::fabs(px - edge) <= kEdgeGrab) return i;
  }
  return std::nullopt;
}

// Cell widgets can make rows differ in height, so in cell mode a known content height beats count
// times row height.
float TableViewElement::content_height() const {
  if (cell_mode_ && content_height_ > 0) return content_height_;
  return static_cast<float>(row_count()) * row_height_;
}

scroll::BarFrame TableViewElement::bar_frame() const {
  return scroll::track_bar(body_rect(), content_height(), scroll_);
}

ColumnAlign TableViewElement::align_of(std::size_t column) const {
  if (column < style_aligns_.size() && style_aligns_[column]) return *style_aligns_[column];
  return column < columns_.size() ? columns_[column].align : ColumnAlign::Left;
}

// With visible_.from above 0, entry 0 of layout_rows_ is not a data row: for from = 5, entry 1 is
// row 5 and entry 2 is row 6. Entries that would reach visible_.to or the row count are turned
// down too.
std::optional<RowBand> TableViewElement::band(std::size_t i) const {
  const std::size_t first = visible_.from > 0 ? 1 : 0;
  if (i < first || i >= layout_rows_.size()) return std::nullopt;
  const std::uint64_t row = visible_.from + (i - first);
  if (row >= row_count() || row >= visible_.to) return std::nullopt;
  return RowBand{row, layout_rows_[i].y, layout_rows_[i].height};
}

std::optional<std::uint64_t> TableViewElement::row_at(float py) const {
  const Rect b = bounds();
  const float body_top = b.y + header_height_;
  if (py < body_top || py > b.y + b.height) return std::nullopt;
  // A position in the unscrolled content: 100 px below the body's top at scroll 40 gives 140,
  // which is row 3 at 40 px a row.
  const float c = py - body_top + scroll_;
  const std::uint64_t n = row_count();
  if (cell_mode_ && !layout_rows_.empty()) {
    for (std::size_t i = 0; i < layout_rows_.size(); ++i) {
      const auto b = band(i);
      if (b && c >= b->top - body_top && c < b->top - body_top + b->height) return b->row;
    }
    return std::nullopt;
  }
  // Without laid-out rows, cell mode falls back on the average row height.
  const float pitch = cell_mode_ && content_height_ > 0 && n > 0 ? content_height_ / static_cast<float>(n)
                                                                   : row_height_;
  if (pitch <= 0) return std::nullopt;
  const auto row = saturating_cast<std::uint64_t>(std::floor(c / pitch));
  // The sign is tested on c because row is unsigned and cannot show a position above the first
  // row.
  return c >= 0 && row < n ? std::optional(row) : std::nullopt;
}

}  // namespace qelt2::widgets::table
