#pragma once

// A rate limit for log lines of one kind, so that a stream of bad input from outside cannot
// flood the log: a burst of lines passes in each window of the clock's time, the rest are
// counted, and the next line written says how many were held back.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "qelt2/async_runtime/clock.h"

namespace orvel_nuv::api {

class RepeatLimit {
 public:
  static constexpr std::size_t BURST = 10;
  static constexpr std::chrono::seconds WINDOW{10};

  explicit RepeatLimit(qelt2::async_runtime::Clock& clock) : clock_(clock) {}

  // None: hold this line back. Otherwise write it followed by the returned note, which counts
  // the lines held back since the last one written (empty when there were none). Not for
  // several threads at once.
  std::optional<std::string> admit();

 private:
  qelt2::async_runtime::Clock& clock_;
  qelt2::async_runtime::Clock::TimePoint window_start_{};
  std::size_t written_ = 0;
  std::size_t held_back_ = 0;
};

}  // namespace orvel_nuv::api
