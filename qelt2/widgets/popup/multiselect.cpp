/*
 * Lays out, paints and handles input for a field of chips with a popup list of check boxes.
 * chip_layout serves measure, paint_field and press_field, so height, drawing and the crosses' hit
 * zones agree. listed_count and listed_item map popup rows to items, through filtered_ while a
 * search is typed, for presses and painting alike. In handle_event, presses on the field go
 * through press_ before the popup and the search bar see them. toggle reports a changed selection
 * through on_change_; selected_ itself changes when update_from takes a new widget value.
 */
#include "qelt2/widgets/popup/multiselect.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "qelt2/core/rect_contains.h"
#include "qelt2/core/utf8.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/label_width.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/one_line.h"
#include "qelt2/widgets/text_edit/editor_input.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/popup/placement.h"
#include "qelt2/widgets/popup/popup_frame.h"
#include "qelt2/widgets/popup/shown_rows.h"
#include "qelt2/widgets/style_lengths.h"
#include "qelt2/widgets/visual/icon.h"

namespace qelt2::widgets::popup {
namespace {

namespace dl = render::display_list;
using widget::InputEvent;
using widget::KeyCode;

constexpr float kFieldHeight = 40;
constexpr float kSearchHeight = 40;
constexpr float kChipHeight = 26;
// The 26 px chip height plus a 4 px gap, the gap ChipCursor also leaves between chips on a line.
constexpr float kLinePitch = 30;
constexpr float kOverflowWidth = 50;
// paint_field draws the cross from 16 px before the chip's right edge, so the pressable zone
// starts where the glyph does.
constexpr float kCrossZone = 16;
constexpr float kChipRadius = 13;
constexpr float kCheckRadius = 3;
constexpr float kSearchRadius = 6;
constexpr Color kWhite{1, 1, 1, 1};
using visual::icons::CHECK;
using visual::icons::EXPAND_LESS;
using visual::icons::EXPAND_MORE;
using visual::icons::SEARCH;

// Where chips of the given widths go in a field: the cursor wraps to the next line before a
// chip that would run into the chevron's room.
class ChipCursor {
 public:
  explicit ChipCursor(const Rect& field) : field_(field), x_(field.x + 8), y_(field.y + 6) {}
  Rect place(float width) {
    // The first test keeps a chip that starts a line where it is even if too wide, as another wrap
    // would give no more room. In a field 300 wide the limit is 260: chips of 100, 100 and 80
    // start at 8 and 112, then 216 - 8 + 80 = 288 is too much, so the third starts at 8 on the
    // next line.
    if (x_ > field_.x + 9 && x_ - field_.x - 8 + width > field_.width - 40) {
      x_ = field_.x + 8;
      y_ += kLinePitch;
    }
    const Rect r{x_, y_, width, kChipHeight};
    x_ += width + 4;
    return r;
  }

