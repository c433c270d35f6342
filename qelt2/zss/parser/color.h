#pragma once

#include <optional>
#include <string_view>

#include "qelt2/core/color.h"

namespace qelt2::zss {

// "#rgb", "#rrggbb", "#rrggbbaa", "rgb(r, g, b)", "rgba(r, g, b, a)" or one of the six names.
std::optional<Rgba8> parse_color(std::string_view text);

// "darken(colour, amount)" and "lighten(colour, amount)", the amount 0..1 (0.1 when left out).
std::optional<Rgba8> parse_color_adjust(std::string_view text);

}  // namespace qelt2::zss
