/*
 * Runs a menu that takes no space in the layout and shows itself through an overlay as large as
 * the window. Painting, hover and presses all derive their geometry afresh from `menu_rect`, so
 * they agree as long as the row heights and margin are shared. Layout and painting both refresh
 * the window size that this geometry needs. While open, the element consumes every event it is
 * handed; choosing an entry reports its id and then closes through the same path as Escape or an
 * outside press.
 */
#include "qelt2/widgets/popup/popup_menu.h"

#include <cmath>

#include <fmt/format.h>

#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/popup/placement.h"
#include "qelt2/widgets/popup/popup_frame.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::popup {
namespace {

namespace dl = render::display_list;
using widget::InputEvent;
using widget::KeyCode;

constexpr float kEntryHeight = 32;
constexpr float kSeparatorHeight = 9;
constexpr float kMargin = 4;
constexpr float kRadius = 8;
constexpr float kHoverRadius = 4;
constexpr float kLabelSize = 13;
constexpr float kShortcutSize = 12;
constexpr float kIconSize = 14;

float entry_height(const MenuItem& item) { return item.separator ? kSeparatorHeight : kEntryHeight; }

// An unbounded constraint arrives as infinity; as 0 it fails the size check in `measure` and
// leaves the last known viewport in place.
float finite_or_zero(float v) { return std::isfinite(v) ? v : 0; }

}  // namespace

std::unique_ptr<widget::Element> PopupMenu::build() const { return std::make_unique<PopupMenuElement>(*this); }

// Leaves the hovered index alone, so after an update it may point past the new list or at an entry
// that can't be chosen; the key handling checks for that.
void PopupMenuElement::take(const PopupMenu& widget) {
  anchor_ = widget.anchor;
  open_ = widget.open;
  position_ = widget.position;
  menu_items_ = widget.entries();
  on_select_ = widget.on_select;
  width_ = widget.width;
  placement_ = widget.placement;
}

void PopupMenuElement::update_from(const PopupMenu& menu) {
  take(menu);
  mark_dirty(widget::DIRTY_PAINT);
}

void PopupMenuElement::read_style(const zss::ComputedStyle& style) { read_popup_style(palette_, style); }

widget::Element::Size PopupMenuElement::measure(const Constraints& c) {
  const float w = finite_or_zero(c.max_width);
  const float h = finite_or_zero(c.max_height);
  store_size({w, h});
  if (w > 0 && h > 0) viewport_ = {w, h};
  // The empty result keeps the menu from taking space among its siblings, while the size stored
  // above is the full one offered.
  return {};
}

void PopupMenuElement::set_content_size(float width, float height) {
  if (width > 0 && height > 0) viewport_ = {width, height};
}

void PopupMenuElement::set_viewport_size(float width, float height) { set_content_size(width, height); }

// Accepts any point while open, so that presses outside the menu's box also arrive and can close
// it.
bool PopupMenuElement::hit_test(float, float) const { return is_open(); }

std::optional<widget::tree::OverlayPlacement> PopupMenuElement::overlay_placement() const {
  // Without a known window size there is nothing to cover, so no overlay is placed yet.
  if (!is_open() || viewport_.width <= 0 || viewport_.height <= 0) return std::nullopt;
  return widget::tree::OverlayPlacement{{0, 0, viewport_.width, viewport_.height}, true};
}

// Picks the origin by placement, then fits it to the window. Three entries and a separator give a
// height of 8 + 96 + 9 = 113.
Rect PopupMenuElement::menu_rect() const {
  float h = 2 * kMargin;
  for (const MenuItem& item : menu_items_) h += entry_height(item);
  const Rect anchor = anchor_.get_untracked();
  const float w = width_;
  Point origin = position_.get_untracked();
  if (placement_ == MenuPlacement::BelowAnchor) origin = {anchor.x, anchor.y + anchor.height};
  if (placement_ == MenuPlacement::BelowAnchorRight) origin = {anchor.x + anchor.width - w, anchor.y + anchor.height};
  // In a window 800 wide, a menu of 180 starts at 620 at most. If the window is narrower than the
  // menu, the limit becomes 0 and the left edge stays visible.
  if (viewport_.width > 0) origin.x = std::fmin(std::fmax(origin.x, 0.0f), std::fmax(viewport_.width - w, 0.0f));
  // Flips only when the menu fits above the anchor. With a height of 113, a window of 600 and an
  // anchor at 560 that is 30 high, 590 + 113 overruns, so the top becomes 560 - 113 = 447.
  if (viewport_.height > 0 && origin.y + h > viewport_.height && anchor.y - h >= 0) origin.y = anchor.y - h;
  return {origin.x, std::fmax(origin.y, 0.0f), w, h};
}

std::vector<Rect> PopupMenuElement::entry_rects() const {
  const Rect menu = menu_rect();
  std::vector<Rect> rects;
  float top = menu.y + kMargin;
  for (const auto& entry : menu_items_) {
    const float height = entry_height(entry);
    // Entries that can't be chosen still get a slot, so an index here is also an index into
    // `menu_items_`.
    rects.push_back(entry.selectable() ? Rect{menu.x, top, menu.width, height} : Rect{});
    top += height;
  }
  return rects;
}

std::optional<std::size_t> PopupMenuElement::entry_at(Point p) const { return part_at(entry_rects(), p); }

