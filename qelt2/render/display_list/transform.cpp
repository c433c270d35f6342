#include "qelt2/render/display_list/transform.h"

#include <algorithm>

namespace qelt2::render::display_list {

Rect Transform::bounds_of(const Rect& r) const {
  if (is_identity()) return r;
  const Point corners[] = {apply({r.x, r.y}), apply({r.x + r.width, r.y}),
                           apply({r.x, r.y + r.height}), apply({r.x + r.width, r.y + r.height})};
  float min_x = corners[0].x, max_x = corners[0].x, min_y = corners[0].y, max_y = corners[0].y;
  for (const Point& p : corners) {
    min_x = std::min(min_x, p.x);
    max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y);
    max_y = std::max(max_y, p.y);
  }
  return {min_x, min_y, max_x - min_x, max_y - min_y};
}

}  // namespace qelt2::render::display_list
