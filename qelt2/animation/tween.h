#pragma once

#include <chrono>
#include <cstdint>
#include <variant>
#include <vector>

#include "qelt2/animation/easing.h"

namespace qelt2::animation {

struct Tween;

namespace tween {

// A damped spring towards `target`; widgets retarget it by changing `target`.
struct Spring {
  float stiffness = 0;
  float damping = 0;
  float mass = 1;
  float target = 0;
  float position = 0;
  float velocity = 0;
};

// From `from` to `to` along the easing, after `delay`.
struct Timed {
  float from = 0;
  float to = 0;
  Easing easing{};
  std::chrono::nanoseconds duration{};
  std::chrono::nanoseconds elapsed{};
  std::chrono::nanoseconds delay{};
};

// Runs its items one after another; its value is 0 once the last one has stopped.
struct Sequence {
  std::uint64_t index = 0;
  std::vector<Tween> items;
};

struct Fixed {
  float value = 0;
};

}  // namespace tween

// A small animated scalar that elements advance from Element::tick and read when they lay out
// or paint.
struct Tween {
  std::variant<tween::Spring, tween::Timed, tween::Sequence, tween::Fixed> kind;

  float value() const;
  // Moves the tween on by the frame time; true while it is still running.
  bool advance(std::chrono::nanoseconds dt);
};

}  // namespace qelt2::animation
