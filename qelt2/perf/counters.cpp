#include "qelt2/perf/counters.h"

#include "qelt2/async_runtime/profile.h"
#include "qelt2/perf/perf_stats.h"

namespace qelt2::perf {

PerfStats& thread_stats() {
  thread_local PerfStats stats;
  return stats;
}

bool enabled() { return async_runtime::profile_enabled(); }

void incr(Counter counter) { ++thread_stats().counters[static_cast<std::size_t>(counter)]; }

void add(Counter counter, std::uint64_t amount) { thread_stats().counters[static_cast<std::size_t>(counter)] += amount; }

void add_time(Timer timer, std::uint64_t micros) { thread_stats().timers[static_cast<std::size_t>(timer)] += micros; }

std::uint64_t micros_of(std::chrono::nanoseconds span) {
  return span.count() > 0 ? static_cast<std::uint64_t>(span.count()) / 1000 : 0;
}

void add_time_since(Timer timer, std::chrono::steady_clock::time_point started) {
  add_time(timer, micros_of(std::chrono::steady_clock::now() - started));
}

std::uint64_t value(Counter counter) { return thread_stats().counters[static_cast<std::size_t>(counter)]; }

void reset() {
  thread_stats().counters = {};
  thread_stats().timers = {};
}

}  // namespace qelt2::perf
