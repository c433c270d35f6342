#pragma once

// For tests only: waits for what other threads bring about, with a deadline long enough for a
// machine that runs every test at once.

#include <chrono>
#include <latch>
#include <thread>

namespace qelt2::testing {

inline constexpr std::chrono::seconds kDeadline{30};

// Polls `done` until it holds; false when the deadline passed first.
template <class Condition>
bool wait_until(Condition&& done, std::chrono::milliseconds deadline = kDeadline) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline bool wait_for_latch(std::latch& latch, std::chrono::milliseconds deadline = kDeadline) {
  return wait_until([&] { return latch.try_wait(); }, deadline);
}

}  // namespace qelt2::testing
