#pragma once

// Where the parts of a pie chart go in its box: the rows for the title and the legend, the
// centre and the radii of the ring, and the slices' angles.

#include <cstddef>
#include <optional>
#include <vector>

#include "qelt2/core/geometry.h"

namespace qelt2::widgets::charts {

inline constexpr float FULL_TURN = 6.2831855f;

struct PieLayoutInputs {
  // Left, right, top, bottom.
  float padding[4] = {16, 16, 16, 16};
  float font_size = 11;
  bool has_title = false;
  bool has_legend_row = false;
  bool labels_outside = false;
  float inner_ratio = 0;
};

struct PieGeometry {
  float padding_left = 0;
  float padding_top = 0;
  float padding_bottom = 0;
  float font_size = 0;
  float title_height = 0;
  float legend_height = 0;
  float content_width = 0;
  float content_height = 0;
  Point centre{};
  float outer_radius = 0;
  float inner_radius = 0;

  bool is_donut() const;
};

PieGeometry pie_geometry(const Rect& bounds, const PieLayoutInputs& inputs);

// The point at an angle (radians, counter-clockwise from the right) and a distance from `centre`.
Point polar(Point centre, float angle, float radius);

// One slice's start and end angle in radians.
struct SliceAngles {
  float start = 0;
  float end = 0;
  bool operator==(const SliceAngles&) const = default;
};

// Each slice's share of the circle after the previous ones, from `start` (radians); hidden
// slices and negative values take no room. With nothing to share every slice is empty.
std::vector<SliceAngles> compute_slice_angles(const std::vector<double>& values, const std::vector<bool>& visible,
                                              float start);

// The end angle while the entry animation has opened the slice to `eased` of its sweep.
float animated_end(const SliceAngles& angles, float eased);

// Sum of the non-negative values of the visible slices.
double visible_total(const std::vector<double>& values, const std::vector<bool>& visible);

// The first slice (as far as `angles` reaches) under the angle of a point on the ring
// (radians in [0, 2π)); hidden and empty slices are never hit.
std::optional<std::size_t> slice_at_angle(const std::vector<SliceAngles>& angles, const std::vector<bool>& visible,
                                          float eased, float angle);

}  // namespace qelt2::widgets::charts
