#pragma once

// The hit testing and hover of a row of items whose rectangles are kept relative to the
// element's origin, shared by painting and input.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "qelt2/core/geometry.h"

namespace qelt2::widget {
struct InputEvent;
class EventCtx;
}  // namespace qelt2::widget

namespace qelt2::widgets::navigation {

// The item under the point: inside the bounds and inside the item's rectangle moved by them.
std::optional<std::size_t> item_at(const Rect& bounds, const std::vector<Rect>& items, Point point);

// The item under the pointer, if any.
class ItemHover {
 public:
  std::optional<std::size_t> index() const { return index_; }
  // True when the hovered item changed.
  bool move_to(std::optional<std::size_t> item) {
    if (item == index_) return false;
    index_ = item;
    return true;
  }

 private:
  std::optional<std::size_t> index_;
};

// Moves update the hover; a left press on an item goes to `press`, which takes it (true, the
// event is handled) or declines it. A change asks for a redraw.
bool handle_item_event(const widget::InputEvent& event, widget::EventCtx& ctx, const Rect& bounds,
                       const std::vector<Rect>& items, ItemHover& hover,
                       const std::function<bool(std::size_t)>& press);

}  // namespace qelt2::widgets::navigation
