#include "qelt2/async_runtime/clock.h"

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/testing/wait_until.h"

namespace qelt2::async_runtime {
namespace {

using namespace std::chrono_literals;

TEST(RuntimeClock, CallAfterWaitsForTheDelay) {
  Clock& clock = runtime_clock();
  auto start = clock.now();
  std::promise<Clock::TimePoint> fired;
  clock.call_after(30ms, [&] { fired.set_value(clock.now()); });
  auto result = fired.get_future();
  ASSERT_EQ(result.wait_for(qelt2::testing::kDeadline), std::future_status::ready);
  EXPECT_GE(result.get() - start, 30ms);
}

TEST(ManualClock, AdvanceRunsDueTimersInDueOrderAtTheirTime) {
  ManualClock clock;
  auto start = clock.now();
  std::vector<std::pair<int, Clock::Duration>> fired;
  clock.call_after(60s, [&] { fired.emplace_back(60, clock.now() - start); });
  clock.call_after(10s, [&] {
    fired.emplace_back(10, clock.now() - start);
    // A loop re-arming itself, as a periodic ping does.
    clock.call_after(10s, [&] { fired.emplace_back(20, clock.now() - start); });
  });
  clock.advance(59s);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0], std::pair(10, Clock::Duration(10s)));
  EXPECT_EQ(fired[1], std::pair(20, Clock::Duration(20s)));
  EXPECT_EQ(clock.pending(), 1u);
  clock.advance(1s);
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired[2], std::pair(60, Clock::Duration(60s)));
  EXPECT_EQ(clock.now() - start, 60s);
}

TEST(ManualClock, SleepEndsOnlyWhenTimeReachesIt) {
  ManualClock clock;
  std::promise<void> woke;
  std::thread sleeper([&] {
    clock.sleep_for(10s);
    woke.set_value();
  });
  while (clock.pending() == 0) std::this_thread::yield();
  auto result = woke.get_future();
  clock.advance(9s);
  EXPECT_EQ(result.wait_for(50ms), std::future_status::timeout);
  clock.advance(1s);
  EXPECT_EQ(result.wait_for(qelt2::testing::kDeadline), std::future_status::ready);
  sleeper.join();
}

}  // namespace
}  // namespace qelt2::async_runtime