 private:
  Rect field_;
  float x_;
  float y_;
};

}  // namespace

std::unique_ptr<widget::Element> Multiselect::build() const { return std::make_unique<MultiselectElement>(*this); }

// The filter reads items_, so take comes first. chip_widths_ needs one slot per item, as
// chip_width indexes it by item.
MultiselectElement::MultiselectElement(const Multiselect& widget) : chip_widths_(widget.items.size()) {
  take(widget);
  filter_.set_items(items_);
}

void MultiselectElement::take(const Multiselect& widget) {
  items_ = widget.items;
  selected_ = widget.selected;
  placeholder_ = widget.placeholder;
  width_ = widget.width;
  max_chips_ = widget.max_chips;
  searchable_ = widget.searchable;
  on_change_ = widget.on_change;
}

// Both comparisons need the old fields, so they run before take overwrites them. The open state
// and the search text survive an update.
void MultiselectElement::update_from(const Multiselect& multiselect) {
  const bool resized = changes_layout(multiselect);
  const bool new_items = multiselect.items != items_;
  take(multiselect);
  reported_.reset();
  // The filtered rows index the items, so only new items filter again (and scroll back).
  if (new_items) {
    // The filter needs the new labels before refilter matches against them, and the width cache
    // must fit the new item count before chip_layout indexes it.
    filter_.set_items(items_);
    chip_widths_.assign(items_.size(), std::nullopt);
    if (searchable_ && !search_.text.empty()) refilter();
  }
  mark_updated(resized);
}

// The chips set the height: which are shown, their labels and the width they wrap in.
bool MultiselectElement::changes_layout(const Multiselect& next) const {
  // Labels of unselected items and the list's length count too, so a relayout may give the same
  // size. An item that differs only in being disabled does not count.
  const auto labels_differ =
      !std::ranges::equal(next.items, items_, {}, &input::DropdownItem::label, &input::DropdownItem::label);
  return labels_differ || next.selected != selected_ || next.width != width_ || next.max_chips != max_chips_;
}

void MultiselectElement::attach(widget::tree::WidgetTree& tree) {
  text_measurer_ = tree.services().text_measurer;
  // Drops widths measured before this tree's text measurer was known, so chip_width measures again
  // with it.
  chip_widths_.assign(items_.size(), std::nullopt);
}

void MultiselectElement::read_style(const zss::ComputedStyle& style) {
  read_popup_style(palette_, style);
  chip_style_ = read_part_style(style, "chip");
  more_chip_style_ = read_part_style(style, "more-chip");
  search_style_ = read_part_style(style, "search");
  check_style_ = read_part_style(style, "check");
  checked_style_ = read_part_style(style, "checked");
}

std::optional<zss::StyleSize> MultiselectElement::width() const { return fields().width ? fields().width : width_; }

// Measures a label on first use and keeps the result; the item must be an index into items_. A
// label 40 wide gives a chip of 68: the text starts at 8 with 44 px of room, and the cross starts
// at 52.
float MultiselectElement::chip_width(std::size_t item) {
  std::optional<float>& cached = chip_widths_[item];
  if (!cached) cached = widgets::label_width(text_measurer_, items_[item].label, {.size = 11}, 0.65f) + 28;
  return *cached;
}

// Places chips in selection order up to the limit, then one for the rest. For {0, 1, 2, 4, 5} and
// a limit of 2, items 0 and 1 get chips and the last chip stands for 3 more. Not const, because
// chip_width fills its cache.
std::vector<PlacedChip> MultiselectElement::chip_layout(const Rect& field) {
  std::vector<PlacedChip> chips;
  ChipCursor cursor(field);
  const Selection& selected = selected_;
  const std::size_t shown = max_chips_ ? std::min(*max_chips_, selected.size()) : selected.size();
  for (std::size_t i = 0; i < shown; ++i) {
    const std::size_t item = selected[i];
    // An index past the item list gets no chip, as the width and label lookups would read beyond
    // their vectors; it still counts towards the limit.
    if (item >= items_.size()) continue;
    chips.push_back({cursor.place(chip_width(item)), item});
  }
  if (shown < selected.size()) chips.push_back({cursor.place(kOverflowWidth), std::nullopt});
  return chips;
}

// The height follows the chips as paint lays them out at this width.
widget::Element::Size MultiselectElement::measure(const Constraints& c) {
  // Without a width of its own the field takes what is offered; a width that cannot be resolved
  // gives 0.
  const float w = width() ? at_most(resolve_length(width(), c.max_width).value_or(0), c.max_width) : c.max_width;
  float h = kFieldHeight;
  const std::vector<PlacedChip> chips = chip_layout({0, 0, w, kFieldHeight});
  // The last chip is on the lowest line, so its y gives the height: y 6 gives 0 + 30 + 12 = 42,
  // and y 36, on the second line, gives 72.
  if (!chips.empty()) h = std::fmax(kFieldHeight, chips.back().rect.y - 6 + kLinePitch + 12);
  return store_size({w, h});
}

// Leaves the height open, since it depends on how the chips wrap.
widget::tree::layout::SizeRequest MultiselectElement::size_request(float, float) const {
  return {resolve_request(width(), PERCENT_REFERENCE), std::nullopt};
}

// Must choose by the same test as listed_item. An empty search lists the items directly, which is
// why open_popup can clear filtered_.
std::size_t MultiselectElement::listed_count() const {
  return searchable_ && !search_.text.empty() ? filtered_.size() : items_.size();
}

// The row must be below listed_count(), as nothing checks it here. With filtered_ {0, 2}, row 1 is
// item 2.
std::size_t MultiselectElement::listed_item(std::size_t row) const {
  return searchable_ && !search_.text.empty() ? filtered_[row] : row;
}

float MultiselectElement::content_height(std::size_t rows) const {
  return (searchable_ ? kSearchHeight : 0) + static_cast<float>(rows) * ROW_HEIGHT;
}

// The height follows the rows listed now, while the side stays the one chosen in open_popup, so
// the popup does not jump across the field as a search narrows the list.
Rect MultiselectElement::popup_rect() const {
  return popup::popup_rect(bounds(), popup_height(content_height(listed_count()), palette_), open_above_);
}

float MultiselectElement::list_top() const { return popup_rect().y + (searchable_ ? kSearchHeight : 0); }

// highlighted_ is a row number and would point at another item after filtering; the old scroll
// offset could lie beyond a shorter list.
void MultiselectElement::refilter() {
  filtered_ = filter_.matching(search_.text);
  scroll_ = 0;
  highlighted_.reset();
}

// Reports the selection with the item added or taken out; the field keeps showing its own
// until the page passes the new one back.
void MultiselectElement::toggle(std::size_t item) {
  Selection selection = reported_.current(selected_);
  // A newly chosen item goes to the end, so chips stand in the order of choosing: toggling item 4
  // turns {1} into {1, 4}, toggling item 1 turns it into {}.
  if (const auto at = std::ranges::find(selection, item); at != selection.end()) {
    selection.erase(at);
  } else {
    selection.push_back(item);
  }
  // Has to come before the callback, which takes the vector by move.
  reported_.report(selection);
  on_change_(std::move(selection));
}

// The search starts afresh, but scroll and highlight stay as they were when the list was last
// open.
void MultiselectElement::open_popup(widget::EventCtx& ctx) {
  open_ = true;
  search_.reset();
  filtered_.clear();
  caret_time_ = 0;
  // The full item count is the most rows a search can leave, so the side and the overlay region
  // are settled for the tallest list.
  const float h = popup_height(content_height(items_.size()), palette_);
  open_above_ = popup::opens_above(bounds(), h, ctx.viewport_size.height);
  register_region(ctx, overlay_region(bounds(), h, open_above_));
}

// A press on the field keeps the text until the next open_popup; Escape and a press outside clear
// it at once.
void MultiselectElement::close_popup(widget::EventCtx& ctx, bool clear_search) {
  open_ = false;
  if (clear_search) search_.reset();
  release_region(ctx);
}

// Crosses are tried first, so removing a chip neither opens nor closes the list. The "+N" chip has
// no item and falls through to toggle_popup.
bool MultiselectElement::press_field(Point point, widget::EventCtx& ctx) {
  for (const PlacedChip& chip : chip_layout(bounds())) {
    const Rect cross{chip.rect.x + chip.rect.width - kCrossZone, chip.rect.y, kCrossZone, kChipHeight};
    if (!chip.item || !contains(cross, point)) continue;
    toggle(*chip.item);
    return true;
  }
  toggle_popup(ctx);
  return true;
}

void MultiselectElement::toggle_popup(widget::EventCtx& ctx) {
  if (open_) {
    close_popup(ctx, false);
  } else {
    open_popup(ctx);
  }
}

// A press on an enabled row toggles its item; the list stays open.
bool MultiselectElement::press(const InputEvent& event, Point point, widget::EventCtx& ctx) {
  if (contains(bounds(), point)) return press_field(point, ctx);
  if (!open_) return false;
  const Rect p = popup_rect();
  if (!contains(p, point)) {
    close_popup(ctx, true);
    return true;
  }
  // Rows are taken from the part of the popup below the search bar. The part pressed counts from
  // the first row shown: with rows.first 5, part 2 is listed row 7.
  const ShownRows rows = shown_rows({p.x, list_top(), p.width, p.y + p.height - list_top()}, scroll_, listed_count());
  const std::optional<std::size_t> shown = rows_.handle(event, rows.rects, ctx).part;
  if (!shown) return true;
  const std::size_t item = listed_item(rows.first + *shown);
  if (!items_[item].disabled) toggle(item);
  return true;
}

bool MultiselectElement::move(Point point, widget::EventCtx& ctx) {
  if (contains(bounds(), point)) {
    ctx.cursor = CursorIcon::Pointer;
    return true;
  }
  if (!open_ || !contains(popup_rect(), point)) return false;
  ctx.cursor = CursorIcon::Pointer;
  if (point.y >= list_top()) {
    // Scrolling moves rows up, so the offset is added back: 40 px below the list's top with 72
    // scrolled, 112 / 36 gives row 3. An empty highlighted_ compares unequal to a row, so the
    // first row entered is lit too.
    const auto row = static_cast<std::size_t>(std::floor((point.y - list_top() + scroll_) / ROW_HEIGHT));
    if (row != highlighted_) {
      highlighted_ = row;
      // Set here because handle_event returns a move's result before its own repaint mark.
      ctx.dirty |= widget::DIRTY_PAINT;
    }
  }
  return true;
}

// Returns false for keys that search_ leaves alone, so they stay unhandled. A key it takes filters
// again even if the text did not change, as with Backspace in an empty search.
bool MultiselectElement::edit_search(const InputEvent& event) {
  if (!open_ || !searchable_) return false;
  if (const auto* key = event.as<InputEvent::KeyDown>()) {
    if (search_.press(key->key.code) == LineKey::Other) return false;
  } else if (text_edit::is_typing(event)) {
    if (search_.input(event) == LineKey::Other) return false;
  } else {
    return false;
  }
  refilter();
  // Restarts the blink in its visible half, so the caret shows right after an edit.
  caret_time_ = 0;
  return true;
}

// The field is a press target like a button: a press opens and closes the list (or removes
// the chip under the cross), and so do Enter and Space while focused.
bool MultiselectElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  if (const auto* m = event.as<InputEvent::MouseMove>()) return move(m->position, ctx);
  bool handled = false;
  const auto* down = event.as<InputEvent::MouseDown>();
  const auto* key = event.as<InputEvent::KeyDown>();
  // A space typed into the open search is text, not a press.
  const bool typing = key && open_ && searchable_ && key->key == KeyCode::Space;
  // Escape skips press_ to reach its own branch below, and a Space typed into the search skips it
  // so that the list does not close.
  const widgets::PressResult result =
      typing || (key && key->key == KeyCode::Escape) ? widgets::PressResult{} : press_.handle(event, bounds(), ctx);
  if (result.handled) {
    if (result.activated && down) {
      // A pointer press may land on a chip's cross; activation by key has no such target and
      // toggles the popup.
      press_field(*result.activated, ctx);
    } else if (result.activated) {
      toggle_popup(ctx);
    }
    handled = !event.is<InputEvent::MouseUp>();
  } else if (down) {
    handled = down->button == widget::MouseButtonKind::Left && press(event, down->position, ctx);
  } else if (const auto* wheel = event.as<InputEvent::MouseWheel>()) {
    const Rect popup = popup_rect();
    if (!open_ || !contains(popup, wheel->position)) return false;
    scroll_ = scrolled(scroll_, wheel->delta, content_height(listed_count()), popup.height);
    // Counts as handled even at the end of the list, where the offset cannot grow.
    handled = true;
  } else if (key && key->key.code == KeyCode::Escape) {
    if (!open_) return false;
    close_popup(ctx, true);
    handled = true;
  } else {
    handled = edit_search(event);
  }
  if (handled) ctx.dirty |= widget::DIRTY_PAINT;
  return handled;
}

