/*
 * Keeps a text box and its drop-down list in step. Input changes edit_, whose text is copied to
 * text_; the filter turns that into filtered_, a list of indices into items_, which the list draws
 * and picks from. Rows and the highlight are positions in filtered_, so a row has to go through
 * filtered_ to reach its item. open_list picks the side and registers the overlay region, and
 * close_list must release it, so open_ is changed only through these two.
 */
#include "qelt2/widgets/popup/combobox.h"

#include <cmath>

#include "qelt2/core/rect_contains.h"
#include "qelt2/core/utf8.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/text/measurement.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/one_line.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/popup/placement.h"
#include "qelt2/widgets/popup/popup_frame.h"
#include "qelt2/widgets/popup/shown_rows.h"
#include "qelt2/widgets/style_lengths.h"
#include "qelt2/widgets/text_edit/editor_input.h"
#include "qelt2/widgets/visual/icon.h"

namespace qelt2::widgets::popup {
namespace {

namespace dl = render::display_list;
using widget::InputEvent;
using widget::KeyCode;

constexpr float kBoxHeight = 40;
// Left padding shared by the box, the rows and the mapping from a press to the caret. The widths
// in the paint code count on it: 40 is this inset plus 28 for the arrow, and 24 is the inset on
// both sides.
constexpr float kInset = 12;
constexpr float kRadius = 8;
// Used both for drawing and for finding the character under a press; if the two differed, the
// caret would land beside the pointer.
constexpr float kTextSize = 14;
using visual::icons::EXPAND_LESS;
using visual::icons::EXPAND_MORE;

// The byte offset of the character index, or the end.
std::size_t byte_of_char(std::string_view text, std::size_t index) {
  // Characters can take several bytes: in "éa", index 1 is byte 2. An index past the end stops at
  // the text's size.
  std::size_t offset = 0;
  for (std::size_t i = 0; i < index && offset < text.size(); ++i) utf8::decode_at(text, offset);
  return offset;
}

}  // namespace

std::unique_ptr<widget::Element> Combobox::build() const { return std::make_unique<ComboboxElement>(*this); }

// filtered_ stays empty here; it is filled when the list opens or the widget is updated.
ComboboxElement::ComboboxElement(const Combobox& widget) {
  take(widget);
  edit_.reset(text_);
  filter_.set_items(items_);
}

// Copies the widget's values only. The editor and the filter keep their old contents until the
// caller brings them into line.
void ComboboxElement::take(const Combobox& widget) {
  items_ = widget.items;
  text_ = widget.text;
  placeholder_ = widget.placeholder;
  width_ = widget.width;
  on_change_ = widget.on_change;
}

void ComboboxElement::update_from(const Combobox& combobox) {
  // Both comparisons need the old values, so they come before take overwrites them.
  const bool new_items = combobox.items != items_;
  // The open list is placed from the box's bounds and its own rows, not by layout.
  const bool resized = combobox.width != width_;
  take(combobox);
  // The page echoing what was typed keeps the caret.
  if (text_ != edit_.text) edit_.reset(text_);
  // The filter gets the new items before refilter runs. filtered_ holds indices into items_, so
  // old ones could point past the end of a shorter list.
  if (new_items) filter_.set_items(items_);
  refilter();
  mark_updated(resized);
}

void ComboboxElement::attach(widget::tree::WidgetTree& tree) { text_measurer_ = tree.services().text_measurer; }

void ComboboxElement::read_style(const zss::ComputedStyle& style) { read_popup_style(palette_, style); }

// A width from the style wins over the one set on the widget.
std::optional<zss::StyleSize> ComboboxElement::width() const { return fields().width ? fields().width : width_; }

// Without a width the box fills the space offered; with one it is held to that space. A width of
// 50% in a space of 300 gives 150.
widget::Element::Size ComboboxElement::measure(const Constraints& c) {
  const float w = width() ? at_most(resolve_length(width(), c.max_width).value_or(0), c.max_width) : c.max_width;
  return store_size({w, kBoxHeight});
}

// Ignores the available space, so a percentage resolves against a fixed reference here and can
// differ from what measure returns.
widget::tree::layout::SizeRequest ComboboxElement::size_request(float, float) const {
  return {resolve_request(width(), PERCENT_REFERENCE), kBoxHeight};
}

void ComboboxElement::refilter() { filtered_ = filter_.matching(text_); }

// The box counts as 40 high for placement, whatever its real height.
Rect ComboboxElement::list_rect() const {
  const Rect b = bounds();
  const Rect field{b.x, b.y, b.width, kBoxHeight};
  return popup_rect(field, popup_height(static_cast<float>(filtered_.size()) * ROW_HEIGHT, palette_), open_above_);
}

void ComboboxElement::open_list(widget::EventCtx& ctx) {
  // The text may have changed since the last filtering, for example through choose. The row count
  // must be current before the height and the side are worked out from it.
  refilter();
  const Rect b = bounds();
  const Rect field{b.x, b.y, b.width, kBoxHeight};
  const float h = popup_height(static_cast<float>(filtered_.size()) * ROW_HEIGHT, palette_);
  open_ = true;
  open_above_ = popup::opens_above(field, h, ctx.viewport_size.height);
  register_region(ctx, overlay_region(field, h, open_above_));
}

void ComboboxElement::close_list(widget::EventCtx& ctx) {
  open_ = false;
  release_region(ctx);
}

// Runs after a change made in the editor. The callback comes last, so the page's code meets an
// element whose text, rows and open state already agree.
void ComboboxElement::edited(widget::EventCtx& ctx) {
  text_ = edit_.text;
  refilter();
  if (!open_) open_list(ctx);
  on_change_(text_);
}

// Turns a row into an item index, or into nothing if the row is absent, past the end or disabled.
// The range check matters because the highlight can outlive the rows it was set on.
std::optional<std::size_t> ComboboxElement::choosable(std::optional<std::size_t> row) const {
  if (!row || *row >= filtered_.size()) return std::nullopt;
  const std::size_t item = filtered_[*row];
  if (items_[item].disabled) return std::nullopt;
  return item;
}

// Leaves filtered_ as it was, so callers close the list as well. The next opening filters by the
// chosen label.
void ComboboxElement::choose(std::size_t item) {
  edit_.reset(items_[item].label);
  text_ = edit_.text;
  on_change_(text_);
}

std::optional<std::size_t> ComboboxElement::row_at(Point point) const {
  const Rect list = list_rect();
  if (!contains(list, point)) return std::nullopt;
  // The scroll offset is added back before dividing: with 36 pixel rows, 5 below the top and
  // scrolled by 160, 165 / 36 gives row 4.
  return static_cast<std::size_t>(std::floor((point.y - list.y + scroll_) / ROW_HEIGHT));
}

bool ComboboxElement::handle_press(const InputEvent& event, Point point, widget::EventCtx& ctx) {
  if (contains(bounds(), point)) {
    focused_ = true;
    // The end of the text is the fallback when there is no measurer to find the character under
    // the pointer.
    edit_.move_to(edit_.text.size());
    if (ctx.text_measurer) {
      // A press in the left padding counts as the start of the text. The measurer gives a
      // character index, while the caret is a byte offset, hence the conversion.
      const float x = std::fmax(point.x - (bounds().x + kInset), 0.0f);
      edit_.move_to(byte_of_char(edit_.text, ctx.text_measurer->index_at_x(edit_.text, kTextSize, x)));
    }
    if (open_) {
      close_list(ctx);
    } else {
      open_list(ctx);
    }
    return true;
  }
  if (!open_) {
    if (focused_) {
      focused_ = false;
      // Set by hand because handle_event marks a repaint only for handled events, and this press
      // is left for other widgets.
      ctx.dirty |= widget::DIRTY_PAINT;
    }
    return false;
  }
  if (contains(list_rect(), point)) {
    const ShownRows rows = shown_rows(list_rect(), scroll_, filtered_.size());
    const std::optional<std::size_t> shown = rows_.handle(event, rows.rects, ctx).part;
    // The pressed part counts from the first visible row, so rows.first is added to get the
    // position in filtered_. A disabled row uses up the press and the list stays open.
    if (const auto item = shown ? choosable(rows.first + *shown) : std::nullopt) {
      // Closes first, so the page's callback runs with the list already gone.
      close_list(ctx);
      choose(*item);
    }
    return true;
  }
  close_list(ctx);
  focused_ = false;
  return true;
}

bool ComboboxElement::handle_key(KeyCode key, widget::EventCtx& ctx) {
  switch (key) {
    case KeyCode::Escape:
      if (open_) close_list(ctx);
      focused_ = false;
      return true;
    case KeyCode::Enter:
      // Enter is used up even with the list closed.
      if (!open_) return true;
      // A disabled or missing highlight changes nothing, but the list closes all the same, unlike
      // a press on a disabled row.
      if (const auto item = choosable(highlighted_)) choose(*item);
      close_list(ctx);
      return true;
    case KeyCode::Up:
      if (!open_) return false;
      if (highlighted_ && *highlighted_ > 0) --*highlighted_;
      return true;
    case KeyCode::Down:
      if (!open_) return false;
      // With no highlight, Down starts at row 0, even in an empty list; choosable turns that row
      // down. Neither arrow wraps at the ends.
      if (!highlighted_) {
        highlighted_ = 0;
      } else if (*highlighted_ + 1 < filtered_.size()) {
        ++*highlighted_;
      }
      return true;
    default: {
      // The remaining keys go to the editor. Moving the caret counts as handled, but only a
      // changed text filters and reports.
      const LineKey effect = edit_.press(key);
      if (effect == LineKey::Edited) edited(ctx);
      return effect != LineKey::Other;
    }
  }
}

bool ComboboxElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  bool handled = false;
  if (const auto* move = event.as<InputEvent::MouseMove>()) {
    if (contains(bounds(), move->position)) {
      ctx.cursor = CursorIcon::Text;
      return true;
    }
    // list_rect gives a rectangle even while the list is closed, so open_ has to be checked first.
    const auto row = open_ ? row_at(move->position) : std::nullopt;
    if (!row) return false;
    ctx.cursor = CursorIcon::Pointer;
    // The pointer and the arrow keys share one highlight; a repaint is asked for only when it
    // moves to another row.
    if (row != highlighted_) {
      highlighted_ = row;
      ctx.dirty |= widget::DIRTY_PAINT;
    }
    return true;
  }
  if (const auto* down = event.as<InputEvent::MouseDown>()) {
    handled = down->button == widget::MouseButtonKind::Left && handle_press(event, down->position, ctx);
  } else if (const auto* wheel = event.as<InputEvent::MouseWheel>()) {
    if (!open_ || !contains(list_rect(), wheel->position)) return false;
    // The limit is what the list cannot show at its own height.
    scroll_ = scrolled(scroll_, wheel->delta, static_cast<float>(filtered_.size()) * ROW_HEIGHT, list_rect().height);
    handled = true;
  } else if (const auto* key = event.as<InputEvent::KeyDown>()) {
    handled = focused_ && handle_key(key->key.code, ctx);
  } else if (text_edit::is_typing(event)) {
    // A character typed with Ctrl held is left unhandled, so that it does not end up in the text.
    if (!focused_ || (event.is<InputEvent::CharInput>() && ctx.modifiers.ctrl)) return false;
    const LineKey effect = edit_.input(event);
    if (effect == LineKey::Other) return false;
    if (effect == LineKey::Edited) {
      // The highlight is a position in the old filtered rows and would mark a different item once
      // they change.
      highlighted_.reset();
      edited(ctx);
    }
    handled = true;
  } else if (event.is<InputEvent::FocusGained>()) {
    focused_ = true;
    handled = true;
  } else if (event.is<InputEvent::FocusLost>()) {
    focused_ = false;
    // Losing the focus closes the list without choosing the highlighted row.
    if (open_) close_list(ctx);
    highlighted_.reset();
    handled = true;
  }
  if (handled) ctx.dirty |= widget::DIRTY_PAINT;
  return handled;
}

