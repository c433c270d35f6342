#pragma once

#include <chrono>
#include <optional>

#include "qelt2/core/geometry.h"

namespace qelt2::app::handler {

// Click counting of a secondary window: a press within 499 whole milliseconds of the previous
// one and less than 5 logical pixels from it on each axis is a double click. Every press is
// recorded, so a third quick press is a double click again.
class SecondaryClicks {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // Records the press; true when it completes a double click.
  bool press(TimePoint now, Point position);

 private:
  struct Press {
    TimePoint time;
    Point position;
  };
  std::optional<Press> last_;
};

}  // namespace qelt2::app::handler
