// Input: column resizing, sorting, hover, selection and row clicks, the focused cell and its
// keys, in-place editing, the wheel and the scrollbar. The table reports what the user did and
// changes none of the page's data.

#include <algorithm>
#include <cmath>
#include <utility>

#include "qelt2/core/rect_contains.h"
#include "qelt2/core/saturating.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/table/table_view.h"

namespace qelt2::widgets::table {
namespace {

using widget::InputEvent;
using widget::KeyCode;
using widget::MouseButtonKind;

// Wheel movement that changes the offset by no more than this is left unhandled.
constexpr float kMinScrollStep = 0.01f;

void redraw(widget::EventCtx& ctx) { ctx.dirty |= widget::DIRTY_PAINT; }

bool left_button(const widget::MouseButton& button) { return button.kind == MouseButtonKind::Left; }

// Steps through ascending, descending and unsorted, then round again.
SortDirection next_direction(SortDirection d) {
  switch (d) {
    case SortDirection::None: return SortDirection::Ascending;
    case SortDirection::Ascending: return SortDirection::Descending;
    case SortDirection::Descending: return SortDirection::None;
  }
  return SortDirection::None;
}

// Code points that type nothing: C0 and C1 controls and DEL.

}  // namespace

// Returns true when the table used the event. Presses, releases and double clicks of other buttons
// are refused here, so the methods below need not check the button.
bool TableViewElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  if (event.is<InputEvent::MouseMove>()) return on_mouse_move(event, ctx);
  if (const auto* down = event.as<InputEvent::MouseDown>()) {
    return left_button(down->button) && on_mouse_down(event, ctx);
  }
  if (const auto* up = event.as<InputEvent::MouseUp>()) return left_button(up->button) && on_mouse_up(event, ctx);
  if (const auto* wheel = event.as<InputEvent::MouseWheel>()) {
    return on_wheel(wheel->delta, wheel->position.x, wheel->position.y, ctx);
  }
  if (const auto* key = event.as<InputEvent::KeyDown>()) return on_key(key->key.code, ctx);
  if (const auto* dbl = event.as<InputEvent::DoubleClick>()) {
    return left_button(dbl->button) && on_double_click(dbl->position.x, dbl->position.y, ctx);
  }
  if (event.is<InputEvent::FocusGained>()) {
    has_focus_ = true;
    redraw(ctx);
    return false;
  }
  if (event.is<InputEvent::FocusLost>()) {
    has_focus_ = false;
    // Losing focus commits an open edit instead of discarding it; Escape is the key that discards.
    commit_cell_edit();
    redraw(ctx);
    return false;
  }
  return on_text(event, ctx);
}

bool TableViewElement::inside(float px, float py) const { return contains(bounds(), {px, py}); }

bool TableViewElement::bar_event(const InputEvent& event, widget::EventCtx& ctx) {
  // The bar works on a copy, so that a changed offset goes through set_scroll. The result tells
  // whether the bar took the event, not whether the offset moved.
  float scroll = scroll_;
  const bool handled = bars_.handle_vertical(bar_frame(), event, scroll, ctx);
  if (scroll != scroll_) set_scroll(scroll);
  return handled;
}

// The checks run in order of priority: a column resize, a thumb drag, a resize edge, then the area
// under the pointer. The first two come before the bounds test, so a drag continues when the
// pointer leaves the table.
bool TableViewElement::on_mouse_move(const InputEvent& event, widget::EventCtx& ctx) {
  const auto [px, py] = event.as<InputEvent::MouseMove>()->position;
  const Rect b = bounds();
  const float header_bottom = b.y + header_height_;
  if (resize_) {
    resize_to(px, ctx);
    return true;
  }
  // The result is ignored: only an active drag ends the handling here, while plain movement goes
  // on to the hover checks.
  bar_event(event, ctx);
  if (bars_.dragging()) {
    follow_scroll();
    ctx.cursor = CursorIcon::Default;
    return true;
  }
  if (py >= b.y && py <= header_bottom && resize_edge_at(px)) {
    ctx.cursor = CursorIcon::ColResize;
    return true;
  }
  const auto clear_hover = [&] {
    // Repaints only if a row was highlighted, so moving about elsewhere costs nothing.
    if (hovered_row_) redraw(ctx);
    hovered_row_.reset();
  };
  if (!inside(px, py)) {
    clear_hover();
    return false;
  }
  if (py < header_bottom) {
    if (sortable_) ctx.cursor = CursorIcon::Pointer;
    clear_hover();
    return true;
  }
  const scroll::BarFrame bar = bar_frame();
  // The track lies over the rows, so it is tested before row_at; otherwise the row behind it would
  // light up.
  if (bar.has_vertical() && contains(bar.vertical_track(), {px, py})) {
    ctx.cursor = CursorIcon::Default;
    clear_hover();
    return true;
  }
  const auto row = row_at(py);
  if (row != hovered_row_) redraw(ctx);
  hovered_row_ = row;
  if (row) ctx.cursor = CursorIcon::Pointer;
  return true;
}

