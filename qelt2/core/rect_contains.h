#pragma once

// Whether a point lies in a rectangle. The left and top edges are inside, the right and bottom
// edges outside, so two rectangles that share an edge never both take a point.

#include "qelt2/core/geometry.h"

namespace qelt2 {

inline bool contains(const Rect& r, Point p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

}  // namespace qelt2
