#pragma once

#include <cstddef>
#include <cstdint>

namespace qelt2::perf {

// Profiling counters that the tree passes feed, per UI thread.
enum class Counter : std::uint8_t {
  measure_visits,
  cache_hit,
  grid_calls,
  grid_children,
  grid_estimated,
  grid_probe,
  dl_visits,
  dl_culled,
  dl_invisible,
  animate_visits,
  animate_ticking,
  animate_returning_true,
  animate_time_us,
  total_dispatch_visits,
  dfs_visits,
  button_measures,
  text_measurements,
  text_measure_us,
  COUNT
};

// QELT_PROFILE, read once; while it is off the passes skip their counting.
bool enabled();

void incr(Counter counter);
void add(Counter counter, std::uint64_t amount);
std::uint64_t value(Counter counter);
void reset();

}  // namespace qelt2::perf
