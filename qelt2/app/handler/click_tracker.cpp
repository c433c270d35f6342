#include "qelt2/app/handler/click_tracker.h"

#include <cmath>

namespace qelt2::app::handler {
namespace {

// Event times come in whole milliseconds: below 250 ms is at most 249.
constexpr std::uint32_t DOUBLE_CLICK_MS = 250;
constexpr float DOUBLE_CLICK_DISTANCE = 4.0f;

}  // namespace

bool ClickTracker::press(std::uint32_t time_ms, Point position) {
  // Unsigned difference: right across the timer's wrap too.
  if (last_ && time_ms - last_->time_ms < DOUBLE_CLICK_MS &&
      std::hypot(position.x - last_->position.x, position.y - last_->position.y) < DOUBLE_CLICK_DISTANCE) {
    last_.reset();
    return true;
  }
  last_ = Press{time_ms, position};
  return false;
}

}  // namespace qelt2::app::handler
