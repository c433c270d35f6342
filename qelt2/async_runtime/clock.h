#pragma once

#include <chrono>

#include "qelt2/async_runtime/runtime.h"

namespace qelt2::async_runtime {

// Time as loops and timers see it, so that tests can replace it with a `ManualClock`.
class Clock {
 public:
  using Duration = std::chrono::steady_clock::duration;
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
  // Runs `task` once `delay` has passed, detached; the clock must outlive the wait. This is
  // the asynchronous sleep of loops: no thread waits in the meantime.
  virtual void call_after(Duration delay, Task task) = 0;
  // Blocks the calling thread: for blocking work only, never inside a `spawn`ed task.
  virtual void sleep_for(Duration delay) = 0;
};

// The steady clock, with timers on the runtime's workers.
Clock& runtime_clock();

}  // namespace qelt2::async_runtime
