#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "qelt2/core/color.h"

namespace qelt2 {

enum class RadialShape : std::uint8_t { Circle = 0, Ellipse = 1 };

struct GradientStop {
  std::optional<float> position;  // a percentage is stored divided by 100
  Color color;                    // linear light
  bool operator==(const GradientStop&) const = default;
};

// Angles in degrees, 0 pointing up and growing clockwise; centres are fractions of the box.
struct LinearGradient {
  float angle = 180;
  std::vector<GradientStop> stops;
  bool operator==(const LinearGradient&) const = default;
};

struct RadialGradient {
  RadialShape shape = RadialShape::Ellipse;
  float center_x = 0.5f;
  float center_y = 0.5f;
  std::vector<GradientStop> stops;
  bool operator==(const RadialGradient&) const = default;
};

struct ConicGradient {
  float from_angle = 0;
  float center_x = 0.5f;
  float center_y = 0.5f;
  std::vector<GradientStop> stops;
  bool operator==(const ConicGradient&) const = default;
};

// A stop with its position filled in.
struct ResolvedGradientStop {
  Color color;
  float position = 0;
  bool operator==(const ResolvedGradientStop&) const = default;
};

// One of the three kinds; `std::visit`, `std::get` and `std::holds_alternative` work on it as on
// the variant itself.
struct Gradient : std::variant<LinearGradient, RadialGradient, ConicGradient> {
  using variant::variant;

  // Missing positions: the ends get 0 and 1, runs between positioned stops are spread evenly.
  // Given positions are kept as written, neither clamped nor sorted.
  static std::vector<ResolvedGradientStop> stops(const std::vector<GradientStop>& stops);

  // The colour at t (clamped to 0..1), mixed in linear light; a transparent stop takes the
  // hue of its visible neighbour so fades do not pass through black.
  Color color_at(float t) const;
  // The same over stops resolved once, for callers that sample many points.
  static Color color_at(std::span<const ResolvedGradientStop> stops, float t);

  const std::vector<GradientStop>& color_stops() const;
};

}  // namespace qelt2
