/*
 * Keeps simulated time under one mutex: tasks wait in a map ordered by due time, sleeping threads
 * wait on a condition variable, and advance moves the time both depend on. Tasks run with the
 * mutex released, so they may call back into the clock.
 */
#include "qelt2/async_runtime/manual_clock.h"

#include <algorithm>

#include "qelt2/async_runtime/run_task.h"

namespace qelt2::async_runtime {

Clock::TimePoint ManualClock::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void ManualClock::call_after(Duration delay, Task task) {
  std::lock_guard lock(mutex_);
  // The counter breaks ties, so tasks due at the same time keep separate entries and run in the
  // order they were added.
  timers_.emplace(std::pair(now_ + delay, next_order_++), std::move(task));
}

void ManualClock::sleep_for(Duration delay) {
  std::unique_lock lock(mutex_);
  TimePoint wake = now_ + delay;
  ++sleepers_;
  time_moved_.wait(lock, [&] { return now_ >= wake; });
  --sleepers_;
}

void ManualClock::advance(Duration by) {
  std::unique_lock lock(mutex_);
  TimePoint target = now_ + by;
  // Step through each due timer so that a task sees the time it was due at.
  while (!timers_.empty() && timers_.begin()->first.first <= target) {
    auto due = timers_.begin();
    now_ = due->first.first;
    Task task = std::move(due->second);
    timers_.erase(due);
    lock.unlock();
    time_moved_.notify_all();
    run_task(task);
    lock.lock();
  }
  // A task run above may have advanced the clock beyond this target, so the later time is kept.
  now_ = std::max(now_, target);
  lock.unlock();
  time_moved_.notify_all();
}

size_t ManualClock::pending() const {
  std::lock_guard lock(mutex_);
  return timers_.size() + sleepers_;
}

}  // namespace qelt2::async_runtime
