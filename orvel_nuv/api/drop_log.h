#pragma once

// The log of what a bounded path to the UI thread had to drop: counted as it happens and
// written at most once per interval of the clock, with all that was dropped since.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/async_runtime/clock.h"

namespace orvel_nuv::api {

class DropLog {
 public:
  static constexpr std::chrono::seconds INTERVAL{10};

  // `what` opens the line ("WS live listener").
  DropLog(std::string_view what, qelt2::async_runtime::Clock& clock) : what_(what), clock_(clock) {}

  // On one thread: adds the count, then writes the line when the interval has passed.
  void add(std::size_t dropped);

 private:
  std::string what_;
  qelt2::async_runtime::Clock& clock_;
  std::size_t unlogged_ = 0;
  std::optional<qelt2::async_runtime::Clock::TimePoint> logged_at_;
};

}  // namespace orvel_nuv::api
