/*
 * Turns pointer and keyboard events into presses on one item of a row, and draws and describes the
 * focused item. Pointer events update the hover or press the item under them; key and focus events
 * go to the press behaviour first and, if it leaves them, to the arrow keys' handling. Both paths
 * end in the caller's press function, which may decline. The stored focus index can go stale when
 * items change, so it is read through focused_item, which checks it against the current actions.
 */
#include "qelt2/widgets/navigation/item_row.h"

#include <cmath>
#include <cstddef>

#include "qelt2/core/rect_contains.h"
#include "qelt2/widget/element.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/chrome.h"

namespace qelt2::widgets::navigation {
namespace {

using widget::InputEvent;
using widget::KeyCode;

// The first clickable item from `from` on in steps of `step`, if any.
std::optional<std::size_t> seek(const ItemActions& actions, std::ptrdiff_t from, std::ptrdiff_t step) {
  // The index is signed because callers pass one step past the current item: Left on item 0 starts
  // at -1 and ends the loop at once, where an unsigned index would wrap round.
  for (std::ptrdiff_t i = from; i >= 0 && i < static_cast<std::ptrdiff_t>(actions.count); i += step) {
    if (actions.clickable(static_cast<std::size_t>(i))) return static_cast<std::size_t>(i);
  }
  return std::nullopt;
}

// The items moved by the bounds and cut to them, as the press behaviour hit-tests them.
std::vector<Rect> placed_items(const Rect& bounds, const std::vector<Rect>& items) {
  std::vector<Rect> placed;
  placed.reserve(items.size());
  for (const Rect& r : items) {
    const float left = std::fmax(bounds.x, bounds.x + r.x);
    const float top = std::fmax(bounds.y, bounds.y + r.y);
    const float right = std::fmin(bounds.x + bounds.width, bounds.x + r.x + r.width);
    const float bottom = std::fmin(bounds.y + bounds.height, bounds.y + r.y + r.height);
    // An item wholly outside the bounds becomes an empty rectangle but keeps its place, because
    // the index of the pressed part is used as the item's index. With bounds from 10 to 110, an
    // item at 90 that is 30 wide is cut to 100 to 110.
    placed.push_back({left, top, std::fmax(0.0f, right - left), std::fmax(0.0f, bottom - top)});
  }
  return placed;
}

}  // namespace

std::optional<std::size_t> item_at(const Rect& bounds, const std::vector<Rect>& items, Point point) {
  // Items may reach past the bounds, and the part outside takes no hover.
  if (!contains(bounds, point)) return std::nullopt;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Rect& r = items[i];
    if (contains({bounds.x + r.x, bounds.y + r.y, r.width, r.height}, point)) return i;
  }
  return std::nullopt;
}

bool ItemRow::handle_pointer(const InputEvent& event, widget::EventCtx& ctx, const Rect& bounds,
                             const std::vector<Rect>& items, const ItemActions& actions) {
  if (const auto* move = event.as<InputEvent::MouseMove>()) {
    // A gap between items yields no item, which clears the hover. A move within the same item asks
    // for no redraw.
    if (!hover_.move_to(item_at(bounds, items, move->position))) return false;
    ctx.dirty |= widget::DIRTY_PAINT;
    return true;
  }
  if (!event.is<InputEvent::MouseDown>() && !event.is<InputEvent::MouseUp>()) return false;
  const PartPressResult result = pointer_.handle(event, placed_items(bounds, items), ctx);
  // A declined press, such as one on a disabled step, leaves the event unhandled and asks for no
  // redraw.
  if (!result.part || !actions.press(*result.part)) return false;
  ctx.dirty |= widget::DIRTY_PAINT;
  return true;
}

std::optional<std::size_t> ItemRow::focused_item(const ItemActions& actions) const {
  // The count is checked first because clickable may index by item. The stored index is not
  // rewritten here, so an item that becomes clickable again gets the focus back unless the focus
  // was moved meanwhile.
  if (focused_item_ < actions.count && actions.clickable(focused_item_)) return focused_item_;
  return seek(actions, 0, 1);
}

bool ItemRow::handle_event(const InputEvent& event, widget::EventCtx& ctx, const Rect& bounds,
                           const std::vector<Rect>& items, const ItemActions& actions) {
  // The pointer keeps its own path, so a press acts on the item it went down on.
  if (!event.is<InputEvent::KeyDown>() && !event.is<InputEvent::FocusGained>() && !event.is<InputEvent::FocusLost>()) {
    return handle_pointer(event, ctx, bounds, items, actions);
  }
  // Each time focus arrives it starts at the first clickable item, not where it was last. With
  // none clickable the 0 is only a placeholder, as focused_item still finds nothing.
  if (event.is<InputEvent::FocusGained>()) focused_item_ = seek(actions, 0, 1).value_or(0);
  // This must come before move_focus, which asks press_ whether the row is focused.
  const widgets::PressResult result = press_.handle(event, bounds, ctx);
  if (result.activated) {
    const auto item = focused_item(actions);
    return item && actions.press(*item);
  }
  return result.handled || move_focus(event, ctx, actions);
}

bool ItemRow::move_focus(const InputEvent& event, widget::EventCtx& ctx, const ItemActions& actions) {
  const auto* key = event.as<InputEvent::KeyDown>();
  const auto current = focused_item(actions);
  // Focus events reach this point too and stop here, having no key.
  if (!key || !press_.focused() || !current) return false;
  const auto at = static_cast<std::ptrdiff_t>(*current);
  const auto last = static_cast<std::ptrdiff_t>(actions.count) - 1;
  std::optional<std::size_t> next;
  switch (key->key.code) {
    case KeyCode::Left: next = seek(actions, at - 1, -1); break;
    case KeyCode::Right: next = seek(actions, at + 1, 1); break;
    case KeyCode::Home: next = seek(actions, 0, 1); break;
    case KeyCode::End: next = seek(actions, last, -1); break;
    default: return false;
  }
  // At either end seek finds nothing and the focus stays put. The key still counts as handled
  // below.
  if (next && next != current) {
    focused_item_ = *next;
    ctx.dirty |= widget::DIRTY_PAINT;
  }
  return true;
}

void ItemRow::paint_focus(render::display_list::DisplayList& list, const Rect& bounds, const std::vector<Rect>& items,
                          const zss::StyleFields& fields, const ItemActions& actions) const {
  if (!press_.focused()) return;
  const auto item = focused_item(actions);
  // The rectangles date from the last layout while the actions describe the current items, so
  // there can be fewer rectangles than items.
  if (!item || *item >= items.size()) return;
  const Rect& r = items[*item];
  paint_outline(list, {bounds.x + r.x, bounds.y + r.y, r.width, r.height}, fields, press_.state());
}

widget::A11yInfo ItemRow::accessibility(const ItemActions& actions) const {
  std::string name;
  for (std::size_t i = 0; i < actions.count; ++i) name += (i == 0 ? "" : ", ") + actions.label(i);
  const auto item = focused_item(actions);
  return widget::A11yInfo{.name = std::move(name),
                          .value = press_.focused() && item ? std::optional(actions.label(*item)) : std::nullopt,
                          // Nothing to act on: a plain group, which Tab passes by.
                          .role = item ? widget::A11yRole::List : widget::A11yRole::Group,
                          .focused = press_.focused()};
}

}  // namespace qelt2::widgets::navigation
