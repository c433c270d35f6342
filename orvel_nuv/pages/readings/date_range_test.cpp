/*
 * Checks the periods of the presets as RFC 3339 texts, and the names presets are saved under. A
 * table of dates drives most of it: each date becomes a time point through `at`, and both ends of
 * the resulting range are compared. A separate test tries the first and last second of a day,
 * where a wrong rounding would show.
 */
#include "orvel_nuv/pages/readings/date_range.h"

#include <gtest/gtest.h>

namespace orvel_nuv::pages::readings {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

// Noon by default, so that the table's cases stay clear of the day's edges.
std::chrono::system_clock::time_point at(std::chrono::year_month_day day, std::chrono::seconds time = 12h) {
  return sys_days(day) + time;
}

std::string text(const json::DateTime& t) { return json::format_rfc3339(t); }

TEST(DateRangeForPreset, EachPresetCoversWholeUtcDays) {
  struct Case {
    ReadingsPreset preset;
    std::chrono::year_month_day today;
    const char* from;
    const char* to;
  };
  using std::chrono::year;
  // The dates sit where the arithmetic can slip: both ends of a week, a week that starts in the
  // old month, February with 29 and 28 days, and a month and a quarter whose exclusive end falls
  // in the next year.
  const Case cases[] = {
      {ReadingsPreset::Day, year(2024) / 2 / 10, "2024-02-10T00:00:00Z", "2024-02-10T23:59:59Z"},
      {ReadingsPreset::Week, year(2024) / 2 / 10, "2024-02-05T00:00:00Z", "2024-02-11T23:59:59Z"},  // Saturday
      {ReadingsPreset::Week, year(2024) / 2 / 5, "2024-02-05T00:00:00Z", "2024-02-11T23:59:59Z"},   // Monday
      {ReadingsPreset::Week, year(2024) / 2 / 11, "2024-02-05T00:00:00Z", "2024-02-11T23:59:59Z"},  // Sunday
      {ReadingsPreset::Week, year(2024) / 1 / 2, "2024-01-01T00:00:00Z", "2024-01-07T23:59:59Z"},
      {ReadingsPreset::Week, year(2023) / 12 / 31, "2023-12-25T00:00:00Z", "2023-12-31T23:59:59Z"},
      {ReadingsPreset::Month, year(2024) / 2 / 10, "2024-02-01T00:00:00Z", "2024-02-29T23:59:59Z"},
      {ReadingsPreset::Month, year(2023) / 2 / 10, "2023-02-01T00:00:00Z", "2023-02-28T23:59:59Z"},
      {ReadingsPreset::Month, year(2024) / 12 / 31, "2024-12-01T00:00:00Z", "2024-12-31T23:59:59Z"},
      {ReadingsPreset::Custom, year(2024) / 2 / 10, "2024-02-01T00:00:00Z", "2024-02-29T23:59:59Z"},
      {ReadingsPreset::Quarter, year(2024) / 2 / 10, "2024-01-01T00:00:00Z", "2024-03-31T23:59:59Z"},
      {ReadingsPreset::Quarter, year(2024) / 4 / 1, "2024-04-01T00:00:00Z", "2024-06-30T23:59:59Z"},
      {ReadingsPreset::Quarter, year(2024) / 9 / 30, "2024-07-01T00:00:00Z", "2024-09-30T23:59:59Z"},
      {ReadingsPreset::Quarter, year(2024) / 11 / 15, "2024-10-01T00:00:00Z", "2024-12-31T23:59:59Z"},
      {ReadingsPreset::Year, year(2024) / 2 / 10, "2024-01-01T00:00:00Z", "2024-12-31T23:59:59Z"},
  };
  for (const Case& c : cases) {
    const DateRange range = date_range_for_preset(c.preset, at(c.today));
    // The cases share these two checks, so the message names the preset and the expected start.
    EXPECT_EQ(text(range.from), c.from) << saved_name(c.preset) << " " << c.from;
    EXPECT_EQ(text(range.to), c.to) << saved_name(c.preset) << " " << c.from;
  }
}

TEST(DateRangeForPreset, TheDayIsTheUtcDateAtEitherEndOfIt) {
  using std::chrono::year;
  EXPECT_EQ(text(date_range_for_preset(ReadingsPreset::Day, at(year(2024) / 3 / 1, 0s)).from), "2024-03-01T00:00:00Z");
  // The last second of 29 February still belongs to that day; rounding to the nearest day would
  // give 1 March.
  EXPECT_EQ(text(date_range_for_preset(ReadingsPreset::Day, at(year(2024) / 2 / 29, 23h + 59min + 59s)).to),
            "2024-02-29T23:59:59Z");
}

TEST(SavedPreset, OnlyTheExactNamesParse) {
  // Each preset must survive being saved and parsed again.
  for (auto preset : {ReadingsPreset::Day, ReadingsPreset::Week, ReadingsPreset::Month, ReadingsPreset::Quarter,
                      ReadingsPreset::Year, ReadingsPreset::Custom})
    EXPECT_EQ(parse_saved_preset(saved_name(preset)), preset) << saved_name(preset);
  // Other capitals, a trailing space or an unknown word are no error: the result is Month.
  for (const char* other : {"Month", "", "DAY", "week ", "yearly"})
    EXPECT_EQ(parse_saved_preset(other), ReadingsPreset::Month) << other;
}

}  // namespace
}  // namespace orvel_nuv::pages::readings
