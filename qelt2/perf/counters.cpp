#include "qelt2/perf/counters.h"

#include <array>
#include <cstddef>
#include <cstdlib>

namespace qelt2::perf {
namespace {

bool& switch_state() {
  static bool on = std::getenv("QELT_PROFILE") != nullptr;
  return on;
}

thread_local std::array<std::uint64_t, static_cast<std::size_t>(Counter::Count)> counters{};

}  // namespace

bool enabled() { return switch_state(); }
void set_enabled(bool on) { switch_state() = on; }

void incr(Counter counter) { add(counter, 1); }
void add(Counter counter, std::uint64_t amount) { counters[static_cast<std::size_t>(counter)] += amount; }
std::uint64_t value(Counter counter) { return counters[static_cast<std::size_t>(counter)]; }
void reset() { counters.fill(0); }

}  // namespace qelt2::perf
