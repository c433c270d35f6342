/*
 * Turns a chart's box, paddings and options into its rows, centre and radii, and its values into
 * slice angles. A slice's drawn end comes from `animated_end`, and `slice_at_angle` uses the same
 * function, so a hit follows the opened part of a slice as long as the caller passes the same
 * `eased`. Values and visibility flags are matched by index, and a slice without a flag counts as
 * hidden.
 */
#include "qelt2/widgets/charts/pie_geometry.h"

#include <cmath>

namespace qelt2::widgets::charts {
namespace {

constexpr float kRowExtra = 12;
// Taken once from the width and once from the height, so 70 on each side of the ring.
constexpr float kOutsideLabelRoom = 140;
constexpr float kRadiusShare = 0.45f;
// Applied before the share, so the outer radius never drops below 0.45 × 20 = 9.
constexpr float kMinRadiusBase = 20;
constexpr float kDonutThreshold = 0.01f;
constexpr float kEmptySweep = 0.001f;
constexpr float kWholeTurnSlack = 0.0001f;

// The angle folded into [0, 2π).
float wrapped(float angle) {
  // `fmod` keeps the sign of the angle: -1 stays -1 and needs a turn added to become about 5.28.
  const float r = std::fmod(angle, FULL_TURN);
  return r < 0 ? r + FULL_TURN : r;
}

}  // namespace

bool PieGeometry::is_donut() const { return inner_radius > kDonutThreshold; }

PieGeometry pie_geometry(const Rect& b, const PieLayoutInputs& in) {
  PieGeometry g;
  g.padding_left = in.padding[0];
  g.padding_top = in.padding[2];
  g.padding_bottom = in.padding[3];
  g.font_size = in.font_size;
  g.title_height = in.has_title ? in.font_size + kRowExtra : 0;
  g.legend_height = in.has_legend_row ? in.font_size + kRowExtra : 0;
  const float room = in.labels_outside ? kOutsideLabelRoom : 0;
  g.content_width = b.width - in.padding[0] - in.padding[1];
  g.content_height = b.height - in.padding[2] - in.padding[3] - g.legend_height - g.title_height;
  // The legend's height shrinks the content but is not added to the offset, so the centre is the
  // same for a legend above or below.
  g.centre = {b.x + in.padding[0] + g.content_width / 2, b.y + in.padding[2] + g.title_height + g.content_height / 2};
  g.outer_radius =
      kRadiusShare * std::fmax(std::fmin(g.content_width - room, g.content_height - room), kMinRadiusBase);
  g.inner_radius = in.inner_ratio * g.outer_radius;
  return g;
}

Point polar(Point centre, float angle, float radius) {
  // The sine is subtracted because y grows downwards on the screen.
  return {centre.x + radius * std::cos(angle), centre.y - radius * std::sin(angle)};
}

double visible_total(const std::vector<double>& values, const std::vector<bool>& visible) {
  double total = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i < visible.size() && visible[i]) total += std::fmax(values[i], 0.0);
  }
  return total;
}

std::vector<SliceAngles> compute_slice_angles(const std::vector<double>& values, const std::vector<bool>& visible,
                                              float start) {
  std::vector<SliceAngles> angles(values.size(), SliceAngles{start, start});
  const double total = visible_total(values, visible);
  // Returning here avoids dividing by zero; the angles already hold `start` at both ends.
  if (!(total > 0)) return angles;
  double running = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double share = i < visible.size() && visible[i] ? std::fmax(values[i], 0.0) : 0.0;
    // Both ends come from the running sum, not from adding up sweeps, so a slice ends exactly
    // where the next one starts.
    angles[i] = {static_cast<float>(running / total) * FULL_TURN + start,
                 static_cast<float>((running + share) / total) * FULL_TURN + start};
    running += share;
  }
  return angles;
}

float animated_end(const SliceAngles& a, float eased) { return a.start + (a.end - a.start) * eased; }

std::optional<std::size_t> slice_at_angle(const std::vector<SliceAngles>& angles, const std::vector<bool>& visible,
                                          float eased, float angle) {
  for (std::size_t i = 0; i < angles.size(); ++i) {
    if (i >= visible.size() || !visible[i]) continue;
    const float end = animated_end(angles[i], eased);
    // An empty slice would fold to equal ends, fail `e > s` below and then match every angle.
    if (std::fabs(end - angles[i].start) < kEmptySweep) continue;
    // Folding both ends of a whole turn can leave them a rounding step apart.
    if (std::fabs(end - angles[i].start) >= FULL_TURN - kWholeTurnSlack) return i;
    const float s = wrapped(angles[i].start);
    const float e = wrapped(end);
    // A slice across angle 0 wraps past the end of the turn.
    const bool hit = e > s ? (angle >= s && angle <= e) : (angle >= s || angle <= e);
    // Both ends count as inside, so an angle on a shared edge goes to the slice with the lower
    // index.
    if (hit) return i;
  }
  return std::nullopt;
}

}  // namespace qelt2::widgets::charts
