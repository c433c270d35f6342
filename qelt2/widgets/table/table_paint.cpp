// Painting: the frame, the header with its sort marks, the body rows (or, with cell widgets,
// the fills and lines behind them), the scrollbar and the outline over everything.

#include <algorithm>
#include <cmath>
#include <string>

#include "qelt2/core/saturating.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/label_width.h"
#include "qelt2/widgets/one_line.h"
#include "qelt2/widgets/table/table_view.h"

namespace qelt2::widgets::table {
namespace {

namespace dl = render::display_list;

constexpr float kDefaultRadius = 8;
constexpr float kCellRadius = 2;
constexpr float kCellFrame = 2;
constexpr float kFocusAlpha = 0.1f;
constexpr float kSeparatorInset = 6;
constexpr float kSeparatorAlpha = 0.5f;
constexpr std::uint16_t kHeaderWeight = 600;
constexpr std::uint16_t kCellWeight = 400;
constexpr std::string_view kAscendingMark = " \u25B2";
constexpr std::string_view kDescendingMark = " \u25BC";
constexpr std::string_view kCaret = "|";

void bar(dl::DisplayList& list, const Rect& rect, const Color& color) { list.push_rounded_rect(rect, color, {}); }

// Works by bits: ColumnAlign's 0, 1 and 2 are combined with the vertical part of the value, so
// Right comes out as 6. Renumbering that enum would break the alignment.
dl::TextAlign centred_vertically(ColumnAlign align) {
  return static_cast<dl::TextAlign>(static_cast<std::uint8_t>(align) | dl::ALIGN_LEFT_MIDDLE);
}

// All four channels must be zero; a colour with alpha 0 and some red, green or blue is still
// pushed.
bool invisible(const Color& c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }

// The cell being typed in and the keyboard's cell.
BoxLook edit_box(const TableLook& look, const TableColors& colors) {
  return part_box(look.edit_cell,
                  {.background = colors.background, .border = colors.accent, .border_width = kCellFrame, .radius = kCellRadius});
}

// The faint fill lets the row's own colour show through, unlike edit_box, which fills with the
// table's background colour.
BoxLook focus_box(const TableLook& look, const TableColors& colors) {
  return part_box(look.focus_cell, {.background = with_alpha(colors.accent, kFocusAlpha),
                                    .border = colors.accent,
                                    .border_width = kCellFrame,
                                    .radius = kCellRadius});
}

}  // namespace

// Clips nest, the bounds first and then the body, so that rows partly scrolled out do not run over
// the header. With cell widgets it returns with both clips and a scroll translation still pushed,
// and paint_overlay must follow to pop them.
void TableViewElement::paint(dl::DisplayList& list, const Rect&) {
  const Rect b = bounds();
  const TableColors colors = table_colors(look_, fields());
  paint_box(list, b, {.fill = colors.background, .radii = corner_radii(), .border = dl::Border{colors.border, 1}});
  list.push_clip(b);
  paint_header(list);
  if (cell_mode_) return paint_cell_mode_body(list);
  list.push_clip({b.x, b.y + header_height_, b.width, body_height()});
  paint_rows(list);
  paint_scrollbar(list);
  list.pop_clip();
  list.pop_clip();
  // The border is drawn again once the clips are gone, because the header and row fills span the
  // full width and cover the one drawn with the frame.
  paint_outline(list);
}

// Closes what paint left open in cell mode, in reverse order. The edit box goes first, while the
// translation still applies, since its position is unscrolled; the scrollbar stays fixed to the
// body, so it comes after pop_transform. cell_mode_ has to hold the same value in both calls, or
// the pops would not match the pushes.
void TableViewElement::paint_overlay(dl::DisplayList& list, const Rect&) {
  if (!cell_mode_) return;
  paint_cell_mode_edit(list);
  list.pop_transform();
  list.pop_clip();
  list.push_clip(bounds());
  paint_scrollbar(list);
  list.pop_clip();
  list.pop_clip();
  paint_outline(list);
}

dl::CornerRadii TableViewElement::corner_radii() const {
  if (!fields().corner_radii) return dl::CornerRadii::all(kDefaultRadius);
  return resolve_radii(fields(), bounds().width, bounds().height);
}

void TableViewElement::paint_outline(dl::DisplayList& list) const {
  const TableColors colors = table_colors(look_, fields());
  paint_box(list, bounds(), {.radii = corner_radii(), .border = dl::Border{colors.border, 1}});
}

void TableViewElement::paint_header(dl::DisplayList& list) const {
  const Rect b = bounds();
  const TableColors colors = table_colors(look_, fields());
  const float hh = header_height_;
  const float hf = look_.header_font_size;
  const float hp = look_.header_padding;
  list.push_rounded_rect({b.x, b.y, b.width, hh}, colors.header_fill, {kDefaultRadius, kDefaultRadius, 0, 0});
  bar(list, {b.x, b.y + hh - 1, b.width, 1}, colors.border);
  float left = b.x;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const float width = column_width(i);
    // A copy, so the sort mark is not added to the column's stored title.
    std::string title = columns_[i].title;
    if (sort_ && sort_->column == i && sort_->direction == SortDirection::Ascending) title += kAscendingMark;
    if (sort_ && sort_->column == i && sort_->direction == SortDirection::Descending) title += kDescendingMark;
    list.push_text_in_box(title, {left + hp, b.y + (hh - hf) / 2, width - 2 * hp, hf + 2}, colors.header_text,
                          centred_vertically(align_of(i)), hf, dl::TextDecoration::None, kHeaderWeight);
    left += width;
    // Half a pixel back centres the 1 px line on the edge: 119.5 for an edge at 120. The last
    // column gets none.
    if (i + 1 < columns_.size()) {
      bar(list, {left - 0.5f, b.y + kSeparatorInset, 1, hh - 2 * kSeparatorInset},
          with_alpha(colors.border, kSeparatorAlpha));
    }
  }
}

