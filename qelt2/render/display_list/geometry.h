#pragma once

#include <array>

namespace qelt2::render::display_list {

// Logical pixels, y growing downwards.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool operator==(const Rect&) const = default;
};

struct Point {
  float x = 0;
  float y = 0;
  bool operator==(const Point&) const = default;
};

struct CornerRadii {
  float top_left = 0;
  float top_right = 0;
  float bottom_right = 0;
  float bottom_left = 0;
  bool operator==(const CornerRadii&) const = default;

  static constexpr CornerRadii all(float r) { return {r, r, r, r}; }
  bool any_above(float limit) const {
    return top_left > limit || top_right > limit || bottom_right > limit || bottom_left > limit;
  }
};

// Top-left, top-right, bottom-right, bottom-left: the vertex order of every quad.
inline std::array<Point, 4> corners_of(const Rect& r) {
  return {Point{r.x, r.y}, Point{r.x + r.width, r.y}, Point{r.x + r.width, r.y + r.height},
          Point{r.x, r.y + r.height}};
}

}  // namespace qelt2::render::display_list
