#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace qelt2::perf {

// Profiling counters that the frame passes feed, per UI thread; the order is the report's.
enum class Counter : std::uint8_t {
  rebuild_visits,
  animate_visits,
  animate_returning_true,
  animate_ticking,
  measure_visits,
  cache_hit,
  grid_calls,
  grid_children,
  grid_estimated,
  grid_probe,
  button_measures,
  text_measurements,
  dl_visits,
  dl_culled,
  dl_invisible,
  total_dispatch_visits,
  dfs_visits,
  mousemove_dispatches,
  styles_calls,
  styles_iter,
  rule_test,
  draws,
  verts,
  cmds,
  COUNT
};

// Microsecond sums of the frame phases and of the passes that time themselves.
enum class Timer : std::uint8_t { rebuild, layout, dl, render, styles, animate, events, text_measure, COUNT };

inline constexpr std::size_t COUNTER_COUNT = static_cast<std::size_t>(Counter::COUNT);
inline constexpr std::size_t TIMER_COUNT = static_cast<std::size_t>(Timer::COUNT);
using Counters = std::array<std::uint64_t, COUNTER_COUNT>;
using Timers = std::array<std::uint64_t, TIMER_COUNT>;

// QELT_PROFILE, read once; while it is off the passes skip their counting. The operations below
// do not test it: their callers do.
bool enabled();

void incr(Counter counter);
void add(Counter counter, std::uint64_t amount);
void add_time(Timer timer, std::uint64_t micros);
// Whole microseconds, truncated; a negative span counts 0.
std::uint64_t micros_of(std::chrono::nanoseconds span);
// Adds the time since `started` to the timer.
void add_time_since(Timer timer, std::chrono::steady_clock::time_point started);
std::uint64_t value(Counter counter);
void reset();

}  // namespace qelt2::perf
