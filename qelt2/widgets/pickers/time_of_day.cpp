/*
 * Formats hours and minutes for the time picker and steps them in a circle. Hours stay 0 to 23
 * throughout; the 12-hour form exists only in the text.
 */
#include "qelt2/widgets/pickers/time_of_day.h"

#include <fmt/format.h>

namespace qelt2::widgets::pickers {

std::uint32_t twelve_hour(std::uint32_t hour) {
  if (hour == 0 || hour == 12) return 12;
  return hour < 12 ? hour : hour - 12;
}

std::string_view meridiem(std::uint32_t hour) { return hour < 12 ? "AM" : "PM"; }

std::string hour_label(std::uint32_t hour, bool use_24h) {
  return use_24h ? fmt::format("{:02}", hour) : fmt::format("{}", twelve_hour(hour));
}

std::string format_time(const PickerTime& time, bool use_24h) {
  if (use_24h) return fmt::format("{:02}:{:02}", time.hour, time.minute);
  return fmt::format("{}:{:02} {}", twelve_hour(time.hour), time.minute, meridiem(time.hour));
}

// The limits are tested before the arithmetic, so 0 stepped down gives count - 1 instead of an
// unsigned underflow. The count must be at least 1.
std::uint32_t step_wrapped(std::uint32_t value, bool up, std::uint32_t count) {
  if (up) return value < count - 1 ? value + 1 : 0;
  return value > 0 ? value - 1 : count - 1;
}

}  // namespace qelt2::widgets::pickers
