#pragma once

#include <span>
#include <vector>

#include "qelt2/core/color.h"
#include "qelt2/core/gradient.h"

namespace qelt2 {

// A colour stop with its position filled in.
struct StopPoint {
  Color color;
  float position = 0;
  bool operator==(const StopPoint&) const = default;
};

// Fills in missing positions: the first defaults to 0, the last to 1, runs between positioned
// stops are spread evenly. Given positions are kept as they are (not sorted, not clamped).
std::vector<StopPoint> resolve_stops(std::span<const GradientStop> stops);

std::span<const GradientStop> stop_list(const Gradient& gradient);

// The colour at t (clamped to 0..1). A fully transparent end takes the other end's colour so
// that fading to transparent does not darken.
Color color_at(std::span<const StopPoint> stops, float t);
Color color_at(const Gradient& gradient, float t);

}  // namespace qelt2
