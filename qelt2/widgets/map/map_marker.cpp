/*
 * Works out a marker's opacity and scale from its start times, and rounds both into the look that
 * is drawn. Nothing is stored between calls: the results depend on the marker and the given
 * instant alone, so a caller can also ask about instants still ahead.
 */
#include "qelt2/widgets/map/map_marker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "qelt2/core/saturating.h"

namespace qelt2::widgets::map {
namespace {

constexpr float kPulsePeriod = 1.5f;
constexpr float kPulseAmplitude = 0.1f;
// Keeps a zero-length animation from dividing by zero; one millisecond after its start it has
// reached 1.
constexpr float kShortestDivisor = 0.001f;

// Seconds since `from`, zero while it lies ahead.
float seconds_since(MapMarker::Instant from, MapMarker::Instant now) {
  if (now < from) return 0;
  return std::chrono::duration<float>(now - from).count();
}

float duration_seconds(const MapMarker& marker) { return std::chrono::duration<float>(marker.animation).count(); }

float progress(const MapMarker& marker, MapMarker::Instant from, MapMarker::Instant now) {
  return std::min(seconds_since(from, now) / std::max(duration_seconds(marker), kShortestDivisor), 1.0f);
}

float ease_out_cubic(float p) { return 1 - (1 - p) * (1 - p) * (1 - p); }

}  // namespace

float MapMarker::opacity_at(Instant now) const {
  float o = 1;
  if (added_at) o = std::min(ease_out_cubic(progress(*this, *added_at, now)), 1.0f);
  if (removed_at && now >= *removed_at) {
    const float q = progress(*this, *removed_at, now);
    // The lesser of the two curves wins, so a marker removed while still appearing never jumps to
    // a brighter value.
    o = std::fmin(o, (1 - q) * (1 - q));
  }
  return o;
}

float MapMarker::scale_at(Instant now) const {
  const float base = added_at ? 0.5f + 0.5f * ease_out_cubic(progress(*this, *added_at, now)) : 1.0f;
  if (!pulse) return base;
  // With neither start time set, the pulse is measured from now itself, so its sine stays at zero.
  const Instant reference = added_at.value_or(removed_at.value_or(now));
  const float t = seconds_since(reference, now);
  return base * (1 + kPulseAmplitude * std::sin(t * 2 * std::numbers::pi_v<float> / kPulsePeriod));
}

bool MapMarker::is_animating_at(Instant now) const {
  if (pulse) return true;
  const float d = duration_seconds(*this);
  if (added_at && seconds_since(*added_at, now) < d) return true;
  return removed_at && now >= *removed_at && seconds_since(*removed_at, now) < d;
}

bool MapMarker::is_finished_at(Instant now) const {
  return removed_at && seconds_since(*removed_at, now) >= duration_seconds(*this);
}

MarkerLook MapMarker::look_at(Instant now) const {
  // A zero-length fade still has opacity 1 at the instant of removal; this check is what hides it.
  if (is_finished_at(now)) return {};
  const float a = opacity_at(now);
  if (!(a > 0.001f)) return {};
  const float radius = scale_at(now) * size / 2;
  return {saturating_cast<std::int32_t>(std::round(radius * 4)), saturating_cast<std::int32_t>(std::round(a * 255))};
}

}  // namespace qelt2::widgets::map