void TableViewElement::resize_to(float px, widget::EventCtx& ctx) {
  const WidthRange range = resize_range(columns_[resize_->column], look_.bounds());
  // Measured from where the drag began, not from the last move, so clamping does not build up an
  // error. A column of 110 grabbed at x = 200 and dragged to 230 becomes 140, if the range allows
  // it.
  const float width = std::fmin(range.hi, std::fmax(range.lo, resize_->start_width + px - resize_->start_x));
  // The overrides get their full size on the first resize; columns never resized keep an empty
  // entry.
  if (width_overrides_.size() < columns_.size()) width_overrides_.resize(columns_.size());
  width_overrides_[resize_->column] = width;
  // The whole list is written, not just this column's entry. The temporary from lock() lives until
  // the end of the statement, so it spans the assignment.
  if (column_widths_) *column_widths_->lock() = width_overrides_;
  mark_dirty(widget::DIRTY_LAYOUT | widget::DIRTY_PAINT);
  ctx.dirty |= widget::DIRTY_LAYOUT;
  // Cell widgets are given their width when they are built, so a new width needs new widgets.
  if (cell_mode_) needs_rebuild_ = true;
  ctx.cursor = CursorIcon::ColResize;
  redraw(ctx);
}

// Tries the resize edges, the header, the scrollbar and then the rows, and the first one to take
// the press ends the search.
bool TableViewElement::on_mouse_down(const InputEvent& event, widget::EventCtx& ctx) {
  const auto [px, py] = event.as<InputEvent::MouseDown>()->position;
  if (!inside(px, py)) return false;
  const Rect b = bounds();
  const float header_bottom = b.y + header_height_;
  if (py <= header_bottom) {
    if (const auto edge = resize_edge_at(px)) {
      // Edges are tried before sorting, so grabbing one does not also sort the column. The
      // starting width is kept for resize_to and for a release without movement.
      resize_ = ColumnResize{*edge, px, column_width(*edge)};
      ctx.cursor = CursorIcon::ColResize;
      return true;
    }
  }
  if (py < header_bottom && sortable_) {
    if (const auto column = header_press_.handle(event, header_cells(), ctx).part) {
      sort_by(*column);
      redraw(ctx);
      return true;
    }
  }
  const float was = scroll_;
  if (bar_event(event, ctx)) {
    // A jump beside the thumb fetches the rows it lands on, in cell mode too.
    if (scroll_ != was) {
      refresh_row_cache();
      if (cell_mode_) recompute_visible_range();
    }
    return true;
  }
  const std::optional<Point> at = body_press_.handle(event, body_rect(), ctx).activated;
  const auto row = at ? row_at(at->y) : std::nullopt;
  // A press that activates no row, such as one below the last row, is left unhandled.
  if (!row) return false;
  const auto column = column_at(px);
  // Reports focus only when the cell changes, and before the row click is reported below.
  if (column && focused_cell_ != CellRef{*row, *column}) {
    focused_cell_ = CellRef{*row, *column};
    on_cell_focus_(*row, *column);
  }
  has_focus_ = true;
  // Pressing a selected row removes it from the selection; pressing another replaces the whole
  // selection. From {3}, a press on 3 gives an empty selection and a press on 5 gives {5}.
  if (const auto at = std::find(selection_.begin(), selection_.end(), *row); at != selection_.end()) {
    selection_.erase(at);
  } else {
    selection_ = {*row};
  }
  on_row_click_(*row);
  redraw(ctx);
  return true;
}

