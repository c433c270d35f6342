/*
 * Derives the sizes used for surface, layout and text from a window's physical size and scale
 * factor. The functions keep no state and turn degenerate input into usable numbers.
 */
#include "qelt2/window/window_metrics.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

#include "qelt2/core/saturating.h"

namespace qelt2::window {

namespace {

float finite_or_zero(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace

PixelSize surface_size(PixelSize inner_size) {
  return PixelSize{std::max(inner_size.width, 1u), std::max(inner_size.height, 1u)};
}

LogicalSize logical_size(PixelSize physical, double scale_factor) {
  // `fmax` returns its other argument for a NaN, so 0 / 0.0 also gives 1.
  return LogicalSize{static_cast<float>(std::fmax(physical.width / scale_factor, 1.0)),
                     static_cast<float>(std::fmax(physical.height / scale_factor, 1.0))};
}

LogicalSize tree_logical_size(PixelSize physical, double scale_factor) {
  const auto side = [scale_factor](std::uint32_t pixels) {
    // A scale factor of 0 makes 10 pixels infinite, which becomes 0 here.
    return std::fmax(finite_or_zero(static_cast<float>(pixels / scale_factor)), 0.0f);
  };
  return {side(physical.width), side(physical.height)};
}

float text_scale_factor(double scale_factor) {
  return static_cast<float>(clamp_safe(scale_factor, 0.1, 8.0));
}

LogicalSize available_layout_size(LogicalSize logical, const LayoutInsets& insets) {
  // Only the height has a floor; a negative width is passed on.
  return LogicalSize{finite_or_zero(logical.width - insets.left - insets.right),
                     std::fmax(finite_or_zero(logical.height - insets.top - insets.bottom), 0.0f)};
}

}  // namespace qelt2::window
