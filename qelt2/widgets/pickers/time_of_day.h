#pragma once

// Times of day as the time picker shows and steps them.

#include <cstdint>
#include <string>
#include <string_view>

namespace qelt2::widgets::pickers {

struct PickerTime {
  std::uint32_t hour = 0;    // 0 to 23
  std::uint32_t minute = 0;  // 0 to 59
  bool operator==(const PickerTime&) const = default;
};

// "09:05" in 24-hour form, "9:05 AM" in 12-hour form.
std::string format_time(const PickerTime& time, bool use_24h);
// The hour as the popup's hour column shows it: "09", or "9" in 12-hour form.
std::string hour_label(std::uint32_t hour, bool use_24h);
// 12 for midnight and noon.
std::uint32_t twelve_hour(std::uint32_t hour);
std::string_view meridiem(std::uint32_t hour);

// One step up or down, wrapping around at `count` (24 hours, 60 minutes).
std::uint32_t step_wrapped(std::uint32_t value, bool up, std::uint32_t count);

}  // namespace qelt2::widgets::pickers