std::optional<widget::A11yInfo> MultiselectElement::accessibility() const {
  return widget::A11yInfo{.description = placeholder_.empty() ? std::nullopt : std::optional(placeholder_),
                          .role = widget::A11yRole::ComboBox,
                          .focused = press_.focused(),
                          .expanded = open_};
}

// Advances the caret's clock, in seconds, while a searchable list is open; otherwise it asks for
// no repaint.
bool MultiselectElement::tick(std::chrono::nanoseconds elapsed) {
  if (!is_animating()) return false;
  caret_time_ += std::chrono::duration<float>(elapsed).count();
  mark_dirty(widget::DIRTY_PAINT);
  return true;
}

void MultiselectElement::paint(dl::DisplayList& list, const Rect&) {
  const Look field = field_colors(fields(), Color::from_hex("#1F2937"));
  paint_field(list, field);
  if (open_) paint_popup(list, resolve_popup_colors(palette_, field, 0.95f));
}

void MultiselectElement::paint_field(dl::DisplayList& list, const Look& c) {
  const Rect b = bounds();
  const Color half = widgets::with_alpha(c.text, 0.5f);
  paint_box(list, b,
            {.fill = c.fill,
             .radii = dl::CornerRadii::all(8),
             .border = open_ || press_.focus_visible() ? dl::Border{c.accent, 2} : dl::Border{c.border, 1}});
  if (selected_.empty()) {
    push_one_line(list, placeholder_, {b.x + 12, b.y + (b.height - 14) / 2, b.width - 40, 16}, half, {.size = 14},
                  text_measurer_);
  } else {
    // Ends 32 px before the right edge, the limit ChipCursor wraps at, so a chip wider than the
    // line is cut before the chevron.
    list.push_clip({b.x, b.y, b.width - 32, b.height});
    // Must match the count in chip_layout, or "+N" would not agree with the chips left out.
    const std::size_t shown = max_chips_ ? std::min(*max_chips_, selected_.size()) : selected_.size();
    for (const PlacedChip& chip : chip_layout(b)) {
      const Rect& r = chip.rect;
      if (!chip.item) {
        paint_box(list, r, part_box(more_chip_style_, {.background = widgets::with_alpha(c.text, 0.15f), .radius = kChipRadius}));
        list.push_text_centered(fmt::format("+{}", selected_.size() - shown), r, half, 11);
        continue;
      }
      paint_box(list, r,
                part_box(chip_style_,
                         {.background = widgets::with_alpha(c.accent, 0.15f),
                          .border = widgets::with_alpha(c.accent, 0.3f),
                          .border_width = 1,
                          .radius = kChipRadius}));
      list.push_text(items_[*chip.item].label, {r.x + 8, r.y + 7.5f, r.width - 24, 12}, c.text, 11);
      list.push_text("✕", {r.x + r.width - 16, r.y + 8, 10, 10}, half, 9);
    }
    list.pop_clip();
  }
  list.push_text(open_ ? EXPAND_LESS : EXPAND_MORE, {b.x + b.width - 28, b.y + (b.height - 10) / 2, 16, 12}, half, 14);
}

