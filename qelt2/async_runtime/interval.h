#pragma once

#include <memory>

#include "qelt2/async_runtime/clock.h"
#include "qelt2/core/move_only_function.h"

namespace qelt2::async_runtime {

// Runs `tick` every `period` on the clock's timers, first one period after the start, until
// `stop` or destruction; no thread waits between ticks. Ticks keep to the start's grid: a late
// tick does not shift the later ones, and ticks that fell due while one was still late are
// skipped rather than run in a burst. The clock must outlive the interval.
class Interval {
 public:
  using Tick = MoveOnlyFunction<void()>;

  Interval(Clock& clock, Clock::Duration period, Tick tick);
  ~Interval();
  Interval(const Interval&) = delete;
  Interval& operator=(const Interval&) = delete;

  // After it returns no tick runs or starts; callable from inside a tick.
  void stop();

 private:
  struct State;
  static void arm(const std::shared_ptr<State>& state);
  static void fire(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
};

}  // namespace qelt2::async_runtime