void TableViewElement::sort_by(std::size_t column) {
  // Another column starts at ascending. After the third press the state still names the column
  // with direction None, from which next_direction leads back to ascending.
  const SortDirection direction =
      sort_ && sort_->column == column ? next_direction(sort_->direction) : SortDirection::Ascending;
  sort_ = SortState{column, direction};
  on_sort_(column, direction);
}

bool TableViewElement::on_mouse_up(const InputEvent& event, widget::EventCtx& ctx) {
  if (resize_) {
    const std::size_t column = resize_->column;
    // Without any movement there may be no override yet, so the width from the start of the drag
    // is reported.
    const float width = column < width_overrides_.size() && width_overrides_[column] ? *width_overrides_[column]
                                                                                      : resize_->start_width;
    // Cleared before the callback runs, so the callback already finds the resize finished.
    resize_.reset();
    on_column_resize_(column, width);
    redraw(ctx);
    return true;
  }
  if (bar_event(event, ctx)) return true;
  // Both press trackers must see the release. The body's result is stored first and the header's
  // call is the left operand below, so neither is skipped by short-circuiting.
  const bool released = body_press_.handle(event, body_rect(), ctx).handled;
  return header_press_.handle(event, header_cells(), ctx).press.handled || released;
}

bool TableViewElement::on_wheel(float delta, float px, float py, widget::EventCtx& ctx) {
  if (!inside(px, py) || py < bounds().y + header_height_) return false;
  const float max_scroll = std::fmax(content_height() - body_height(), 0.0f);
  // Delta is subtracted, so -200 moves the offset from 0 to 200.
  const float target = std::fmin(max_scroll, std::fmax(0.0f, scroll_ - delta));
  // At either end of the scroll range the target equals the offset, and the event is reported as
  // unhandled.
  if (!(std::fabs(target - scroll_) > kMinScrollStep)) return false;
  set_scroll(target);
  follow_scroll();
  redraw(ctx);
  return true;
}

bool TableViewElement::on_key(KeyCode key, widget::EventCtx& ctx) {
  if (!(keyboard_navigation_ || editable_) || !has_focus_) return false;
  // An open edit gets the key first, so arrows and Enter do not move the focus while typing.
  if (edit_) return on_edit_key(key, ctx);
  if (editable_ && (key == KeyCode::Enter || key == KeyCode::F2) && focused_cell_) {
    begin_cell_edit(*focused_cell_);
    redraw(ctx);
    return true;
  }
  const std::uint64_t n = row_count();
  const std::size_t k = columns_.size();
  // With no focused cell, whatever key arrives focuses the first one and does nothing else.
  if (!focused_cell_) {
    if (n == 0 || k == 0) return false;
    focus_cell(0, 0);
    redraw(ctx);
    return true;
  }
  const auto [r, c] = *focused_cell_;
  const float rh = row_height_;
  // A page is the number of whole rows in the body, such as 400 / 40 = 10, and at least 1 so that
  // the page keys still move in a very low body.
  const auto page = std::max<std::uint64_t>(1, saturating_cast<std::uint64_t>(std::floor(std::fmax(body_height(), 1.0f) / rh)));
  const std::uint64_t last_row = n > 0 ? n - 1 : 0;
  const std::size_t last_column = k > 0 ? k - 1 : 0;
  CellRef next{r, c};
  switch (key) {
    case KeyCode::Tab:
    // Tab moves like Right and stops at the last column; it does not wrap to the next row.
    case KeyCode::Right: next.column = std::min(last_column, c + 1); break;
    case KeyCode::Left: next.column = c > 0 ? c - 1 : 0; break;
    case KeyCode::Home: next.column = 0; break;
    case KeyCode::End: next.column = last_column; break;
    case KeyCode::Up: next.row = r > 0 ? r - 1 : 0; break;
    case KeyCode::Down: next.row = std::min(last_row, r + 1); break;
    // Compared before subtracting, because the unsigned row would wrap below zero.
    case KeyCode::PageUp: next.row = r > page ? r - page : 0; break;
    case KeyCode::PageDown: next.row = std::min(last_row, saturating_add(r, page)); break;
    default: return false;
  }
  focus_cell(next.row, next.column);
  redraw(ctx);
  return true;
}

