#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "qelt2/async_runtime/clock.h"

namespace qelt2::async_runtime {

// A clock for tests: time moves only through `advance`, which runs the timers that fall due,
// in due order, on the calling thread, and wakes the sleepers whose time has come.
class ManualClock final : public Clock {
 public:
  TimePoint now() const override;
  void call_after(Duration delay, Task task) override;
  void sleep_for(Duration delay) override;

  void advance(Duration by);
  // Number of `call_after` tasks and sleepers still waiting.
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable time_moved_;
  TimePoint now_{};
  uint64_t next_order_ = 0;
  std::map<std::pair<TimePoint, uint64_t>, Task> timers_;
  size_t sleepers_ = 0;
};

}  // namespace qelt2::async_runtime
