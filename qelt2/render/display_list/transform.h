#pragma once

#include "qelt2/render/display_list/geometry.h"

namespace qelt2::render::display_list {

// A 2x3 affine matrix: (x, y) maps to (a·x + c·y + e, b·x + d·y + f).
struct Transform {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float e = 0;
  float f = 0;
  bool operator==(const Transform&) const = default;

  static constexpr Transform translate(float dx, float dy) { return {1, 0, 0, 1, dx, dy}; }

  // Exact comparison on purpose: a NaN anywhere must not pass as identity.
  bool is_identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && e == 0 && f == 0; }

  Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }

  // `m` applies to points first, then this transform (the canvas model).
  Transform then_local(const Transform& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.e + c * m.f + e, b * m.e + d * m.f + f};
  }

  // The axis-aligned hull of the rectangle's mapped corners.
  Rect bounds_of(const Rect& r) const;
};

}  // namespace qelt2::render::display_list
