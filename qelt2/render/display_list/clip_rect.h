#pragma once

#include <cstdint>
#include <limits>

#include "qelt2/render/display_list/geometry.h"

namespace qelt2::render::display_list {

// A clip in whole logical pixels with corner radii; not present means no clip at all.
struct ClipRect {
  static constexpr std::uint32_t UNBOUNDED = std::numeric_limits<std::uint32_t>::max();

  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint32_t width = UNBOUNDED;
  std::uint32_t height = UNBOUNDED;
  CornerRadii radii;
  bool present = false;
  bool operator==(const ClipRect&) const = default;

  static constexpr ClipRect none() { return {}; }

  // `box` is rounded outwards to whole pixels; the parent's corner radii survive only at
  // corners where both meeting edges are still the parent's own.
  static ClipRect intersect(const ClipRect& parent, const Rect& box);
};

}  // namespace qelt2::render::display_list
