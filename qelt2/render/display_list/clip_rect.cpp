/*
 * Intersects a box with the clip already in force, giving a clip in whole pixels that keeps a
 * parent's rounded corner only where that corner survives.
 */
#include "qelt2/render/display_list/clip_rect.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/saturating.h"

namespace qelt2::render::display_list {

namespace {

std::uint32_t to_pixel(float value) { return saturating_cast<std::uint32_t>(value); }

}  // namespace

ClipRect ClipRect::intersect(const ClipRect& parent, const Rect& box) {
  // Edges round outwards so that partly covered pixels stay inside: x 10.4 with width 5.2 becomes
  // 10..16.
  const std::uint32_t x0 = to_pixel(std::floor(box.x));
  const std::uint32_t y0 = to_pixel(std::floor(box.y));
  const std::uint32_t x1 = to_pixel(std::ceil(box.x + box.width));
  const std::uint32_t y1 = to_pixel(std::ceil(box.y + box.height));
  if (!parent.present) {
    return {x0, y0, saturating_sub(x1, x0), saturating_sub(y1, y0), {}, true};
  }
  // The sum saturates, as a wrapped right edge would make a huge parent look empty.
  const std::uint32_t parent_right = saturating_add(parent.x, parent.width);
  const std::uint32_t parent_bottom = saturating_add(parent.y, parent.height);
  const std::uint32_t left = std::max(parent.x, x0);
  const std::uint32_t right = std::min(x1, parent_right);
  const std::uint32_t top = std::max(parent.y, y0);
  const std::uint32_t bottom = std::min(y1, parent_bottom);
  // An empty result stays present with zero size, so it isn't mistaken for having no clip.
  if (left >= right || top >= bottom) return {left, top, 0, 0, {}, true};

  // A side is the parent's when the box reaches it or goes beyond; a corner needs both its sides,
  // else it turns square.
  const bool own_left = x0 <= parent.x;
  const bool own_right = x1 >= parent_right;
  const bool own_top = y0 <= parent.y;
  const bool own_bottom = y1 >= parent_bottom;
  const CornerRadii& r = parent.radii;
  const CornerRadii radii{own_top && own_left ? r.top_left : 0.0f,
                          own_top && own_right ? r.top_right : 0.0f,
                          own_bottom && own_right ? r.bottom_right : 0.0f,
                          own_bottom && own_left ? r.bottom_left : 0.0f};
  return {left, top, right - left, bottom - top, radii, true};
}

}  // namespace qelt2::render::display_list
