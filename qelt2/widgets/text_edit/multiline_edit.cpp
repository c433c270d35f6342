/*
 * Edits one string and shows it as rows: text_ is split into lines, and the lines are wrapped into
 * rows at the width that measure() finds. The caret is kept as a line and a column, while edits
 * and the selection work in byte offsets, so handlers convert on the way in and out. An edit
 * changes text_ first, then edited() rebuilds lines and rows, places the caret and reports the
 * change. Painting and hit testing both start from scroll_top_, a row index, and must agree on the
 * same insets. Pointer and focus events are handled in any state; keys and typing need the focus.
 */
#include "qelt2/widgets/text_edit/multiline_edit.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <fmt/format.h>

#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/style_lengths.h"
#include "qelt2/widgets/text_edit/clipboard.h"
#include "qelt2/widgets/text_edit/editor_input.h"

namespace qelt2::widgets::text_edit {
namespace {

namespace dl = render::display_list;
using widgets::corner_radius;
using widgets::scaled_rgb;
using widgets::with_alpha;
using widget::InputEvent;
using widget::KeyCode;

constexpr float kRowHeight = 20;
constexpr float kInset = 8;  // above and below the rows
constexpr float kTextInset = 8;
constexpr float kGutterWidth = 40;
constexpr float kScrollbarWidth = 6;
constexpr float kFontSize = 14;
constexpr float kNumberSize = 12;
// Comes to 7.28 px a character and serves only when a click finds no text measurer: 30 px into a
// row is then column 4.
constexpr float kEstimatedAdvance = 14 * 0.52f;
constexpr float kRadius = 6;
constexpr dl::TextAlign kRightMiddle = 6;

float as_float(std::size_t n) { return static_cast<float>(n); }

}  // namespace

std::unique_ptr<widget::Element> MultilineTextEdit::build() const {
  return std::make_unique<MultilineTextEditElement>(*this);
}

MultilineTextEditElement::MultilineTextEditElement(const MultilineTextEdit& widget) : text_(widget.text) {
  take(widget);
  lines_.assign(text_);
  // Neither the width nor the measurer is known yet, so the rows start unwrapped; the first
  // measure() wraps them. The caret starts at the end of the text, which relies on there being at
  // least one line even for an empty string.
  rows_.wrap(lines_, 0, nullptr);
  caret_line_ = lines_.count() - 1;
  caret_column_ = lines_.chars(caret_line_);
}

void MultilineTextEditElement::attach(widget::tree::WidgetTree& tree) { measurer_ = tree.services().text_measurer; }

// The text is kept apart: a new one also moves the caret and clears the selection.
void MultilineTextEditElement::take(const MultilineTextEdit& widget) {
  max_rows_ = widget.max_rows;
  placeholder_ = widget.placeholder;
  rows_wanted_ = widget.rows;
  on_change_ = widget.on_change;
  on_submit_ = widget.on_submit;
  read_only_ = widget.read_only;
  line_numbers_ = widget.line_numbers;
  wrap_ = widget.wrap;
  auto_grow_ = widget.auto_grow;
  submit_on_enter_ = widget.submit_on_enter;
}

void MultilineTextEditElement::update_from(const MultilineTextEdit& edit) {
  take(edit);
  // The comparison is with the edited text, not with the previous widget's. An owner that ignores
  // on_change and passes the old string again undoes the typing; one that passes the new string
  // back leaves caret and selection alone.
  if (edit.text != text_) {
    text_ = edit.text;
    text_changed();
    // Clamped only after text_changed(), since the limits come from the new lines, and line before
    // column, since the column's limit depends on the line. on_change_ is not called for a text
    // that came from the owner.
    caret_line_ = std::min(caret_line_, lines_.count() - 1);
    caret_column_ = std::min(caret_column_, lines_.chars(caret_line_));
    selection_.clear();
  }
  mark_dirty(widget::DIRTY_PAINT);
}

float MultilineTextEditElement::text_inset() const { return line_numbers_ ? kGutterWidth + kTextInset : kTextInset; }

std::size_t MultilineTextEditElement::visible_rows() const {
  if (auto_grow_) {
    // The wanted rows are the least and max_rows_ the most: with 1 wanted and a maximum of 5,
    // three rows show 3 and nine show 5.
    const std::size_t rows = std::max(rows_.count(), rows_wanted_);
    return max_rows_ ? std::min(rows, *max_rows_) : rows;
  }
  // A box 100 px high fits (100 - 16) / 20 = 4.2, so 4 whole rows. The fmax keeps a box smaller
  // than its insets from turning a negative number into an unsigned one.
  const float fit = std::floor(std::fmax((bounds().height - 2 * kInset) / kRowHeight, 0.0f));
  return std::max(rows_wanted_, static_cast<std::size_t>(fit));
}

std::size_t MultilineTextEditElement::max_scroll() const {
  const std::size_t visible = visible_rows();
  // The counts are unsigned, so the comparison must come before the subtraction. Twelve rows with
  // 4 visible give 8.
  return rows_.count() > visible ? rows_.count() - visible : 0;
}

void MultilineTextEditElement::text_changed() {
  lines_.assign(text_);
  rewrap();
}

void MultilineTextEditElement::rewrap() {
  const std::size_t before = rows_.count();
  rows_.wrap(lines_, wrap_ ? wrap_width_ : 0, measurer_.get());
  follow_end();
  // Only an auto-growing editor takes its height from the row count, so only there does a changed
  // count need a new layout.
  if (auto_grow_ && rows_.count() != before) mark_dirty(widget::DIRTY_LAYOUT);
}

void MultilineTextEditElement::caret_from(std::size_t offset) {
  std::tie(caret_line_, caret_column_) = lines_.position_of(offset);
}

void MultilineTextEditElement::scroll_to_caret() {
  const std::size_t row = rows_.row_of(caret_line_, caret_column_);
  const std::size_t visible = visible_rows();
  // Scrolls no further than needed. With 4 rows visible from row 2, a caret on row 7 moves the top
  // to 7 - 4 + 1 = 4, which puts it on the last visible row.
  if (row < scroll_top_) scroll_to(row);
  else if (row >= scroll_top_ + visible) scroll_to(row - visible + 1);
}

void MultilineTextEditElement::scroll_to(std::size_t row) {
  scroll_top_ = std::min(row, max_scroll());
  // Worked out again at each scroll, so a log scrolled back down to its last row starts following
  // again. When everything fits, the maximum is 0 and the view counts as being at the end.
  at_end_ = scroll_top_ == max_scroll();
}

widget::Element::Size MultilineTextEditElement::measure(const Constraints& c) {
  const float reserve = visible_rows() < rows_.count() ? 14 : 8;
  const float width = c.max_width - text_inset() - reserve;
  // Half a pixel of change is ignored to spare a rewrap. Two infinite widths subtract to NaN,
  // which compares false, so a width that stays unbounded does not rewrap either.
  if (std::fabs(width - wrap_width_) > 0.5f || (std::isinf(width) != std::isinf(wrap_width_))) {
    wrap_width_ = width;
    rewrap();
  }
  // Four rows ask for 4 * 20 + 16 = 96 px, but a finite height limit is filled completely,
  // whatever the rows need.
  float height = as_float(visible_rows()) * kRowHeight + 2 * kInset;
  if (std::isfinite(c.max_height)) height = c.max_height;
  set_position(0, 0);
  const Size size = store_size({c.max_width, height});
  // Repeated after the size is stored, because visible_rows() reads the bounds unless the editor
  // grows by itself, and the last scroll position depends on it.
  follow_end();
  return size;
}

// A read-only log keeps its last row in view until the user scrolls away from it.
void MultilineTextEditElement::follow_end() {
  if (read_only_ && at_end_) scroll_top_ = max_scroll();
}

scroll::BarFrame MultilineTextEditElement::bar_frame() const {
  const Rect b = bounds();
  const float border = fields().border_width.value_or(1);
  const Rect view{b.x, b.y + kInset, b.width - border - 2, b.height - 2 * kInset};
  const std::size_t visible = visible_rows();
  // Rows are turned into track pixels: an 80 px view with 4 of 12 rows visible stands for 240 px
  // of content, and a top row of 4 out of a possible 8 puts the thumb halfway.
  const float content = visible > 0 ? view.height * as_float(rows_.count()) / as_float(visible) : 0.0f;
  const float fraction = max_scroll() > 0 ? as_float(scroll_top_) / as_float(max_scroll()) : 0.0f;
  // The pointer takes the bar within 4 px beside its track, over the track's height.
  return {.view = view,
          .zone = {b.x, view.y, b.width, view.height},
          .content_height = content,
          .scroll_y = fraction * scroll::max_scroll(content, view.height),
          .width = kScrollbarWidth,
          .press = scroll::BarPress::Jump,
          .hover = scroll::BarHover::Zone,
          .zone_margin = 4,
          .fades = false};
}

bool MultilineTextEditElement::bar_event(const InputEvent& event, widget::EventCtx& ctx) {
  const scroll::BarFrame frame = bar_frame();
  float scroll = frame.scroll_y;
  const bool handled = bars_.handle_vertical(frame, event, scroll, ctx);
  // The float starts as a copy of frame.scroll_y, so an exact comparison tells whether the bar
  // moved it; an untouched one must not be rounded back into a row. The second test also guards
  // the division.
  if (scroll != frame.scroll_y && frame.max_y() > 0) {
    scroll_to(static_cast<std::size_t>(std::lround(scroll / frame.max_y() * as_float(max_scroll()))));
  }
  if (handled) ctx.repaint = true;
  return handled;
}

widgets::Look MultilineTextEditElement::look() const {
  const zss::StyleFields& f = fields();
  Look look = resolve_look(f, {.hovered = hovered_, .focused = focused_});
  if (focused_) look.border = focus_border(f, look);
  return look;
}

void MultilineTextEditElement::paint(dl::DisplayList& list, const Rect&) {
  const zss::StyleFields& f = fields();
  const Rect b = bounds();
  const Look look = this->look();
  const Color background = look.fill;
  const Color ink = look.text;
  const float border_width = focused_ ? 2 : 1;
  float radius = corner_radius(f, std::fmin(b.width, b.height), kRadius);
  if (!std::isfinite(radius)) radius = 0;
  paint_box(list, b, {.fill = background, .radii = dl::CornerRadii::all(radius), .border = dl::Border{look.border, border_width}});
  if (line_numbers_) {
    // The gutter lies inside the border, so its corners take the smaller inner radius: 6 with a 2
    // px border leaves 4.
    const float inner = std::fmax(radius - border_width, 0.0f);
    list.push_rounded_rect({b.x + border_width, b.y + border_width, kGutterWidth, b.height - 2 * border_width},
                           f.gutter_color.value_or(scaled_rgb(background, 0.92f)), {inner, 0, 0, inner});
  }
  list.push_clip({b.x, b.y + kInset, b.width, b.height - 2 * kInset});
  const float x = b.x + text_inset();
  // A focused empty editor goes on to the rows below, so that its caret is drawn in place of the
  // placeholder. This early return has to pop the clip itself.
  if (text_.empty() && !focused_) {
    const float reserve = scrollbar_shown() ? 14 : 8;
    list.push_text(placeholder_, {x, b.y + kInset, b.width - text_inset() - reserve, kRowHeight},
                   with_alpha(ink, ink.a * 0.5f), kFontSize);
    list.pop_clip();
    return;
  }
  const std::size_t caret = caret_offset();
  const auto [sel_start, sel_end] = selection_.range(caret);
  const bool selecting = selection_.active(caret);
  const std::size_t caret_row = rows_.row_of(caret_line_, caret_column_);
  const std::size_t last = std::min(rows_.count(), scroll_top_ + visible_rows());
  for (std::size_t r = scroll_top_; r < last; ++r) {
    const RowRange range = rows_.range(r, lines_);
    const float y = b.y + kInset + as_float(r - scroll_top_) * kRowHeight;
    const std::size_t row_start = lines_.byte_of(range.line, range.start);
    const std::size_t row_end = lines_.byte_of(range.line, range.end);
    const std::string_view row_text = std::string_view(text_).substr(row_start, row_end - row_start);
    // Only a row that begins its line gets a number; the rows wrapped from it leave the gutter
    // blank.
    if (line_numbers_ && range.start == 0) {
      list.push_text_styled(fmt::format("{}", range.line + 1), {b.x + 4, y, 28, kRowHeight},
                            with_alpha(ink, ink.a * 0.4f), kRightMiddle, kNumberSize, 400, dl::TextDecoration::None,
                            std::nullopt);
    }
    // Both ranges are in bytes of the whole text and exclude their end. A selection of 3 to 10
    // over a row of 5 to 8 is cut to 0 to 3 within the row.
    if (selecting && sel_start < row_end && sel_end > row_start) {
      list.push_selection(row_text, std::max(sel_start, row_start) - row_start, std::min(sel_end, row_end) - row_start,
                          with_alpha(DEFAULT_ACCENT, 0.3f), x, y, kRowHeight, kFontSize);
    }
    list.push_text(row_text, {x, y, 10000, kRowHeight}, ink, kFontSize);
    if (focused_ && r == caret_row) {
      const std::string_view before = row_text.substr(0, caret - row_start);
      list.push_caret(before, before.size(), f.font_weight.value_or(400), look.accent, x, y, kRowHeight, kFontSize,
                      std::nullopt);
    }
  }
  list.pop_clip();
  const Color thumb = color_or(f.color, "#9CA3AF");
  bars_.paint(list, bar_frame(),
              {.thumb = with_alpha(thumb, 0.4f),
               .thumb_hovered = with_alpha(thumb, 0.7f),
               .thumb_dragging = with_alpha(scaled_rgb(thumb, 0.7f), 0.9f),
               .track = with_alpha(f.border_color.value_or(Color::from_hex("#808080")), 0.2f),
               .radius = 3});
}

void MultilineTextEditElement::caret_to_point(Point p, const widget::EventCtx& ctx) {
  const Rect b = bounds();
  const std::size_t row = std::min(
      static_cast<std::size_t>(std::floor(std::fmax((p.y - b.y - kInset) / kRowHeight, 0.0f))) + scroll_top_,
      rows_.count() - 1);
  const RowRange range = rows_.range(row, lines_);
  const std::size_t start = lines_.byte_of(range.line, range.start);
  const std::string_view row_text =
      std::string_view(text_).substr(start, lines_.byte_of(range.line, range.end) - start);
  const float dx = std::fmax(p.x - (b.x + text_inset()), 0.0f);
  const std::size_t count = range.end - range.start;
  const std::size_t index = ctx.text_measurer ? ctx.text_measurer->index_at_x(row_text, kFontSize, dx)
                                              : static_cast<std::size_t>(std::lround(dx / kEstimatedAdvance));
  caret_line_ = range.line;
  // The index counts from the start of the row and the column from the start of the line, hence
  // the sum. The clamp puts a click beyond the text at the row's end.
  caret_column_ = range.start + std::min(index, count);
}

void MultilineTextEditElement::lose_focus() {
  focused_ = false;
  selection_.clear();
}

void MultilineTextEditElement::edited(std::size_t caret) {
  // text_ must already hold the edit. The lines are rebuilt before the byte offset is looked up in
  // them, and the callback comes last so that it runs with rows and caret already up to date.
  text_changed();
  caret_from(caret);
  on_change_(text_);
}

bool MultilineTextEditElement::handle_move(const InputEvent& event, widget::EventCtx& ctx) {
  const Point p = event.as<InputEvent::MouseMove>()->position;
  const bool inside = contains(bounds(), p);
  if (fields().paint_state_enabled && inside != hovered_) {
    hovered_ = inside;
    zss::set_interaction_state(mutable_fields(), {.hovered = hovered_, .focused = focused_});
    ctx.repaint = true;
  }
  // The bar sees each move, even outside the bounds, so that a thumb drag goes on when the pointer
  // leaves the editor; such a drag then takes the move before any text selection.
  bar_event(event, ctx);
  if (bars_.dragging()) return true;
  const scroll::BarFrame bar = bar_frame();
  if (bar.has_vertical() && bar.in_vertical_zone(p)) {
    ctx.cursor = CursorIcon::Default;
    return true;
  }
  if (inside) ctx.cursor = CursorIcon::Text;
  // There is no test for `inside` here: a selection drag continues beyond the edges, where
  // caret_to_point clamps the position.
  if (selection_.dragging && focused_) {
    caret_to_point(p, ctx);
    ctx.repaint = true;
    return true;
  }
  return inside;
}

bool MultilineTextEditElement::handle_press(const InputEvent& event, widget::EventCtx& ctx) {
  const InputEvent::MouseDown& down = *event.as<InputEvent::MouseDown>();
  const bool inside = contains(bounds(), down.position);
  // Any press outside, and any button but the left one inside, drops the focus and still returns
  // false, leaving the press to others.
  if (down.button != widget::MouseButtonKind::Left || !inside) {
    if (focused_) {
      lose_focus();
      ctx.repaint = true;
    }
    return false;
  }
  ctx.repaint = true;
  // The bar is asked before the focus is taken, so scrolling with it neither focuses the editor
  // nor moves the caret.
  if (bar_event(event, ctx)) return true;
  focused_ = true;
  caret_to_point(down.position, ctx);
  // A plain press starts a new selection at the clicked place. With Shift an existing anchor
  // stays, so the selection stretches to the new caret.
  if (!ctx.modifiers.shift || !selection_.anchor) selection_.anchor = caret_offset();
  if (!ctx.modifiers.shift) selection_.dragging = true;
  ctx.cursor = CursorIcon::Text;
  return true;
}

void MultilineTextEditElement::move_horizontally(bool left, bool shift) {
  const std::size_t caret = caret_offset();
  // The target is found first, while the selection is still as it was; the next line may clear it.
  const std::size_t to = selection_.step(text_, caret, left, shift);
  selection_.extend_or_clear(caret, shift);
  caret_from(to);
  scroll_to_caret();
}

void MultilineTextEditElement::move_vertically(bool up, bool shift) {
  selection_.extend_or_clear(caret_offset(), shift);
  const std::size_t row = rows_.row_of(caret_line_, caret_column_);
  // On the first or last row the caret stays where it is, but the selection has already been
  // extended or cleared.
  if (up ? row == 0 : row + 1 >= rows_.count()) return;
  // Moves go by wrapped rows: column 25 in a row starting at 20 is 5 into it. A target row of 3
  // characters cuts that to 3, and the next move goes on from 3, as the earlier column is not
  // remembered.
  const std::size_t into = caret_column_ - rows_.range(row, lines_).start;
  const RowRange target = rows_.range(up ? row - 1 : row + 1, lines_);
  caret_line_ = target.line;
  caret_column_ = std::min(target.start + into, target.end);
  scroll_to_caret();
}

bool MultilineTextEditElement::handle_edit_key(KeyCode key, widget::EventCtx& ctx) {
  std::size_t caret = caret_offset();
  switch (key) {
    case KeyCode::Enter:
      // Shift+Enter still types a newline when Enter submits. Submitting leaves the text as it is;
      // emptying it is up to the owner.
      if (submit_on_enter_ && !ctx.modifiers.shift) {
        on_submit_(text_);
        return true;
      }
      selection_.replace(text_, caret, "\n");
      break;
    case KeyCode::Backspace:
    case KeyCode::Delete:
      // With nothing to erase the key is still taken, but on_change_ is not called.
      if (!selection_.erase(text_, caret, key == KeyCode::Backspace)) return true;
      break;
    case KeyCode::Escape:
      lose_focus();
      release_focus(ctx);
      return true;
    default:
      return false;
  }
  selection_.clear();
  edited(caret);
  scroll_to_caret();
  return true;
}

bool MultilineTextEditElement::handle_key(KeyCode key, widget::EventCtx& ctx) {
  const bool shift = ctx.modifiers.shift;
  if (ctx.modifiers.ctrl && key == KeyCode::A) {
    caret_from(selection_.select_all(text_));
    return true;
  }
  if (ctx.modifiers.ctrl && (key == KeyCode::C || key == KeyCode::X)) {
    // A read-only editor declines Ctrl+X and Ctrl+V so that others may use them, while copying and
    // selecting all still work.
    if (key == KeyCode::X && read_only_) return false;
    std::size_t caret = caret_offset();
    // An empty selection must stop here, before Ctrl+X edits anything; the key counts as handled
    // all the same.
    if (!copy_selection(text_, caret, selection_, ctx)) return true;
    if (key == KeyCode::X) {
      selection_.delete_selected(text_, caret);
      edited(caret);
    }
    return true;
  }
  if (ctx.modifiers.ctrl && key == KeyCode::V) {
    if (read_only_) return false;
    if (std::optional<std::string> pasted = ctx.clipboard_text()) {
      std::size_t caret = caret_offset();
      // Line breaks are kept, so this reads the clipboard directly and not through pasted_line().
      selection_.replace(text_, caret, *pasted);
      edited(caret);
      scroll_to_caret();
    }
    return true;
  }
  switch (key) {
    case KeyCode::Home:
    case KeyCode::End: {
      selection_.extend_or_clear(caret_offset(), shift);
      // Home and End stop at the edges of the wrapped row, not of the whole line.
      const RowRange range = rows_.range(rows_.row_of(caret_line_, caret_column_), lines_);
      caret_column_ = key == KeyCode::Home ? range.start : range.end;
      return true;
    }
    case KeyCode::Left:
    case KeyCode::Right: move_horizontally(key == KeyCode::Left, shift); return true;
    case KeyCode::Up:
    case KeyCode::Down: move_vertically(key == KeyCode::Up, shift); return true;
    default: return !read_only_ && handle_edit_key(key, ctx);
  }
}

bool MultilineTextEditElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  bool handled = false;
  // Moves, presses and releases return directly and skip the repaint request at the end, so their
  // handlers must ask for it themselves.
  if (event.is<InputEvent::MouseMove>()) return handle_move(event, ctx);
  if (event.is<InputEvent::MouseDown>()) return handle_press(event, ctx);
  if (const auto* up = event.as<InputEvent::MouseUp>()) {
    if (up->button != widget::MouseButtonKind::Left) return false;
    return bar_event(event, ctx) || selection_.end_drag(caret_offset());
  }
  if (const auto* wheel = event.as<InputEvent::MouseWheel>()) {
    if (!contains(bounds(), wheel->position)) return false;
    // Each wheel event moves one row, whatever the size of its delta. At either end it is
    // declined, which lets a scroller around the editor take it.
    if (wheel->delta < 0 && scroll_top_ < max_scroll()) scroll_to(scroll_top_ + 1);
    else if (wheel->delta > 0 && scroll_top_ > 0) scroll_to(scroll_top_ - 1);
    else return false;
    handled = true;
  } else if (const auto* dbl = event.as<InputEvent::DoubleClick>()) {
    if (dbl->button != widget::MouseButtonKind::Left || !contains(bounds(), dbl->position)) return false;
    focused_ = true;
    caret_to_point(dbl->position, ctx);
    caret_from(selection_.select_word(text_, caret_offset()));
    handled = true;
  } else if (event.is<InputEvent::FocusGained>() || event.is<InputEvent::FocusLost>()) {
    focused_ = event.is<InputEvent::FocusGained>();
    if (!focused_) selection_.clear();
    zss::set_interaction_state(mutable_fields(), {.hovered = hovered_, .focused = focused_});
    ctx.ime = widget::ImeRequest{.enable = focused_, .area = bounds()};
    if (focused_) ctx.ime_text = text_;
    handled = true;
  } else if (!focused_) {
    // From here on events need the focus, so the pointer and focus branches have to stay above
    // this one.
    return false;
  } else if (const auto* key = event.as<InputEvent::KeyDown>()) {
    handled = handle_key(key->key.code, ctx);
  } else if (event.is<InputEvent::ImePreedit>() || event.is<InputEvent::ImeEnabled>() ||
             event.is<InputEvent::ImeDisabled>()) {
    // Taken without effect: this editor shows no composition, and the text arrives with the
    // commit.
    return true;
  } else if (read_only_) {
    return false;
  } else {
    // With Ctrl held the character belongs to a shortcut; without this test Ctrl+V could also type
    // a "v".
    if (event.is<InputEvent::CharInput>() && ctx.modifiers.ctrl) return false;
    const std::optional<std::string> typed = typed_text(event);
    // Control characters end here, so one that accompanies Enter or Backspace is not typed on top
    // of the edit the key has made.
    if (!typed) return false;
    std::size_t caret = caret_offset();
    selection_.replace(text_, caret, *typed);
    edited(caret);
    handled = true;
  }
  if (handled) {
    ctx.repaint = true;
    ctx.dirty |= widget::DIRTY_PAINT;
  }
  return handled;
}

bool MultilineTextEditElement::tick(std::chrono::nanoseconds elapsed) {
  return mutable_fields().transitions.tick(scroll::seconds_of(elapsed));
}

std::optional<widget::A11yInfo> MultilineTextEditElement::accessibility() const {
  widget::A11yInfo info{.value = text_, .role = widget::A11yRole::TextInput, .focused = focused_};
  if (!placeholder_.empty()) info.placeholder = placeholder_;
  return info;
}

}  // namespace qelt2::widgets::text_edit
