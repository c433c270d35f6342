#pragma once

#include <cstdint>
#include <optional>

#include "qelt2/core/geometry.h"

namespace qelt2::app::handler {

// Click counting of the main window: the second of two presses that come quickly and
// close together. Times are the window library's event times in milliseconds.
class ClickTracker {
 public:
  // True when this press completes a double click; that pair is then forgotten.
  bool press(std::uint32_t time_ms, Point position);

 private:
  struct Press {
    std::uint32_t time_ms = 0;
    Point position;
  };
  std::optional<Press> last_;
};

}  // namespace qelt2::app::handler
