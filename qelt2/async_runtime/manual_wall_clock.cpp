/*
 * Reads and changes of the one stored instant take the same mutex, so a test can move the time
 * while other threads read it.
 */
#include "qelt2/async_runtime/manual_wall_clock.h"

namespace qelt2::async_runtime {

WallClock::TimePoint ManualWallClock::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void ManualWallClock::set(TimePoint now) {
  std::lock_guard lock(mutex_);
  now_ = now;
}

void ManualWallClock::advance(std::chrono::system_clock::duration by) {
  std::lock_guard lock(mutex_);
  now_ += by;
}

}  // namespace qelt2::async_runtime