// The nearest selectable entry past `from` in the direction; from none, the first from the top.
std::optional<std::size_t> PopupMenuElement::next_selectable(std::optional<std::size_t> from, bool down) const {
  const auto& entries = menu_items_;
  if (!from) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].selectable()) return i;
    }
    return std::nullopt;
  }
  if (down) {
    for (std::size_t i = *from + 1; i < entries.size(); ++i) {
      if (entries[i].selectable()) return i;
    }
  } else {
    // The clamp handles an index left over from a longer list: from 7 with four entries, the
    // search starts at 3.
    for (std::size_t i = std::min(*from, entries.size()); i-- > 0;) {
      if (entries[i].selectable()) return i;
    }
  }
  // With nothing further that way the hover stays where it is, without wrapping, and the caller
  // sees no change to repaint.
  return from;
}

// Returns whether the hover changed, so pointer moves within one entry cause no repaint.
bool PopupMenuElement::set_hovered(std::optional<std::size_t> entry) {
  if (entry == hovered_) return false;
  hovered_ = entry;
  return true;
}

void PopupMenuElement::close(widget::EventCtx& ctx) {
  open_.set_anywhere(false);
  // Clearing the hover means the next opening starts with no entry lit.
  hovered_.reset();
  ctx.remove_overlay = true;
  ctx.dirty |= widget::DIRTY_LAYOUT | widget::DIRTY_PAINT;
}

// Doesn't check the index: it must be that of a selectable entry in the current list.
void PopupMenuElement::choose(std::size_t index, widget::EventCtx& ctx) {
  on_select_(menu_items_[index].id);
  close(ctx);
}

void PopupMenuElement::act(const InputEvent& event, widget::EventCtx& ctx) {
  if (const auto* move = event.as<InputEvent::MouseMove>()) {
    if (set_hovered(entry_at(move->position))) ctx.dirty |= widget::DIRTY_PAINT;
  } else if (const auto* down = event.as<InputEvent::MouseDown>()) {
    if (const auto entry = entries_.handle(event, entry_rects(), ctx).part) {
      choose(*entry, ctx);
    } else if (down->button == widget::MouseButtonKind::Left && !contains(menu_rect(), down->position)) {
      close(ctx);
    }
  } else if (const auto* key = event.as<InputEvent::KeyDown>()) {
    const KeyCode code = key->key.code;
    if (code == KeyCode::Escape) close(ctx);
    // Checked again at the key press, since the list may have been replaced after the entry was
    // lit.
    const bool valid = hovered_ && *hovered_ < menu_items_.size() && menu_items_[*hovered_].selectable();
    // Enter and Space choose the lit entry as a press on it does.
    if ((code == KeyCode::Enter || code == KeyCode::Space) && valid) choose(*hovered_, ctx);
    if ((code == KeyCode::Up || code == KeyCode::Down) && set_hovered(next_selectable(hovered_, code == KeyCode::Down))) {
      ctx.dirty |= widget::DIRTY_PAINT;
    }
  }
}

bool PopupMenuElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  if (!is_open()) return false;
  act(event, ctx);
  // Consumed even when nothing came of it, such as an unrelated key.
  return true;
}

void PopupMenuElement::paint(dl::DisplayList& list, const Rect&) {
  if (!is_open()) return;
  // Must come before `menu_rect`, which clamps and flips against this size.
  if (list.viewport_width() > 0 && list.viewport_height() > 0) viewport_ = {list.viewport_width(), list.viewport_height()};
  const PopupColors c = resolve_popup_colors(palette_, field_colors(fields(), DEFAULT_TEXT, DEFAULT_DIVIDER), 0.95f);
  // Used for disabled labels and for every shortcut, even on a lit row.
  const Color dim = widgets::with_alpha(c.text, 0.4f);
  const Rect menu = menu_rect();
  const PopupFrame frame{.rect = menu, .radii = dl::CornerRadii::all(kRadius), .fill = c.background, .border = c.border, .inside = std::nullopt};
  begin_popup(list, frame);
  // These steps must match `entry_rects`, or the pointer would pick a different row from the one
  // drawn under it.
  float top = menu.y + kMargin;
  const auto& entries = menu_items_;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const MenuItem& item = entries[i];
    if (item.separator) {
      list.push_rounded_rect({menu.x + 8, top + 4, menu.width - 16, 1}, c.border, {});
      top += kSeparatorHeight;
      continue;
    }
    // The hover may date from before an update that disabled the entry, so that is tested here
    // too.
    const bool lit = hovered_ == i && !item.disabled;
    if (lit) list.push_rounded_rect({menu.x + 4, top, menu.width - 8, kEntryHeight}, c.hover_background, dl::CornerRadii::all(kHoverRadius));
    const Color text = item.disabled ? dim : lit ? c.hover_text : c.text;
    float label_x = menu.x + 12;
    if (item.icon) {
      list.push_text_centered(*item.icon, {menu.x + 12, top, 20, kEntryHeight}, text, kIconSize);
      label_x = menu.x + 36;
    }
    // The label runs to 12 short of the right edge: in a menu 180 wide it gets 156, or 132 beside
    // an icon.
    list.push_text(item.label, {label_x, top, menu.x + menu.width - 12 - label_x, kEntryHeight}, text, kLabelSize);
    if (item.shortcut) list.push_text(*item.shortcut, {menu.x + menu.width - 84, top, 72, kEntryHeight}, dim, kShortcutSize);
    top += kEntryHeight;
  }
  end_popup(list, frame);
}

std::optional<widget::A11yInfo> PopupMenuElement::accessibility() const {
  std::size_t count = 0;
  // Disabled entries count; separators don't.
  for (const MenuItem& item : menu_items_) count += item.separator ? 0 : 1;
  return widget::A11yInfo{.name = fmt::format("Menu with {} items", count), .role = widget::A11yRole::Menu,
                          .hidden = !is_open()};
}

}  // namespace qelt2::widgets::popup
