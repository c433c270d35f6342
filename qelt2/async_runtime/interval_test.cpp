#include "qelt2/async_runtime/interval.h"

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "qelt2/async_runtime/manual_clock.h"

namespace qelt2::async_runtime {
namespace {

using namespace std::chrono_literals;

// A ping loop of 60 s, run through ten minutes of manual time in no time at all.
TEST(Interval, TicksEveryPeriodOnTheClockUntilStopped) {
  ManualClock clock;
  const auto start = clock.now();
  std::vector<Clock::Duration> ticks;
  Interval ping(clock, 60s, [&] { ticks.push_back(clock.now() - start); });
  clock.advance(59s);
  EXPECT_TRUE(ticks.empty());
  clock.advance(1s);
  clock.advance(10min);
  ASSERT_EQ(ticks.size(), 11u);
  for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i], 60s * (i + 1));
  ping.stop();
  clock.advance(10min);
  EXPECT_EQ(ticks.size(), 11u);
}

TEST(Interval, ATickMayStopItsOwnInterval) {
  ManualClock clock;
  int count = 0;
  std::unique_ptr<Interval> interval;
  interval = std::make_unique<Interval>(clock, 10s, [&] {
    if (++count == 3) interval->stop();
  });
  clock.advance(10min);
  EXPECT_EQ(count, 3);
}

// On the runtime's timers the ticks come without any thread waiting for them, and none
// starts once `stop` has returned.
TEST(Interval, RunsOnTheRuntimeTimers) {
  std::mutex mutex;
  std::condition_variable ticked;
  int count = 0;
  std::atomic<bool> stopped{false};
  std::atomic<bool> late_tick{false};
  Interval interval(runtime_clock(), 5ms, [&] {
    if (stopped) late_tick = true;
    std::lock_guard lock(mutex);
    ++count;
    ticked.notify_all();
  });
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(ticked.wait_for(lock, 30s, [&] { return count >= 3; }));
  }
  interval.stop();
  stopped = true;
  std::promise<void> later;
  runtime_clock().call_after(30ms, [&] { later.set_value(); });
  ASSERT_EQ(later.get_future().wait_for(30s), std::future_status::ready);
  EXPECT_FALSE(late_tick);
}

}  // namespace
}  // namespace qelt2::async_runtime
