#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "qelt2/core/gradient.h"

namespace qelt2::zss {

// Each stop costs work for every painted pixel; more than this is no gradient.
inline constexpr std::size_t kMaxGradientStops = 64;

// "linear-gradient(...)", "radial-gradient(...)" or "conic-gradient(...)" with two to
// `kMaxGradientStops` stops whose colours read; anything else is no gradient.
std::optional<Gradient> parse_gradient(std::string_view text);

// Degrees from "deg", "turn", "grad", "rad" or a bare number.
std::optional<float> parse_angle(std::string_view text);

// A centre as fractions of the box: keywords, one component for both axes, or x then y.
std::pair<float, float> parse_gradient_position(std::string_view text);
float parse_position_component(std::string_view text);

// Each stop's colour must read, else no stops at all.
std::optional<std::vector<GradientStop>> parse_color_stops(const std::vector<std::string_view>& args);

// Arguments split at commas outside parentheses and trimmed; an empty last one is dropped.
std::vector<std::string_view> split_gradient_args(std::string_view text);

}  // namespace qelt2::zss
