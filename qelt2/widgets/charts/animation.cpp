#include "qelt2/widgets/charts/animation.h"

#include <algorithm>
#include <cmath>

namespace qelt2::widgets::charts {
namespace {

constexpr float kSnap = 0.001f;
constexpr float kTooltipSpeedFactor = 2;
constexpr float kHighlightRate = 8;
// A long frame still moves the emphasis only part of the way.
constexpr float kHighlightMaxStep = 0.4f;

// Moves by at most `step` towards the target without passing it; true when the value changed.
bool approach(float& value, float target, float step) {
  const float before = value;
  if (std::fabs(value - target) > kSnap) {
    value = value < target ? std::min(value + step, target) : std::max(value - step, target);
  } else {
    value = target;
  }
  return value != before;
}

// Covers the given share of the distance to the target; true when the value changed.
bool ease_towards(float& value, float target, float share) {
  const float before = value;
  value = std::fabs(value - target) > kSnap ? value + (target - value) * share : target;
  return value != before;
}

}  // namespace

void PieAnimation::resize(std::size_t count) {
  visibility.resize(count, 1.0f);
  highlight.resize(count, 0.0f);
}

void PieAnimation::start_intro() {
  intro_started = true;
  intro_progress = 0;
  intro_eased = 0;
}

bool PieAnimation::advance(float dt, const std::vector<bool>& visible, bool hovering) {
  bool moved = false;
  if (intro_started && intro_progress < 1) {
    intro_progress = std::min(intro_progress + dt / intro_duration, 1.0f);
    const float p = std::clamp(intro_progress, 0.0f, 1.0f);
    intro_eased = 1 - (1 - p) * (1 - p) * (1 - p);
    moved = true;
  }
  for (std::size_t i = 0; i < visibility.size(); ++i) {
    const bool shown = i < visible.size() && visible[i];
    moved |= approach(visibility[i], shown ? 1.0f : 0.0f, fade_speed * dt);
  }
  moved |= approach(tooltip_opacity, hovering ? 1.0f : 0.0f, kTooltipSpeedFactor * fade_speed * dt);
  return moved;
}

bool PieAnimation::advance_highlight(float dt, std::optional<std::size_t> hovered) {
  const float share = std::min(kHighlightRate * dt, kHighlightMaxStep);
  bool moved = false;
  for (std::size_t i = 0; i < highlight.size(); ++i) moved |= ease_towards(highlight[i], hovered == i ? 1.0f : 0.0f, share);
  return moved;
}

}  // namespace qelt2::widgets::charts
