#pragma once

// The calendar arithmetic of the date picker: Gregorian month lengths and weekdays.

#include <cstdint>
#include <string>
#include <string_view>

namespace qelt2::widgets::pickers {

struct PickerDate {
  std::int32_t year = 0;
  std::uint32_t month = 1;  // 1 to 12
  std::uint32_t day = 1;    // 1 to 31
  bool operator==(const PickerDate&) const = default;
};

bool is_leap_year(std::int32_t year);
// A month number outside 1 to 12 counts 30 days.
std::uint32_t days_in_month(std::int32_t year, std::uint32_t month);
// The weekday of the month's first day, 0 Monday to 6 Sunday.
std::uint32_t first_weekday(std::int32_t year, std::uint32_t month);
// How many week rows the month spans (4 to 6).
std::uint32_t week_rows(std::int32_t year, std::uint32_t month);
// The English name; empty for a month number outside 1 to 12.
std::string_view month_name(std::uint32_t month);
// "March 2026".
std::string month_title(std::int32_t year, std::uint32_t month);
// "2026-03-07".
std::string format_date(const PickerDate& date);

}  // namespace qelt2::widgets::pickers
