/*
 * Works out a window's starting size from optional fractions of the monitor, each axis on its own.
 */
#include "qelt2/app/handler/monitor_placement.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/saturating.h"

namespace qelt2::app::handler {
namespace {

// fmax returns its other argument for NaN, so a NaN fraction gives 1, as do zero and negative
// ones. 0.8 of 1280 gives 1024.
std::uint32_t fraction_of(float fraction, float logical) {
  const float value = std::fmax(std::round(fraction * logical), 1.0f);
  return saturating_cast<std::uint32_t>(value);
}

}  // namespace

PixelSize place_on_monitor(const std::optional<MonitorInfo>& monitor, PixelSize size,
                           std::optional<float> width_fraction, std::optional<float> height_fraction) {
  if (!monitor) return size;
  // The floor keeps a zero or tiny scale from blowing up the division: 1000 pixels at scale 0.01
  // count as 10000 logical, not 100000.
  const double scale = std::max(monitor->scale_factor, 0.1);
  const auto logical_width = static_cast<float>(monitor->physical.width / scale);
  const auto logical_height = static_cast<float>(monitor->physical.height / scale);
  if (width_fraction) size.width = fraction_of(*width_fraction, logical_width);
  if (height_fraction) size.height = fraction_of(*height_fraction, logical_height);
  return size;
}

}  // namespace qelt2::app::handler
