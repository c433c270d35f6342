#include "qelt2/widgets/scroll/grid.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/saturating.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::scroll {
namespace {

namespace layout = widget::tree::layout;
using layout::GridLayout;
using layout::MasonryItem;

constexpr float kUnboundedWidth = 40;

// A column count of 0 counts as one column everywhere.
std::uint64_t at_least_one(std::uint64_t columns) { return std::max<std::uint64_t>(columns, 1); }

float pitch_of(const GridLayout& g) { return g.column_width + g.col_gap; }

// The last index whose value is at or above none of `key`: the last `i` with `values[i] <= key`.
template <class Range, class Key>
std::optional<std::size_t> last_at_or_below(const Range& values, float key, Key key_of) {
  const auto after = std::upper_bound(values.begin(), values.end(), key,
                                      [&](float k, const auto& v) { return k < key_of(v); });
  if (after == values.begin()) return std::nullopt;
  return static_cast<std::size_t>(after - values.begin() - 1);
}

float itself(float v) { return v; }

widget::ChildHit in_masonry_column(const std::vector<MasonryItem>& items, float dy) {
  const auto i = last_at_or_below(items, dy, [](const MasonryItem& m) { return m.top; });
  if (!i || !(dy < items[*i].bottom)) return widget::child_hit::ThisNode{};
  return widget::child_hit::Child{static_cast<std::size_t>(items[*i].index)};
}

void masonry_in_view(const std::vector<MasonryItem>& items, float top, float bottom, std::vector<std::size_t>& out) {
  auto it = std::upper_bound(items.begin(), items.end(), top,
                             [](float k, const MasonryItem& m) { return k < m.bottom; });
  for (; it != items.end(); ++it) {
    out.push_back(static_cast<std::size_t>(it->index));
    if (!(it->top < bottom)) break;  // the first one below the view is kept too
  }
}

}  // namespace

std::unique_ptr<widget::Element> Grid::build() const { return std::make_unique<GridElement>(*this); }

void Grid::mount_children(widget::tree::WidgetTree& tree, qelt2::NodeId id) const {
  widget::mount_widgets(tree, id, children());
}

GridElement::GridElement(const Grid& widget)
    : columns_(at_least_one(widget.columns_)),
      row_gap_(widget.row_gap_),
      col_gap_(widget.col_gap_),
      least_column_width_(widget.least_column_width_),
      clip_(widget.clip_),
      masonry_(widget.masonry_) {}

void GridElement::update_from(const Grid& grid) {
  const auto hint = layout_hint();
  const bool refit = grid.least_column_width_ != least_column_width_;
  columns_ = at_least_one(grid.columns_);
  row_gap_ = grid.row_gap_;
  col_gap_ = grid.col_gap_;
  least_column_width_ = grid.least_column_width_;
  clip_ = grid.clip_;
  masonry_ = grid.masonry_;
  mark_updated(refit || layout_hint() != hint);
}


widget::Element::Size GridElement::measure(const Constraints& c) {
  const float width = std::isfinite(c.max_width) ? c.max_width : std::fmax(c.min_width, kUnboundedWidth);
  const float base = std::isfinite(c.max_height) ? c.max_height : 0.0f;
  return store_size({width, resolve_length(fields().height, base).value_or(c.min_height)});
}

layout::LayoutHint GridElement::layout_hint() const {
  // A styled gap wins over the widget's, on the first build and after every update alike.
  const auto gap = fields().gap;
  return layout::hint::Grid{columns_, gap.value_or(row_gap_), gap.value_or(col_gap_), masonry_};
}

void GridElement::set_grid_layout(std::optional<GridLayout> layout) { layout_ = std::move(layout); }

widget::ChildHit GridElement::child_at(float x, float y) const {
  if (!layout_) return widget::child_hit::None{};
  const Rect b = bounds();
  if (!(x >= b.x && y >= b.y && x < b.x + b.width && y < b.y + b.height)) return widget::child_hit::ThisNode{};
  const GridLayout& g = *layout_;
  const float pitch = pitch_of(g);
  if (!(pitch > 0)) return widget::child_hit::ThisNode{};
  const float dx = x - b.x;
  const std::int32_t column = saturating_cast<std::int32_t>(std::floor(dx / pitch));
  const std::uint64_t columns = at_least_one(g.columns);
  if (column < 0 || static_cast<std::uint64_t>(column) >= columns) return widget::child_hit::ThisNode{};
  if (dx - static_cast<float>(column) * pitch > g.column_width) return widget::child_hit::ThisNode{};
  const float dy = y - b.y;
  if (g.masonry) {
    const auto c = static_cast<std::size_t>(column);
    if (c >= g.column_items.size()) return widget::child_hit::ThisNode{};
    return in_masonry_column(g.column_items[c], dy);
  }
  if (g.row_tops.size() < 2) return widget::child_hit::ThisNode{};
  const auto row = last_at_or_below(g.row_tops, dy, itself);
  if (!row || *row + 1 >= g.row_tops.size() || !(dy <= g.row_tops[*row + 1] - g.row_gap)) {
    return widget::child_hit::ThisNode{};
  }
  return widget::child_hit::Child{static_cast<std::size_t>(column) + *row * static_cast<std::size_t>(columns)};
}

bool GridElement::paint_child_filter(const Rect& cull, std::vector<std::size_t>& painted) const {
  if (!layout_) return false;
  const GridLayout& g = *layout_;
  const Rect b = bounds();
  const float left = cull.x - b.x;
  const float top = cull.y - b.y;
  const float right = left + cull.width;
  const float bottom = top + cull.height;
  if (right <= 0 || bottom <= 0) return true;
  const std::uint64_t columns = at_least_one(g.columns);
  std::uint64_t first_column = 0;
  std::uint64_t end_column = columns;
  if (const float pitch = pitch_of(g); pitch > 0) {
    const float from = std::fmax(std::floor(left / pitch), 0.0f) - 1;
    first_column = saturating_cast<std::uint64_t>(std::fmax(from, 0.0f));
    end_column = std::min(columns, saturating_cast<std::uint64_t>(std::ceil(right / pitch) + 1));
  }
  if (g.masonry) {
    for (std::uint64_t c = first_column; c < end_column && c < g.column_items.size(); ++c) {
      masonry_in_view(g.column_items[c], top, bottom, painted);
    }
    return true;
  }
  if (g.row_tops.size() < 2 || top >= g.row_tops.back()) return true;
  const std::size_t rows = g.row_tops.size() - 1;
  const std::size_t holding_top = last_at_or_below(g.row_tops, top, itself).value_or(0);
  const std::size_t first_row = holding_top > 0 ? holding_top - 1 : 0;
  const std::size_t last_row = std::min(rows - 1, last_at_or_below(g.row_tops, bottom, itself).value_or(0));
  for (std::size_t r = first_row; r <= last_row; ++r) {
    for (std::uint64_t c = first_column; c < end_column; ++c) {
      painted.push_back(r * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c));
    }
  }
  return true;
}

}  // namespace qelt2::widgets::scroll
