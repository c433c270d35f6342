/*
 * Turns stored clock texts into picker times and back, with none for a text that is missing or
 * cannot be read.
 */
#include "orvel_nuv/pages/schedules/clock_time.h"

#include <algorithm>
#include <cstdint>

#include "qelt2/core/number_parse.h"

namespace orvel_nuv::pages::schedules {

std::optional<PickerTime> parse_clock_time(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view rest = text.substr(colon + 1);
  const auto hour = qelt2::parse_int<std::uint32_t>(text.substr(0, colon));
  // Without a second colon `find` gives npos and the whole rest is taken; "08:15:30" gives "15".
  const auto minute = qelt2::parse_int<std::uint32_t>(rest.substr(0, rest.find(':')));
  if (!hour || !minute) return std::nullopt;
  // Too large a number is capped, not refused: "25:70" becomes 23:59.
  return PickerTime{std::min(*hour, 23u), std::min(*minute, 59u)};
}

std::optional<PickerTime> parse_stored_time(const std::optional<std::string>& text) {
  return text ? parse_clock_time(*text) : std::nullopt;
}

std::string clock_text(const PickerTime& time) { return qelt2::widgets::pickers::format_time(time, true); }

std::optional<std::string> clock_text(const std::optional<PickerTime>& time) {
  return time ? std::optional(clock_text(*time)) : std::nullopt;
}

}  // namespace orvel_nuv::pages::schedules
