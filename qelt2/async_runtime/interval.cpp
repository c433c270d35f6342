#include "qelt2/async_runtime/interval.h"

#include <algorithm>
#include <mutex>

namespace qelt2::async_runtime {

struct Interval::State {
  State(Clock& clock, Clock::Duration period, Tick tick)
      : clock(clock), period(period), tick(std::move(tick)), due(clock.now() + period) {}

  Clock& clock;
  Clock::Duration period;
  Tick tick;
  Clock::TimePoint due;
  // Held while a tick runs, so that `stop` waits for it; recursive for a tick that stops.
  std::recursive_mutex mutex;
  bool stopped = false;
};

void Interval::fire(const std::shared_ptr<State>& state) {
  std::lock_guard lock(state->mutex);
  if (state->stopped) return;
  state->tick();
  if (state->stopped) return;
  const Clock::TimePoint now = state->clock.now();
  state->due += state->period;
  if (state->due <= now) state->due += (now - state->due) / state->period * state->period + state->period;
  arm(state);
}

void Interval::arm(const std::shared_ptr<State>& state) {
  const Clock::Duration wait = std::max(state->due - state->clock.now(), Clock::Duration::zero());
  state->clock.call_after(wait, [state] { fire(state); });
}

Interval::Interval(Clock& clock, Clock::Duration period, Tick tick)
    : state_(std::make_shared<State>(clock, std::max(period, Clock::Duration(1)), std::move(tick))) {
  std::lock_guard lock(state_->mutex);
  arm(state_);
}

Interval::~Interval() { stop(); }

void Interval::stop() {
  std::lock_guard lock(state_->mutex);
  state_->stopped = true;
}

}  // namespace qelt2::async_runtime