// First match wins: selection, then hover, then stripe. Rows count from 0, so the stripe falls on
// the second row, the fourth and so on. No value means that no fill is drawn.
std::optional<Color> TableViewElement::row_fill(std::uint64_t row) const {
  const TableColors colors = table_colors(look_, fields());
  if (std::find(selection_.begin(), selection_.end(), row) != selection_.end()) return colors.selected_fill;
  if (hovered_row_ == row) return colors.hover_fill;
  if (striped_ && row % 2 == 1) return colors.striped_fill;
  return std::nullopt;
}

// The bottom line takes the row's last pixel, so a row at 44 with height 40 has it at 83, and it
// runs on past the last column to the table's right side.
void TableViewElement::paint_row_lines(dl::DisplayList& list, float top, float height) const {
  const Rect b = bounds();
  const Color line = with_alpha(table_colors(look_, fields()).border, look_.grid_alpha);
  bar(list, {b.x, top + height - 1, b.width, 1}, line);
  float left = b.x;
  for (std::size_t i = 0; i + 1 < columns_.size(); ++i) {
    left += column_width(i);
    bar(list, {left - 0.5f, top, 1, height}, line);
  }
}

// Shortens the text in place to one line that fits the width, measured at the weight the cells are
// drawn in. Without a measurer the text stays whole and just the caller's clip bounds it.
void TableViewElement::cut_to_cell(std::string& text, float width) const {
  if (!text_measurer_) return;
  const LabelFont font{look_.cell_font_size, kCellWeight >= 700};
  const LineCut cut =
      cut_to_line(text, width, [&](std::string_view piece) { return label_width(text_measurer_, piece, font, 0); });
  if (!cut.ellipsis) return;
  text.resize(cut.kept);
  text += ELLIPSIS;
}

void TableViewElement::paint_rows(dl::DisplayList& list) const {
  const Rect b = bounds();
  const TableColors colors = table_colors(look_, fields());
  const float rh = row_height_;
  const float v = body_height();
  const std::uint64_t n = row_count();
  // Overscan aside, scroll 100 with 40 px rows and a 400 px body gives first = floor(2.5) = 2 and
  // shown = floor(12.5) + 1 = 13, so rows 2 to 12 are drawn. The saturating subtraction keeps
  // first at 0 near the top instead of wrapping round.
  const std::uint64_t first = saturating_sub(saturating_cast<std::uint64_t>(std::floor(scroll_ / rh)), overscan_);
  const std::uint64_t shown =
      std::min(n, saturating_add(saturating_cast<std::uint64_t>(std::floor((scroll_ + v) / rh)), std::uint64_t{1}));
  const std::uint64_t last = std::min(n, saturating_add(shown, overscan_));
  const auto [pl, pt, pr, pb] = look_.row_padding;
  const float cp = look_.cell_padding;
  const float cf = look_.cell_font_size;
  for (std::uint64_t r = first; r < last; ++r) {
    const float top = b.y + header_height_ + static_cast<float>(r) * rh - scroll_;
    if (const auto fill = row_fill(r); fill && !invisible(*fill)) bar(list, {b.x, top, b.width, rh}, *fill);
    paint_row_lines(list, top, rh);
    // A row without texts keeps its fill and lines, so the grid has no gap there.
    if (!row_texts(r)) continue;
    float cx = b.x + pl;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const float width = column_width(c);
      const Rect cell{cx, top, width, rh};
      std::string text(cell_text(r, c));
      // Editing goes before focus, so a cell that has both gets the edit box and the text being
      // typed, with the caret at its end.
      const bool editing = edit_ && edit_->cell == CellRef{r, c};
      if (editing) {
        paint_box(list, cell,
                  edit_box(look_, colors));
        text = edit_->line.text;
        text += kCaret;
      } else if (focused_cell_ == CellRef{r, c}) {
        paint_box(list, cell,
                  focus_box(look_, colors));
      }
      // A text longer than its cell shows its first line only, cut with an ellipsis, never over the next rows.
      const Rect box{cx + cp, top + pt + (rh - pt - pb - cf) / 2, width - 2 * cp, cf + 2};
      // The text being typed is not cut, because an ellipsis would replace the caret at its end;
      // the clip below bounds it.
      if (!editing) cut_to_cell(text, box.width);
      list.push_clip({box.x, box.y - cf * 0.3f, box.width, cf * 1.6f});
      // Centred on the line, not hung from its top, so a thin text like a dash sits mid-row.
      list.push_text_in_box(text, box, colors.text, centred_vertically(align_of(c)), cf, dl::TextDecoration::None,
                            kCellWeight);
      list.pop_clip();
      cx += width;
    }
  }
}

