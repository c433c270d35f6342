#pragma once

// The inertia of the scroll containers: wheel steps and touch moves feed a speed in px/s, a
// flung content coasts on while the speed decays by `friction` every sixtieth of a second, and
// the coasting ends once the speed falls below `stop_speed`.

namespace qelt2::widgets::scroll {

// A step of the wheel or a touch move feeds the inertia: mostly the step, partly the old speed.
inline float blend_velocity(float step, float velocity) { return step * 25.0f * 0.3f + velocity * 0.7f; }

struct Inertia {
  float friction = 0.98f;
  float stop_speed = 0.5f;
  // A touch released faster than this flings the content.
  float fling_speed = 1;

  // Decays `velocity` over `dt` seconds and gives how far the content moves with it.
  float coast(float& velocity, float dt) const;
  bool stopped(float velocity) const;
  bool flings(float velocity) const;
};

}  // namespace qelt2::widgets::scroll
