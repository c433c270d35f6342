#pragma once

// The timing of a held step button: the press steps once (its handler does), a second step
// comes after 0.4 s, then one every 0.08 s until the release.

#include <chrono>

namespace qelt2::widgets::pickers {

class HoldRepeat {
 public:
  // Counted in whole nanoseconds, so that frame times add up exactly.
  static constexpr std::chrono::nanoseconds FIRST_REPEAT = std::chrono::milliseconds(400);
  static constexpr std::chrono::nanoseconds REPEAT_EVERY = std::chrono::milliseconds(80);

  void start() {
    timer_ = {};
    repeating_ = false;
  }

  // The steps that fall due while the button is held `elapsed` longer.
  int advance(std::chrono::nanoseconds elapsed) {
    int steps = 0;
    timer_ += elapsed;
    if (!repeating_ && timer_ >= FIRST_REPEAT) {
      timer_ -= FIRST_REPEAT;
      repeating_ = true;
      ++steps;
    }
    while (repeating_ && timer_ >= REPEAT_EVERY) {
      timer_ -= REPEAT_EVERY;
      ++steps;
    }
    return steps;
  }

 private:
  std::chrono::nanoseconds timer_{0};
  bool repeating_ = false;
};

}  // namespace qelt2::widgets::pickers
