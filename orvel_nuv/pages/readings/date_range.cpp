/*
 * Turns a preset and a moment into a period of UTC seconds. The moment is floored to its UTC day,
 * the preset widens that day to a half-open range of days, and one second is then taken off the
 * exclusive end.
 */
#include "orvel_nuv/pages/readings/date_range.h"

namespace orvel_nuv::pages::readings {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

struct DayRange {
  sys_days start;
  sys_days end;  // exclusive
};

// `month` starts at 1; it is unsigned, so 0 would wrap around.
sys_days first_of(year y, unsigned month) {
  // Month 13 is January of the next year.
  return sys_days(year_month_day(y + std::chrono::years((month - 1) / 12), std::chrono::month((month - 1) % 12 + 1),
                                 std::chrono::day(1)));
}

DayRange days_of(ReadingsPreset preset, sys_days today) {
  const year_month_day date(today);
  const unsigned month = static_cast<unsigned>(date.month());
  switch (preset) {
    case ReadingsPreset::Day: return {today, today + days(1)};
    case ReadingsPreset::Week: {
      // Weekday subtraction counts modulo seven and gives 0 to 6 days, so a Sunday goes back six
      // days, never forward.
      const sys_days monday = today - (std::chrono::weekday(today) - std::chrono::Monday);
      return {monday, monday + days(7)};
    }
    case ReadingsPreset::Quarter: {
      // Integer division snaps to 1, 4, 7 or 10: November gives 10 / 3 * 3 + 1 = 10, whose end is
      // month 13.
      const unsigned first = (month - 1) / 3 * 3 + 1;
      return {first_of(date.year(), first), first_of(date.year(), first + 3)};
    }
    case ReadingsPreset::Year: return {first_of(date.year(), 1), first_of(date.year(), 13)};
    case ReadingsPreset::Month:
    case ReadingsPreset::Custom: break;
  }
  return {first_of(date.year(), month), first_of(date.year(), month + 1)};
}

}  // namespace

DateRange date_range_for_preset(ReadingsPreset preset, std::chrono::system_clock::time_point now) {
  const DayRange range = days_of(preset, std::chrono::floor<days>(now));
  return {json::DateTime{range.start}, json::DateTime{range.end - std::chrono::seconds(1)}};
}

}  // namespace orvel_nuv::pages::readings
