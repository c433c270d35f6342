#pragma once

// Times of day as the rules and the global rules store them: "HH:MM".

#include <optional>
#include <string>
#include <string_view>

#include "qelt2/widgets/pickers/time_of_day.h"

namespace orvel_nuv::pages::schedules {

using qelt2::widgets::pickers::PickerTime;

// Hour and minute before and after the first ':' (further pieces ignored), each an unsigned
// decimal number with at most one leading '+', capped at 23 and 59; anything else is none.
std::optional<PickerTime> parse_clock_time(std::string_view text);
std::optional<PickerTime> parse_stored_time(const std::optional<std::string>& text);

// "07:05".
std::string clock_text(const PickerTime& time);
std::optional<std::string> clock_text(const std::optional<PickerTime>& time);

}  // namespace orvel_nuv::pages::schedules