void MultiselectElement::paint_search(dl::DisplayList& list, const PopupColors& c, const Rect& p) const {
  const Color half = widgets::with_alpha(c.text, 0.5f);
  paint_box(list, {p.x + 8, p.y + 4, p.width - 16, 32},
            part_box(search_style_, {.background = c.background, .border = c.accent, .border_width = 1.5f, .radius = kSearchRadius}));
  list.push_text(SEARCH, {p.x + 16, p.y + 13, 14, 14}, half, 14);
  const std::string& typed = search_.text;
  const bool empty = typed.empty();
  list.push_text(empty ? "Поиск..." : std::string_view(typed), {p.x + 36, p.y + 13, p.width - 52, 16},
                 empty ? half : c.text, 13);
  // Visible for the first half of each second: 0.3 s gives 0.6 and shows the caret, 0.7 s gives
  // 1.4 and hides it.
  if (std::fmod(2 * caret_time_, 2.0f) < 1) {
    // search_.cursor is a byte offset, so the characters before it are counted. Each moves the
    // caret by 7.5 px whatever its glyph: 22.5 px after three.
    const float x = p.x + 36 + 7.5f * static_cast<float>(utf8::char_count(std::string_view(typed).substr(0, search_.cursor)));
    list.push_rounded_rect({x, p.y + 13, 1.5f, 14}, c.accent, {});
  }
  list.push_rounded_rect({p.x + 8, p.y + 36, p.width - 16, 1}, widgets::with_alpha(c.border, 0.3f), {});
}

