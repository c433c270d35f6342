/*
 * Runs a load repeatedly by letting each clock callback try a load and then schedule its own
 * successor, so no loop or thread is held between ticks. The shared state carries a `loading` flag
 * that the tick sets and the blocking worker clears, which keeps two loads from overlapping.
 */
#include "orvel_nuv/api/periodic_load.h"

#include "qelt2/async_runtime/runtime.h"

namespace orvel_nuv::api {

namespace {

struct PeriodicLoad {
  std::shared_ptr<std::atomic<bool>> running;
  qelt2::async_runtime::Clock& clock;
  qelt2::async_runtime::Clock::Duration period;
  std::function<void()> load;
  std::atomic<bool> loading{false};
};

void load_unless_busy(const std::shared_ptr<PeriodicLoad>& state) {
  // Testing and claiming in one atomic step; if a load spans two and a half periods, the two ticks
  // within it return here and the third loads.
  if (state->loading.exchange(true)) return;
  qelt2::async_runtime::spawn_blocking([state] {
    state->load();
    state->loading = false;
  });
}

void schedule_tick(std::shared_ptr<PeriodicLoad> state) {
  // Read out before the callback below takes `state` over by move.
  auto& clock = state->clock;
  const auto period = state->period;
  clock.call_after(period, [state = std::move(state)] {
    // Returning without rescheduling ends the chain for good; setting `running` again later does
    // not revive it.
    if (!*state->running) return;
    load_unless_busy(state);
    schedule_tick(state);
  });
}

}  // namespace

void run_periodic_load(std::shared_ptr<std::atomic<bool>> running, qelt2::async_runtime::Clock& clock,
                       qelt2::async_runtime::Clock::Duration period, bool load_at_once, std::function<void()> load) {
  // Built in place: the state holds an atomic and a reference.
  std::shared_ptr<PeriodicLoad> state(new PeriodicLoad{std::move(running), clock, period, std::move(load)});
  if (load_at_once) load_unless_busy(state);
  schedule_tick(std::move(state));
}

}  // namespace orvel_nuv::api
