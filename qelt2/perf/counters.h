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
  COUNT
};

// QELT_PROFILE, read once; while it is off the passes skip their counting.
bool enabled();

void incr(Counter counter);
std::uint64_t value(Counter counter);
void reset();

}  // namespace qelt2::perf
