/*
 * Steps and samples an animated scalar stored as a variant. Advancing changes the active
 * alternative by one frame's time, while reading the value changes nothing. A sequence passes both
 * on to the item at its index, which may itself be a sequence.
 */
#include "qelt2/animation/tween.h"

#include <cmath>

namespace qelt2::animation {
namespace {

// Whole seconds and the nanoseconds apart, as f32: large durations keep their fraction.
float seconds_of(std::chrono::nanoseconds d) {
  const auto whole = std::chrono::duration_cast<std::chrono::seconds>(d);
  const auto nanos = d - whole;
  return static_cast<float>(whole.count()) + static_cast<float>(nanos.count()) / 1e9f;
}

float value_of(const tween::Timed& t) {
  // A time equal to the delay still gives the start value. With a zero duration one of these two
  // returns always applies, so the division below never sees zero.
  if (t.elapsed <= t.delay) return t.from;
  if (t.elapsed >= t.delay + t.duration) return t.to;
  const float p = seconds_of(t.elapsed - t.delay) / seconds_of(t.duration);
  return t.from + (t.to - t.from) * t.easing.apply(p);
}

bool advance_spring(tween::Spring& s, float dt) {
  // The new velocity moves the position in the same step. Stiffness 170, mass 1, target 100, at
  // rest at 0, dt 0.016: acceleration 17000, velocity 272, position 4.352.
  const float acceleration = (-s.stiffness * (s.position - s.target) - s.damping * s.velocity) / s.mass;
  s.velocity += acceleration * dt;
  s.position += s.velocity * dt;
  // Both must be small: a spring crossing its target at speed keeps running.
  return !(std::fabs(s.velocity) < 0.001f && std::fabs(s.position - s.target) < 0.001f);
}

bool advance_sequence(tween::Sequence& s, std::chrono::nanoseconds dt) {
  if (s.index >= s.items.size()) return false;
  // Time left over when an item stops is not carried into the next one.
  if (s.items[s.index].advance(dt)) return true;
  ++s.index;
  return s.index < s.items.size();
}

}  // namespace

float Tween::value() const {
  const Tween* current = this;
  while (const auto* seq = std::get_if<tween::Sequence>(&current->kind)) {
    if (seq->index >= seq->items.size()) return 0;
    current = &seq->items[seq->index];
  }
  if (const auto* s = std::get_if<tween::Spring>(&current->kind)) return s->position;
  if (const auto* t = std::get_if<tween::Timed>(&current->kind)) return value_of(*t);
  return std::get<tween::Fixed>(current->kind).value;
}

bool Tween::advance(std::chrono::nanoseconds dt) {
  if (auto* s = std::get_if<tween::Spring>(&kind)) return advance_spring(*s, seconds_of(dt));
  if (auto* t = std::get_if<tween::Timed>(&kind)) {
    t->elapsed += dt;
    return t->elapsed < t->delay + t->duration;
  }
  if (auto* seq = std::get_if<tween::Sequence>(&kind)) return advance_sequence(*seq, dt);
  return false;
}

}  // namespace qelt2::animation
