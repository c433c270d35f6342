// Cell mode: the visible rows built as child widgets (a cell builder's widget, else a text),
// between two spacers that stand for the rows above and below.

#include <cmath>

#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/table/table_view.h"

namespace qelt2::widgets::table {
namespace {

using containers::CrossAlign;
using zss::StyleValue;

constexpr Rgba8 kDefaultRowLine{0x33, 0x33, 0x33, 0xFF};
constexpr float kCellPaddingY = 4;

StyleValue px(float value) { return StyleValue::Length{value, zss::LengthUnit::Px}; }

CrossAlign cross_align(ColumnAlign align) {
  switch (align) {
    case ColumnAlign::Center: return CrossAlign::Center;
    case ColumnAlign::Right: return CrossAlign::End;
    case ColumnAlign::Left: break;
  }
  // Reached for Left, and for a value outside the enumerators.
  return CrossAlign::Start;
}

WidgetPtr spacer(float height) { return share_widget(styled(containers::DecoratedBox()).style("height", px(height))); }

}  // namespace

// Returns a single Column holding the rows in the band, or nothing outside cell mode. The spacers
// keep the column about as tall as the full table: rows 40 to 72 of 1000 at 40 px get 1600 px
// above and 37120 px below.
std::vector<std::unique_ptr<widget::Widget>> TableViewElement::rebuild_children() {
  if (!cell_mode_) return {};
  const RowRange range = current_visible_range();
  const std::uint64_t n = row_count();
  const float rh = row_height_;
  auto body = std::make_unique<containers::Column>();
  // A spacer is left out at the first or last row, so a child's index in the column is not its
  // offset from range.from.
  if (range.from > 0) body->child(spacer(rh * static_cast<float>(range.from)));
  for (std::uint64_t r = range.from; r < range.to; ++r) body->child(row_widget(r));
  if (range.to < n) body->child(spacer(rh * static_cast<float>(n - range.to)));
  std::vector<std::unique_ptr<widget::Widget>> out;
  out.push_back(std::move(body));
  return out;
}

// Records the band that rebuild_children works out through the same call, since that method does
// not store it.
void TableViewElement::refresh() {
  needs_rebuild_ = false;
  visible_ = current_visible_range();
}

WidgetPtr TableViewElement::row_widget(std::uint64_t row) const {
  containers::Row cells;
  for (std::size_t c = 0; c < columns_.size(); ++c) cells.child(cell_widget(row, c));
  const auto [pl, pt, pr, pb] = look_.row_padding;
  // Generic because the padded and the unpadded row have different types; both get the same bottom
  // line.
  const auto wrap = [&](auto inner) {
    return share_widget(styled(std::move(inner))
                            .style("border-bottom-width", px(1))
                            .style("border-bottom-color", StyleValue::Color{border_rgba_.value_or(kDefaultRowLine)}));
  };
  // With no positive padding on any side the extra Padding widget is skipped.
  if (pl > 0 || pr > 0 || pt > 0 || pb > 0) {
    return wrap(containers::Padding(0, std::move(cells)).with_left(pl).with_right(pr).with_top(pt).with_bottom(pb));
  }
  return wrap(std::move(cells));
}

WidgetPtr TableViewElement::cell_widget(std::uint64_t row, std::size_t column) const {
  const TableColumn& spec = columns_[column];
  const std::string text(cell_text(row, column));
  WidgetPtr content;
  // A builder's widget gets neither the table's text color nor its font size; those are applied to
  // the default text only.
  if (spec.cell_builder) {
    content = (*spec.cell_builder)(row, text);
  } else {
    const Color color = table_colors(look_, fields()).text;
    content = share_widget(styled(basic::Text(text).with_color(color)).style("font-size", px(look_.cell_font_size)));
  }
  const float cp = look_.cell_padding;
  // The vertical padding adds 8 px to the content, so a 32 px widget makes a 40 px cell.
  auto padded = containers::Padding(0, std::move(content)).with_left(cp).with_right(cp).with_top(kCellPaddingY).with_bottom(kCellPaddingY);
  // A column takes the width (a padding has none of its own to give), places the padded
  // content by the column's alignment and lets clicks through to the table.
  auto cell = containers::Column().with_cross_align(cross_align(align_of(column))).child(std::move(padded));
  // Before widths are measured, a flexible column's width serves as its share of the free space.
  // Once widths_ has an entry for the column, that pixel width is used instead.
  if (spec.flex && column >= widths_.size()) {
    return share_widget(styled(std::move(cell)).style("flex-grow", StyleValue::Number{spec.width}));
  }
  // An unmeasured fixed column falls back to its own width, but no less than its minimum.
  const float width = column < widths_.size() ? widths_[column] : std::fmax(spec.width, spec.min_width);
  return share_widget(std::move(cell).with_width(containers::LengthSpec::px(width)));
}

}  // namespace qelt2::widgets::table