// Row tops come from the layout and are unscrolled, so the translation does the scrolling. Fills
// get a pass of their own before the lines, so no row's fill covers a line, and the focus box
// comes last. The clip and the translation stay pushed on each way out.
void TableViewElement::paint_cell_mode_body(dl::DisplayList& list) const {
  const Rect b = bounds();
  const TableColors colors = table_colors(look_, fields());
  list.push_clip({b.x, b.y + header_height_, b.width, body_height()});
  list.push_transform(dl::Transform::translate(0, -scroll_));
  for (std::size_t i = 0; i < layout_rows_.size(); ++i) {
    const auto band_i = band(i);
    if (!band_i) continue;
    if (const auto fill = row_fill(band_i->row); fill && !invisible(*fill)) {
      bar(list, {b.x, band_i->top, b.width, band_i->height}, *fill);
    }
  }
  for (std::size_t i = 0; i < layout_rows_.size(); ++i) {
    if (const auto band_i = band(i)) paint_row_lines(list, band_i->top, band_i->height);
  }
  // A focused column past the last one has no rectangle to draw.
  if (!focused_cell_ || focused_cell_->column >= columns_.size()) return;
  for (std::size_t i = 0; i < layout_rows_.size(); ++i) {
    const auto band_i = band(i);
    if (!band_i || band_i->row != focused_cell_->row) continue;
    paint_box(list,
              {column_left(focused_cell_->column), band_i->top, column_width(focused_cell_->column), band_i->height},
              focus_box(look_, colors));
  }
}

// The open edit covers its cell's widget, which shows the text before the edit.
void TableViewElement::paint_cell_mode_edit(dl::DisplayList& list) const {
  // An edited row that is not among the laid-out rows matches no band, so nothing is drawn for it,
  // while edit_ itself stays as it is.
  if (!edit_ || edit_->cell.column >= columns_.size()) return;
  const TableColors colors = table_colors(look_, fields());
  const std::size_t c = edit_->cell.column;
  for (std::size_t i = 0; i < layout_rows_.size(); ++i) {
    const auto band_i = band(i);
    if (!band_i || band_i->row != edit_->cell.row) continue;
    const Rect cell{column_left(c), band_i->top, column_width(c), band_i->height};
    // Without the barrier the renderer would batch the box under the cells' texts.
    list.push_barrier();
    paint_box(list, cell,
              edit_box(look_, colors));
    const float cp = look_.cell_padding;
    const float cf = look_.cell_font_size;
    list.push_text_in_box(edit_->line.text + std::string(kCaret),
                          {cell.x + cp, cell.y + (cell.height - cf) / 2, cell.width - 2 * cp, cf + 2}, colors.text,
                          centred_vertically(align_of(c)), cf, dl::TextDecoration::None, kCellWeight);
  }
}

// The thumb's three shades are the text colour at rising opacity, picked by the pointer state that
// bars_ holds. The frame is in unscrolled coordinates, so no scroll translation may be active
// here.
void TableViewElement::paint_scrollbar(dl::DisplayList& list) const {
  const TableColors colors = table_colors(look_, fields());
  bars_.paint(list, bar_frame(),
              {.thumb = with_alpha(colors.text, 0.2f),
               .thumb_hovered = with_alpha(colors.text, 0.3f),
               .thumb_dragging = with_alpha(colors.text, 0.4f),
               .track = with_alpha(colors.border, 0.3f),
               .radius = 4});
}

}  // namespace qelt2::widgets::table
