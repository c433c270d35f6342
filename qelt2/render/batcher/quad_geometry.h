#pragma once

#include "qelt2/render/display_list/geometry.h"

namespace qelt2::render::batcher {

inline display_list::Rect grown(const display_list::Rect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// The rect program wants one pixel of room outside a rounded edge for its anti-aliasing.
inline float rounding_margin(const display_list::CornerRadii& radii) {
  return radii.any_above(0.5f) ? 1.0f : 0.0f;
}

// The quad of a box shadow or glow: the box moved by its offset and grown by its blur.
inline display_list::Rect shadow_spread(const display_list::Rect& rect, float blur, float dx, float dy) {
  return {rect.x + dx - blur, rect.y + dy - blur, rect.width + 2 * blur, rect.height + 2 * blur};
}

}  // namespace qelt2::render::batcher
