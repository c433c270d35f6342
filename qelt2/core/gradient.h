#pragma once

#include <cstdint>
#include <optional>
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

using Gradient = std::variant<LinearGradient, RadialGradient, ConicGradient>;

}  // namespace qelt2
