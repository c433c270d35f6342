#pragma once

#include <chrono>

namespace qelt2::async_runtime {

// Calendar time in UTC as the program reads it ("now" of readings, expiry times, log stamps),
// replaceable so that tests fix it. The steady `Clock` is for waiting and measuring.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  virtual ~WallClock() = default;
  virtual TimePoint now() const = 0;
};

// The system clock, unless a test installed another.
const WallClock& wall_clock();
// Installs `clock` for the whole process (null: the system clock again); it must outlive its use.
void set_wall_clock(const WallClock* clock);

}  // namespace qelt2::async_runtime
