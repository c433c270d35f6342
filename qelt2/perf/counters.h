#pragma once

#include <cstdint>

namespace qelt2::perf {

// The profiling counters the tree passes feed, per UI thread.
enum class Counter : std::uint8_t {
  DlVisits,
  DlCulled,
  DlInvisible,
  AnimateVisits,
  AnimateTicking,
  AnimateReturningTrue,
  AnimateTimeUs,
  TotalDispatchVisits,
  DfsVisits,
  Count,
};

// QELT_PROFILE, read once; while off no counter is touched.
bool enabled();
// Switches counting on or off regardless of the environment (developer tools, benchmarks).
void set_enabled(bool on);

void incr(Counter counter);
void add(Counter counter, std::uint64_t amount);
std::uint64_t value(Counter counter);
void reset();

}  // namespace qelt2::perf
