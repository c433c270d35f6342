#include "qelt2/core/gradient_sampling.h"

#include <cmath>
#include <optional>

#include "qelt2/core/saturating.h"

namespace qelt2 {

namespace {

constexpr float TRANSPARENT = 0.001f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

Color mix(Color from, Color to, float t) {
  const bool from_clear = from.a < TRANSPARENT && to.a > TRANSPARENT;
  const bool to_clear = to.a < TRANSPARENT && from.a > TRANSPARENT;
  if (from_clear) from = {to.r, to.g, to.b, 0};
  if (to_clear) to = {from.r, from.g, from.b, 0};
  return {lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t),
          lerp(from.a, to.a, t)};
}

}  // namespace

std::vector<StopPoint> resolve_stops(std::span<const GradientStop> stops) {
  std::vector<StopPoint> out;
  if (stops.empty()) return out;
  if (stops.size() == 1) return {{stops[0].color, 0}};
  const std::size_t last = stops.size() - 1;
  std::vector<std::optional<float>> positions;
  positions.reserve(stops.size());
  for (const GradientStop& stop : stops) positions.push_back(stop.position);
  if (!positions[0]) positions[0] = 0.0f;
  if (!positions[last]) positions[last] = 1.0f;
  std::size_t anchor = 0;
  for (std::size_t i = 1; i <= last; ++i) {
    if (!positions[i]) continue;
    const std::size_t gaps = i - anchor;
    const float a = *positions[anchor];
    const float b = *positions[i];
    for (std::size_t k = 1; k < gaps; ++k)
      positions[anchor + k] = a + (b - a) * static_cast<float>(k) / static_cast<float>(gaps);
    anchor = i;
  }
  out.reserve(stops.size());
  for (std::size_t i = 0; i <= last; ++i) out.push_back({stops[i].color, *positions[i]});
  return out;
}

std::span<const GradientStop> stop_list(const Gradient& gradient) {
  return std::visit([](const auto& g) { return std::span<const GradientStop>(g.stops); },
                    gradient);
}

Color color_at(std::span<const StopPoint> stops, float t) {
  if (stops.empty()) return {};
  t = clamp_safe(t, 0.0f, 1.0f);
  if (t <= stops.front().position) return stops.front().color;
  if (t >= stops.back().position) return stops.back().color;
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    const StopPoint& a = stops[i];
    const StopPoint& b = stops[i + 1];
    if (!(a.position <= t && t <= b.position)) continue;
    const float span = b.position - a.position;
    if (span < 1e-6f) return a.color;
    return mix(a.color, b.color, (t - a.position) / span);
  }
  return stops.back().color;
}

Color color_at(const Gradient& gradient, float t) {
  return color_at(resolve_stops(stop_list(gradient)), t);
}

}  // namespace qelt2
