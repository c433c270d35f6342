#pragma once

// One point on a map view: a coloured disc with a white centre dot and an optional label, that
// can grow in when it appears, fade out when it goes and pulse while it needs attention.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "qelt2/core/color.h"

namespace qelt2::widgets::map {

// How a marker shows at an instant, in the steps a frame can tell apart: its disc's radius in
// quarter pixels and its opacity in 255ths, both zero while it is not drawn. Two instants with
// the same look draw the same pixels, so a frame between them would change nothing.
struct MarkerLook {
  std::int32_t radius_quarters = 0;
  std::int32_t alpha = 0;

  bool shown() const { return alpha > 0; }
  float diameter() const { return static_cast<float>(radius_quarters) / 2; }
  float opacity() const { return static_cast<float>(alpha) / 255; }
  bool operator==(const MarkerLook&) const = default;
};

struct MapMarker {
  using Instant = std::chrono::steady_clock::time_point;

  std::optional<std::string> label{};
  // Length of the appear and of the disappear animation.
  std::chrono::nanoseconds animation{0};
  // When the appear animation starts; may lie ahead.
  std::optional<Instant> added_at{};
  // When the disappear animation starts; may lie ahead.
  std::optional<Instant> removed_at{};
  double lat = 0;
  double lon = 0;
  Color color{};
  // Diameter in pixels at scale 1.
  float size = 12;
  bool pulse = false;

  float opacity_at(Instant now) const;
  float scale_at(Instant now) const;
  bool is_animating_at(Instant now) const;
  // Gone for good: its disappear animation has run its whole length.
  bool is_finished_at(Instant now) const;
  MarkerLook look_at(Instant now) const;

  bool operator==(const MapMarker&) const = default;
};

}  // namespace qelt2::widgets::map
