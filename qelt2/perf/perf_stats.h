#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "qelt2/perf/counters.h"

namespace qelt2::perf {

// One thread's profiling window: what the next one-second report sums up.
struct PerfStats {
  std::vector<std::uint64_t> frame_totals;
  std::optional<std::chrono::steady_clock::time_point> window_start;
  std::uint64_t frames = 0;
  Timers timers{};
  Counters counters{};
  bool first_frame_reported = false;
};

// The calling thread's statistics, created empty on first use.
PerfStats& thread_stats();

}  // namespace qelt2::perf
