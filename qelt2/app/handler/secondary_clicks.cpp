/*
 * Decides whether a press completes a double click by comparing it with the one before.
 */
#include "qelt2/app/handler/secondary_clicks.h"

#include <cmath>

namespace qelt2::app::handler {
namespace {

constexpr std::chrono::milliseconds kDoubleClickTime{499};
constexpr float kDoubleClickAxisDistance = 5.0f;

}  // namespace

bool SecondaryClicks::press(TimePoint now, Point position) {
  // With no earlier press the test stops at last_. duration_cast truncates, so 499.999 ms still
  // counts as 499.
  const bool double_click =
      last_ && std::chrono::duration_cast<std::chrono::milliseconds>(now - last_->time) <= kDoubleClickTime &&
      std::fabs(position.x - last_->position.x) < kDoubleClickAxisDistance &&
      std::fabs(position.y - last_->position.y) < kDoubleClickAxisDistance;
  last_ = Press{now, position};
  return double_click;
}

}  // namespace qelt2::app::handler
