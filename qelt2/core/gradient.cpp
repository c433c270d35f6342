#include "qelt2/core/gradient.h"

#include <algorithm>

#include "qelt2/core/saturating.h"

namespace qelt2 {

namespace {

constexpr float kVisibleAlpha = 0.001f;

void spread_missing_positions(const std::vector<GradientStop>& stops, std::vector<ResolvedGradientStop>& out) {
  std::size_t last_positioned = 0;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (!stops[i].position && i + 1 < stops.size()) continue;
    const std::size_t run = i - last_positioned - 1;
    const float p0 = out[last_positioned].position;
    const float p1 = out[i].position;
    for (std::size_t k = 1; k <= run; ++k) {
      out[last_positioned + k].position =
          p0 + static_cast<float>(k) * (p1 - p0) / static_cast<float>(run + 1);
    }
    last_positioned = i;
  }
}

Color mix(Color start, Color end, float u) {
  if (start.a < kVisibleAlpha && end.a > kVisibleAlpha) start = {end.r, end.g, end.b, 0};
  if (start.a > kVisibleAlpha && end.a < kVisibleAlpha) end = {start.r, start.g, start.b, 0};
  return {start.r + (end.r - start.r) * u, start.g + (end.g - start.g) * u, start.b + (end.b - start.b) * u,
          start.a + (end.a - start.a) * u};
}

float clamp_unit(float value) { return clamp_safe(value, 0.0f, 1.0f); }

}  // namespace

std::vector<ResolvedGradientStop> Gradient::stops(const std::vector<GradientStop>& stops) {
  std::vector<ResolvedGradientStop> out;
  if (stops.empty()) return out;
  if (stops.size() == 1) return {{stops.front().color, 0}};
  out.reserve(stops.size());
  for (const auto& stop : stops) out.push_back({stop.color, stop.position.value_or(0)});
  if (!stops.back().position) out.back().position = 1;
  spread_missing_positions(stops, out);
  return out;
}

const std::vector<GradientStop>& Gradient::color_stops() const {
  return std::visit([](const auto& kind) -> const std::vector<GradientStop>& { return kind.stops; }, *this);
}

Color Gradient::color_at(float t) const { return color_at(stops(color_stops()), t); }

Color Gradient::color_at(std::span<const ResolvedGradientStop> resolved, float t) {
  if (resolved.empty()) return {0, 0, 0, 0};
  if (resolved.size() == 1) return resolved.front().color;
  t = clamp_unit(t);
  if (t <= resolved.front().position) return resolved.front().color;
  if (t >= resolved.back().position) return resolved.back().color;
  for (std::size_t i = 0; i + 1 < resolved.size(); ++i) {
    const float from = resolved[i].position;
    const float to = resolved[i + 1].position;
    if (!(from <= t && t <= to)) continue;
    if (to - from < 1e-6f) return resolved[i].color;
    return mix(resolved[i].color, resolved[i + 1].color, clamp_unit((t - from) / (to - from)));
  }
  return resolved.back().color;
}

}  // namespace qelt2