void ComboboxElement::paint(dl::DisplayList& list, const Rect&) {
  const zss::StyleFields& f = fields();
  const Rect b = bounds();
  const Look field = field_colors(f, Color::from_hex("#1F2937"));
  const Color half = widgets::with_alpha(field.text, 0.5f);
  paint_box(list, b,
            {.fill = field.fill,
             .radii = dl::CornerRadii::all(kRadius),
             .border = focused_ ? dl::Border{field.accent, 2} : dl::Border{field.border, 1}});
  // The text ends 28 pixels before the right edge, exactly where the arrow icon begins.
  const Rect text_box{b.x + kInset, b.y + 13, b.width - 40, 16};
  if (text_.empty()) {
    push_one_line(list, placeholder_, text_box, half, {.size = kTextSize}, text_measurer_);
  } else {
    list.push_text(text_, text_box, field.text, kTextSize);
  }
  if (focused_) {
    list.push_caret(text_, caret(), f.font_weight.value_or(400), field.accent, b.x + kInset, b.y + 10, 20, kTextSize,
                    std::nullopt);
  }
  list.push_text(open_ ? EXPAND_LESS : EXPAND_MORE, {b.x + b.width - 28, b.y + 15, 16, 12}, half, kTextSize);
  // With no matches nothing is drawn, though the list still counts as open and shows again as soon
  // as a row matches.
  if (open_ && !filtered_.empty()) paint_list(list, resolve_popup_colors(palette_, field, 0.95f));
}

