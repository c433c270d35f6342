/*
 * Turns constraints into cache keys and sizes into ones that respect them. Fitting works on each
 * axis alone: a value that is not finite is replaced first, and then clamped unless the element
 * requested that axis.
 */
#include "qelt2/widget/tree/layout/constraints.h"

#include <array>
#include <bit>
#include <cmath>

#include "qelt2/core/fatal.h"
#include "qelt2/core/siphash.h"

namespace qelt2::widget::tree::layout {
namespace {

float unbounded_fallback(float value, float max, float fallback) {
  if (std::isfinite(value)) return value;
  return std::isfinite(max) ? max : fallback;
}

float fit_axis(float value, float min, float max, float fallback, bool requested) {
  const float base = unbounded_fallback(value, max, fallback);
  if (requested) {
    // The requested path skips clamp_to, so it repeats that check itself.
    if (std::isnan(max)) fatal("layout: NaN maximum at a clamp");
    return base;
  }
  const float clamped = clamp_to(base, min, max);
  // With minimum and maximum both infinite, a base of 10 would clamp to infinity; the finite 10 is
  // kept instead.
  return std::isfinite(clamped) ? clamped : base;
}

}  // namespace

Constraints tight(Size size) {
  return {size.width, size.height, size.width, size.width, size.height, size.height};
}

std::uint64_t hash_measure_key(const Constraints& c) {
  const std::array<float, 6> fields{c.min_width,  c.max_width,       c.min_height,
                                    c.max_height, c.available_width, c.available_height};
  std::array<std::uint8_t, 24> message{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(fields[i]);
    // Shifting writes the low byte first on every host. Since bit patterns are hashed, 0.0 and
    // -0.0 give different keys.
    for (std::size_t b = 0; b < 4; ++b) message[i * 4 + b] = static_cast<std::uint8_t>(bits >> (8 * b));
  }
  return siphash13(message);
}

float clamp_to(float value, float min, float max) {
  if (std::isnan(max)) fatal("layout: NaN maximum at a clamp");
  // With minimum 50 and maximum 30 the minimum becomes 30, so a value of 10 ends at 30. A NaN
  // minimum also takes the maximum.
  if (std::isnan(min) || min > max) min = max;
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

Size constrain(const Constraints& c, float width, float height) {
  return constrain_unrequested(c, {}, width, height);
}

Size constrain_unrequested(const Constraints& c, const SizeRequest& request, float width, float height) {
  return {fit_axis(width, c.min_width, c.max_width, 100, request.width.has_value()),
          fit_axis(height, c.min_height, c.max_height, 40, request.height.has_value())};
}

}  // namespace qelt2::widget::tree::layout
