/*
 * Decays a coasting speed by elapsed time rather than by frame count, and compares speeds with the
 * limits whatever their direction.
 */
#include "qelt2/widgets/scroll/inertia.h"

#include <cmath>

namespace qelt2::widgets::scroll {

float Inertia::coast(float& velocity, float dt) const {
  // The distance uses the speed after the decay: 100 px/s at 0.98 over 1/60 s leaves 98 and moves
  // 1.63 px.
  velocity *= std::pow(friction, 60 * dt);
  return velocity * dt;
}

bool Inertia::stopped(float velocity) const { return std::fabs(velocity) < stop_speed; }

bool Inertia::flings(float velocity) const { return std::fabs(velocity) > fling_speed; }

}  // namespace qelt2::widgets::scroll
