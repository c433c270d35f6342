#pragma once

// Whether a point lies in a rectangle, a rectangle in another, or two overlap. The left and top
// edges are inside, the right and bottom edges outside, so two rectangles that share an edge
// never both take a point and do not overlap.

#include "qelt2/core/geometry.h"

namespace qelt2 {

inline bool contains(const Rect& r, Point p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

inline bool encloses(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

inline bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace qelt2