void ComboboxElement::paint_list(dl::DisplayList& list, const PopupColors& c) const {
  const Rect p = list_rect();
  const Rect inner{p.x + 1, p.y + 1, std::fmax(0.0f, p.width - 2), std::fmax(0.0f, p.height - 2)};
  const PopupFrame frame{.rect = p, .radii = dl::CornerRadii::all(kRadius), .fill = c.background, .border = c.border,
                         .inside = inner};
  begin_popup(list, frame);
  // Only rows that are at least partly visible are drawn. For ten 36 pixel rows in a 200 high
  // list, scroll 0 gives rows 0 to 5 and scroll 160 gives rows 4 to 9.
  const std::size_t first = static_cast<std::size_t>(std::fmax(0.0f, std::floor(scroll_ / ROW_HEIGHT)));
  const std::size_t end = std::min(filtered_.size(), static_cast<std::size_t>(std::fmax(0.0f, std::ceil((p.height + scroll_) / ROW_HEIGHT))));
  for (std::size_t row = first; row < end; ++row) {
    const input::DropdownItem& item = items_[filtered_[row]];
    const float top = p.y + static_cast<float>(row) * ROW_HEIGHT - scroll_;
    const bool lit = highlighted_ == row;
    if (lit) {
      // A partly scrolled row has its highlight cut to the inside of the frame, so it does not
      // cover the border.
      const float y0 = std::fmax(top, inner.y);
      const float y1 = std::fmin(top + ROW_HEIGHT, inner.y + inner.height);
      // The first and last visible rows follow the frame's corners; 7 is the radius of 8 less the
      // 1 pixel border.
      const float top_r = row == first ? 7 : 0;
      const float bottom_r = row + 1 == end ? 7 : 0;
      list.push_rounded_rect({p.x + 1, y0, p.width - 2, y1 - y0}, c.hover_background, {top_r, top_r, bottom_r, bottom_r});
    }
    // Disabled wins over highlighted: such a row gets the hover background but keeps its faded
    // text.
    const Color text = item.disabled ? widgets::with_alpha(c.text, 0.5f) : lit ? c.hover_text : c.text;
    push_one_line(list, item.label, {p.x + kInset, top + 11, p.width - 24, 16}, text, {.size = kTextSize}, text_measurer_);
  }
  end_popup(list, frame);
}

std::optional<widget::A11yInfo> ComboboxElement::accessibility() const {
  return widget::A11yInfo{.value = text_, .role = widget::A11yRole::ComboBox};
}

}  // namespace qelt2::widgets::popup
