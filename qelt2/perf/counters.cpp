#include "qelt2/perf/counters.h"

#include <array>

#include "qelt2/async_runtime/profile.h"

namespace qelt2::perf {
namespace {

using Record = std::array<std::uint64_t, static_cast<std::size_t>(Counter::COUNT)>;

Record& record() {
  thread_local Record counters{};
  return counters;
}

}  // namespace

bool enabled() { return async_runtime::profile_enabled(); }

void incr(Counter counter) { ++record()[static_cast<std::size_t>(counter)]; }

void add(Counter counter, std::uint64_t amount) { record()[static_cast<std::size_t>(counter)] += amount; }

std::uint64_t value(Counter counter) { return record()[static_cast<std::size_t>(counter)]; }

void reset() { record() = {}; }

}  // namespace qelt2::perf
