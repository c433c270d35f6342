#pragma once

#include <chrono>

namespace qelt2::app {

// One refresh of a display that reports `refresh_hz`; 60 Hz where it reports none (0 or less).
std::chrono::nanoseconds refresh_interval(int refresh_hz);

// Keeps frames at least one refresh interval apart, so continuous redraw on a display without
// vsync (a virtual server, a remote desktop) runs at the display's rate instead of spinning.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // How long a frame asked for at `now` waits; zero when it may start now.
  Clock::duration wait_before_frame(Clock::time_point now) const;
  // A frame started at `now`; the next one waits for `interval` from here.
  void frame_started(Clock::time_point now, std::chrono::nanoseconds interval);

 private:
  Clock::time_point next_frame_{};
};

}  // namespace qelt2::app