bool TableViewElement::on_edit_key(KeyCode key, widget::EventCtx& ctx) {
  switch (key) {
    // Drops the edit without calling on_cell_edit_.
    case KeyCode::Escape: edit_.reset(); break;
    case KeyCode::Enter: commit_cell_edit(); break;
    case KeyCode::Tab:
      // The commit comes before the move, so the edit is reported before the new focus. The next
      // cell gets focus but is not opened for editing.
      commit_cell_edit();
      if (focused_cell_) {
        focus_cell(focused_cell_->row, std::min(columns_.empty() ? 0 : columns_.size() - 1, focused_cell_->column + 1));
      }
      break;
    default:
      // A key the line has no use for still counts as handled, only without a repaint.
      if (edit_->line.press(key) == LineKey::Other) return true;
  }
  redraw(ctx);
  return true;
}

bool TableViewElement::on_text(const InputEvent& event, widget::EventCtx& ctx) {
  if (!edit_) return false;
  // An edited cell takes every character; control characters change nothing.
  const bool typed = event.is<InputEvent::CharInput>();
  const LineKey effect = edit_->line.input(event);
  if (effect != LineKey::Other) redraw(ctx);
  // A typed character is claimed even when it has no effect; other events only when the line used
  // them.
  return typed || effect != LineKey::Other;
}

bool TableViewElement::on_double_click(float px, float py, widget::EventCtx& ctx) {
  if (!editable_ || !inside(px, py)) return false;
  const auto row = row_at(py);
  const auto column = column_at(px);
  if (!row || !column) return false;
  has_focus_ = true;
  focused_cell_ = CellRef{*row, *column};
  begin_cell_edit(*focused_cell_);
  redraw(ctx);
  return true;
}

// Clamps the cell into the table, reports it and scrolls just far enough to show it. A cell that
// already has focus returns early, without a callback or a scroll.
void TableViewElement::focus_cell(std::uint64_t row, std::size_t column) {
  const std::uint64_t n = row_count();
  const CellRef cell{std::min(row, n > 0 ? n - 1 : 0), std::min(column, columns_.empty() ? 0 : columns_.size() - 1)};
  if (focused_cell_ == cell) return;
  focused_cell_ = cell;
  on_cell_focus_(cell.row, cell.column);
  const float pitch = std::fmax(row_height_, 1.0f);
  const float top = static_cast<float>(cell.row) * pitch;
  std::optional<float> target;
  // A row above the view is aligned to the top and one below it to the bottom. With 40 px rows, a
  // 400 px body and offset 0, row 10 ends at 440, so the target is 40.
  if (scroll_ > top) {
    target = top;
  } else if (scroll_ + body_height() < top + pitch) {
    target = std::fmax(0.0f, top + pitch - body_height());
  }
  if (target) set_scroll(std::fmin(*target, std::fmax(content_height() - body_height(), 0.0f)));
  follow_scroll();
}

void TableViewElement::begin_cell_edit(CellRef cell) {
  const std::string text(cell_text(cell.row, cell.column));
  // The old text is kept beside the editable line, so that the commit can tell whether anything
  // changed.
  edit_ = CellEdit{.old_text = text, .cell = cell};
  edit_->line.reset(text);
}

void TableViewElement::commit_cell_edit() {
  if (!edit_) return;
  // The edit is moved out and closed before the callback, so a commit called again from inside it
  // returns at once.
  CellEdit done = std::move(*edit_);
  edit_.reset();
  // Text left as it was reports nothing.
  if (done.line.text != done.old_text) on_cell_edit_(done.cell.row, done.cell.column, done.old_text, done.line.text);
}

}  // namespace qelt2::widgets::table
