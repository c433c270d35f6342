/*
 * Measures each step from the previous position, not from where the touch began, so `last_`
 * advances with every accepted move.
 */
#include "qelt2/widgets/scroll/touch_drag.h"

namespace qelt2::widgets::scroll {

void TouchDrag::start(std::uint64_t id, Point p) {
  id_ = id;
  last_ = p;
}

std::optional<Point> TouchDrag::move(std::uint64_t id, Point p) {
  // An empty `id_` equals no id, so this also covers the idle state.
  if (id_ != id) return std::nullopt;
  const Point moved{last_.x - p.x, last_.y - p.y};
  last_ = p;
  return moved;
}

bool TouchDrag::end(std::uint64_t id) {
  if (id_ != id) return false;
  id_.reset();
  return true;
}

}  // namespace qelt2::widgets::scroll
