/*
 * Computes month lengths, the weekday of a month's first day and the week rows a month needs, and
 * formats titles and dates. week_rows builds on the first two; a month outside 1 to 12 yields a
 * fallback value, not an error.
 */
#include "qelt2/widgets/pickers/calendar.h"

#include <array>

#include <fmt/format.h>

namespace qelt2::widgets::pickers {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                                       "July",    "August",   "September", "October", "November", "December"};

// Remainder and quotient rounded down, so a negative sum still gives 0 to divisor − 1.
std::int64_t floor_mod(std::int64_t value, std::int64_t divisor) { return ((value % divisor) + divisor) % divisor; }
// Plain division rounds towards zero. Here −1 by 100 gives −1 with remainder 99, which keeps years
// below 0 in the right century.
std::int64_t floor_div(std::int64_t value, std::int64_t divisor) {
  return (value - floor_mod(value, divisor)) / divisor;
}

}  // namespace

bool is_leap_year(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::uint32_t days_in_month(std::int32_t year, std::uint32_t month) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 2: return is_leap_year(year) ? 29 : 28;
    default: return 30;
  }
}

std::uint32_t first_weekday(std::int32_t year, std::uint32_t month) {
  // Zeller's congruence for day 1; January and February count as months 13 and 14 of the year before.
  const bool early = month == 1 || month == 2;
  // Widened before the subtraction, so the smallest year cannot overflow.
  const std::int64_t y = early ? std::int64_t{year} - 1 : year;
  const std::int64_t m = early ? std::int64_t{month} + 12 : month;
  const std::int64_t k = floor_mod(y, 100);
  const std::int64_t j = floor_div(y, 100);
  // March 2026 gives 1 + 10 + 26 + 6 + 5 − 40 = 8, remainder 1.
  const std::int64_t sum = 1 + 13 * (m + 1) / 5 + k + k / 4 + floor_div(j, 4) - 2 * j;
  const std::int64_t saturday_first = floor_mod(sum, 7);
  // The remainder counts from Saturday as 0; adding 5 makes Monday 0, so Sunday moves from 1 to 6.
  return static_cast<std::uint32_t>((saturday_first + 5) % 7);
}

std::uint32_t week_rows(std::int32_t year, std::uint32_t month) {
  // Adding 6 rounds up: March 2026 has 31 days after 6 blanks, and 43 / 7 gives 6 rows.
  return (days_in_month(year, month) + first_weekday(year, month) + 6) / 7;
}

std::string_view month_name(std::uint32_t month) {
  return month >= 1 && month <= kMonthNames.size() ? kMonthNames[month - 1] : std::string_view{};
}

std::string month_title(std::int32_t year, std::uint32_t month) {
  const std::string_view name = month_name(month);
  return name.empty() ? fmt::format("{}", year) : fmt::format("{} {}", name, year);
}

std::string format_date(const PickerDate& date) {
  return fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day);
}

}  // namespace qelt2::widgets::pickers
