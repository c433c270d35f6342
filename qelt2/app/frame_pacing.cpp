/*
 * Turns a refresh rate into an interval and holds back frames until the due time set by the
 * previous one.
 */
#include "qelt2/app/frame_pacing.h"

namespace qelt2::app {

std::chrono::nanoseconds refresh_interval(int refresh_hz) {
  constexpr int FALLBACK_HZ = 60;
  return std::chrono::nanoseconds(std::chrono::seconds(1)) / (refresh_hz > 0 ? refresh_hz : FALLBACK_HZ);
}

FramePacer::Clock::duration FramePacer::wait_before_frame(Clock::time_point now) const {
  return now < next_frame_ ? next_frame_ - now : Clock::duration::zero();
}

void FramePacer::frame_started(Clock::time_point now, std::chrono::nanoseconds interval) {
  // Counted from the actual start, so lateness never accumulates.
  next_frame_ = now + interval;
}

}  // namespace qelt2::app
