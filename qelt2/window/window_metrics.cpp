#include "qelt2/window/window_metrics.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/saturating.h"

namespace qelt2::window {

namespace {

float available(float size, float before, float after) {
  float left_over = std::fmax(size - before - after, 0.0f);
  return std::isfinite(left_over) ? left_over : 0.0f;
}

}  // namespace

Size surface_size(Size inner_size) {
  return Size{std::max(inner_size.width, 1u), std::max(inner_size.height, 1u)};
}

LogicalSize logical_size(Size physical, double scale_factor) {
  return LogicalSize{static_cast<float>(std::fmax(physical.width / scale_factor, 1.0)),
                     static_cast<float>(std::fmax(physical.height / scale_factor, 1.0))};
}

float text_scale_factor(double scale_factor) {
  return static_cast<float>(clamp_safe(scale_factor, 0.1, 8.0));
}

LogicalSize available_layout_size(LogicalSize logical, const LayoutInsets& insets) {
  return LogicalSize{available(logical.width, insets.left, insets.right),
                     available(logical.height, insets.top, insets.bottom)};
}

}  // namespace qelt2::window
