/*
 * Compares whole LocalTime values at fixed offsets, then tests the system zone through the TZ
 * variable. The second test changes state of the whole process, so it ends by putting the system
 * zone back and unsetting TZ.
 */
#include "qelt2/async_runtime/time_zone.h"

#include <stdlib.h>
#include <time.h>

#include <gtest/gtest.h>

namespace qelt2::async_runtime {
namespace {

using namespace std::chrono;

// Builds a UTC instant, cast to the system clock's own duration so that all cases share its time
// point type.
system_clock::time_point at(year_month_day date, seconds time) {
  return time_point_cast<system_clock::duration>(sys_days(date) + time);
}

TEST(FixedTimeZone, GivesTheLocalCalendarAcrossDayYearAndEpochEdges) {
  struct Case {
    system_clock::time_point instant;
    seconds offset;
    LocalTime expected;
  };
  // In the first case 23:30 on Sunday the 27th plus 3 h is 02:30 on Monday the 28th, hence weekday
  // 1.
  const Case cases[] = {
      {at(2026y / December / 27, 23h + 30min), 3h, {2026, 12, 28, 2, 30, 0, 1, 3h}},
      {at(2026y / December / 27, 23h + 30min), -5h, {2026, 12, 27, 18, 30, 0, 0, -5h}},
      {at(2026y / December / 31, 22h), 2h, {2027, 1, 1, 0, 0, 0, 5, 2h}},
      {at(2024y / February / 28, 12h), 14h, {2024, 2, 29, 2, 0, 0, 4, 14h}},
      {at(1970y / January / 1, 0s), 5h + 30min, {1970, 1, 1, 5, 30, 0, 4, 5h + 30min}},
      // Before the epoch the second is floored, not rounded toward zero.
      {at(1970y / January / 1, 0s) - 500ms, 0s, {1969, 12, 31, 23, 59, 59, 3, 0s}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FixedTimeZone(c.offset).local(c.instant), c.expected) << c.offset.count();
  }
}

TEST(TimeZone, SystemZoneFollowsTzWithDaylightSavingAndCanBeReplaced) {
  ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  ::tzset();
  // POSIX offsets count west of UTC, so CET-1 is one hour ahead and summer time two: 12:00 UTC
  // reads 13:00 in January and 14:00 in July.
  EXPECT_EQ(time_zone().local(at(2026y / January / 15, 12h)), (LocalTime{2026, 1, 15, 13, 0, 0, 4, 1h}));
  EXPECT_EQ(time_zone().local(at(2026y / July / 15, 12h)), (LocalTime{2026, 7, 15, 14, 0, 0, 3, 2h}));

  const FixedTimeZone fixed(-3h);
  set_time_zone(&fixed);
  // The installed zone overrides TZ: 12 - 3 = 9. Null then brings back the 14 of summer time.
  EXPECT_EQ(time_zone().local(at(2026y / July / 15, 12h)).hour, 9u);
  set_time_zone(nullptr);
  EXPECT_EQ(time_zone().local(at(2026y / July / 15, 12h)).hour, 14u);
  ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
}  // namespace qelt2::async_runtime