void MultiselectElement::paint_popup(dl::DisplayList& list, const PopupColors& c) const {
  const Rect p = popup_rect();
  const float bottom = p.y + p.height;
  const float top_of_list = list_top();
  const PopupFrame frame{.rect = p, .radii = dl::CornerRadii::all(8), .fill = c.background, .border = c.border,
                         .inside = Rect{p.x + 1, p.y + 1, std::fmax(0.0f, p.width - 2), std::fmax(0.0f, p.height - 2)}};
  begin_popup(list, frame);
  if (searchable_) paint_search(list, c, p);
  const std::size_t count = listed_count();
  const auto row_top = [&](std::size_t j) { return top_of_list + ROW_HEIGHT * static_cast<float>(j) - scroll_; };
  const auto drawn = [&](std::size_t j) { return row_top(j) <= bottom && row_top(j) + ROW_HEIGHT >= top_of_list; };
  // Starts near the scroll offset so that a long list is not walked from its top. With 80 scrolled
  // and rows of 36 it starts at row 1, which ends 8 px above the list, and steps to row 2. The
  // clamp precedes the cast, since a negative float has no valid std::size_t value.
  std::size_t first = static_cast<std::size_t>(std::fmax(0.0f, std::floor(scroll_ / ROW_HEIGHT) - 1));
  while (first < count && !drawn(first)) ++first;
  std::size_t end = first;
  while (end < count && drawn(end)) ++end;
  for (std::size_t j = first; j < end; ++j) {
    const std::size_t item = listed_item(j);
    const float top = row_top(j);
    const bool lit = highlighted_ == j;
    if (lit) {
      // The highlight lies 1 px inside the frame, so its corners take 7 where the frame has 8.
      // Below a search bar the first row's top stays square.
      const bool lone = j == first && j + 1 == end && searchable_;
      const float top_r = j == first && !searchable_ ? 7 : 0;
      const float bottom_r = j + 1 == end && !lone ? 7 : 0;
      // Cuts a partly scrolled row to the list, so its highlight does not cover the search bar or
      // the bottom border.
      const float y0 = std::fmax(top_of_list, top);
      const float y1 = std::fmin(bottom - 1, top + ROW_HEIGHT);
      list.push_rounded_rect({p.x + 1, y0, std::fmax(0.0f, p.width - 2), y1 - y0}, c.hover_background,
                             {top_r, top_r, bottom_r, bottom_r});
    }
    const Rect box{p.x + 12, top + 10, 16, 16};
    // Checks follow selected_, not the last report, so a box changes once the page has passed the
    // selection back.
    if (std::find(selected_.begin(), selected_.end(), item) != selected_.end()) {
      paint_box(list, box, part_box(checked_style_, {.background = c.accent, .radius = kCheckRadius}));
      list.push_text_centered(CHECK, {p.x + 14, top + 11, 12, 14}, kWhite, 11);
    } else {
      paint_box(list, box,
                part_box(check_style_, {.background = c.background, .border = c.border, .border_width = 1, .radius = kCheckRadius}));
    }
    // Disabled wins over highlighted, so such a row keeps its faded text under the pointer.
    const Color text = items_[item].disabled ? widgets::with_alpha(c.text, 0.5f) : lit ? c.hover_text : c.text;
    push_one_line(list, items_[item].label, {p.x + 36, top + 11, p.width - 48, 16}, text, {.size = 14}, text_measurer_);
  }
  if (searchable_ && !search_.text.empty() && count == 0) {
    list.push_text("Ничего не найдено", {p.x + 12, top_of_list + 8, p.width - 24, 20}, widgets::with_alpha(c.text, 0.5f), 13);
  }
  end_popup(list, frame);
}

}  // namespace qelt2::widgets::popup
