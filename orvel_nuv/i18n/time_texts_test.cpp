/*
 * Checks the time texts against fixed instants, with the process-wide time zone and wall clock
 * replaced where a test needs them. Formatting cases go through the UTC or the local function
 * depending on whether the row names a zone, and concentrate on day, month and year boundaries.
 * The later tests cover a moving clock, weekdays counted from Monday, and wall times turned back
 * into instants around a summer time change. Whatever a test installs must be cleared before the
 * installed object goes out of scope, because the setters are given its address.
 */
#include "orvel_nuv/i18n/time_texts.h"

#include <gtest/gtest.h>

#include <optional>

#include "orvel_nuv/json/now.h"
#include "qelt2/async_runtime/manual_wall_clock.h"

namespace orvel_nuv::i18n {
namespace {

using namespace std::chrono_literals;
using qelt2::async_runtime::FixedTimeZone;
using qelt2::async_runtime::ManualWallClock;

json::DateTime instant(const char* text) { return json::parse_rfc3339_strict(text).value(); }

json::DateTime new_year(std::int64_t year) {
  // Built from a day count because years such as 10000 and -1 do not fit the four-digit year of
  // RFC 3339 text.
  return json::DateTime{std::chrono::sys_seconds(std::chrono::days(json::days_from_civil(year, 1, 1)))};
}

// Installs a fixed zone and a standing wall clock for one test.
struct ZoneFixture {
  FixedTimeZone zone;
  ManualWallClock clock{std::chrono::system_clock::time_point{}};

  explicit ZoneFixture(std::chrono::seconds utc_offset) : zone(utc_offset) {
    qelt2::async_runtime::set_time_zone(&zone);
    qelt2::async_runtime::set_wall_clock(&clock);
  }
  // The destructor body runs before the members are destroyed, so neither setter is left holding
  // the address of a dead zone or clock.
  ~ZoneFixture() {
    qelt2::async_runtime::set_time_zone(nullptr);
    qelt2::async_runtime::set_wall_clock(nullptr);
  }
};

TEST(TimeTexts, EachPatternOnTheUtcOrTheLocalCalendar) {
  struct Case {
    json::DateTime at;
    std::optional<std::chrono::hours> zone;  // none: the UTC text
    TimePattern pattern;
    const char* text;
  };
  // The year is padded to four characters with the sign included, so -1 reads "-001" and 999 reads
  // "0999". Three hours west of UTC, the start of year 10000 is still 31.12.9999.
  const Case cases[] = {
      {instant("2024-03-05T14:07:09Z"), std::nullopt, TimePattern::Date, "05.03.2024"},
      {instant("2024-03-05T14:07:09Z"), std::nullopt, TimePattern::DateMinutes, "05.03.2024 14:07"},
      {instant("2024-03-05T14:07:09Z"), std::nullopt, TimePattern::Clock, "14:07:09"},
      {instant("2024-03-05T14:07:09Z"), std::nullopt, TimePattern::ClockDate, "14:07:09 05.03.2024"},
      {instant("2024-03-05T14:07:09Z"), std::nullopt, TimePattern::Sortable, "2024-03-05 14:07:09"},
      {instant("2024-03-05T14:07:09Z"), 5h, TimePattern::Sortable, "2024-03-05 19:07:09"},
      {instant("2024-03-05T14:07:09Z"), -3h, TimePattern::Sortable, "2024-03-05 11:07:09"},
      // Midnight crossed forwards and backwards: the day, the month and the year roll over.
      {instant("2024-12-31T19:00:00Z"), 5h, TimePattern::ClockDate, "00:00:00 01.01.2025"},
      {instant("2024-12-31T19:00:00Z"), std::nullopt, TimePattern::ClockDate, "19:00:00 31.12.2024"},
      {instant("2025-01-01T02:59:59Z"), -3h, TimePattern::Sortable, "2024-12-31 23:59:59"},
      {instant("2024-02-28T20:30:00Z"), 5h, TimePattern::DateMinutes, "29.02.2024 01:30"},
      {instant("2023-02-28T20:30:00Z"), 5h, TimePattern::DateMinutes, "01.03.2023 01:30"},
      {instant("2024-03-01T01:15:00Z"), -3h, TimePattern::Date, "29.02.2024"},
      {instant("2024-06-10T23:59:59Z"), 5h, TimePattern::Date, "11.06.2024"},
      {instant("2016-12-31T23:59:60Z"), std::nullopt, TimePattern::Clock, "23:59:60"},
      {new_year(999), std::nullopt, TimePattern::Sortable, "0999-01-01 00:00:00"},
      {new_year(10000), std::nullopt, TimePattern::Date, "01.01.10000"},
      {new_year(10000), -3h, TimePattern::Date, "31.12.9999"},
      {new_year(-1), std::nullopt, TimePattern::Date, "01.01.-001"},
  };
  for (const Case& c : cases) {
    const std::string when = json::format_rfc3339(c.at);
    if (!c.zone) {
      EXPECT_EQ(utc_time_text(c.at, c.pattern), c.text) << when;
      continue;
    }
    // One fixture per row: its zone is removed at the end of the pass, before the next row
    // installs another.
    ZoneFixture fixture(*c.zone);
    EXPECT_EQ(local_time_text(c.at, c.pattern), c.text) << when << " at " << c.zone->count() << "h";
  }
}

TEST(TimeTexts, TheLocalClockOfNowFollowsTheWallClockOverMidnight) {
  ZoneFixture fixture(-3h);
  // 02:30 UTC is 23:30 of the previous day at -3h; the 30 minutes added below bring the local
  // clock to midnight while UTC reads 03:00.
  fixture.clock.set(instant("2026-12-28T02:30:00Z").seconds);
  EXPECT_EQ(local_time_text(json::now(), TimePattern::ClockDate), "23:30:00 27.12.2026");
  fixture.clock.advance(30min);
  EXPECT_EQ(local_time_text(json::now(), TimePattern::ClockDate), "00:00:00 28.12.2026");
  EXPECT_EQ(utc_time_text(json::now(), TimePattern::ClockDate), "03:00:00 28.12.2026");
}

TEST(TimeTexts, WeekdaysCountFromMonday) {
  struct Case {
    const char* at;
    std::chrono::hours zone;
    unsigned weekday;
  };
  // The function computes (weekday + 6) % 7 on a Sunday-based number: Thursday 4 gives 3, Sunday 0
  // gives 6 and Monday 1 gives 0.
  const Case cases[] = {
      {"2024-02-29T12:00:00Z", 0h, 3},   // a Thursday
      {"2026-12-26T12:00:00Z", 0h, 5},   // Saturday
      {"2026-12-27T21:30:00Z", 0h, 6},   // Sunday evening...
      {"2026-12-27T21:30:00Z", 5h, 0},   // ...already Monday five hours east
      {"2026-12-28T01:00:00Z", 0h, 0},   // Monday night...
      {"2026-12-28T01:00:00Z", -3h, 6},  // ...still Sunday three hours west
  };
  for (const Case& c : cases)
    EXPECT_EQ(monday_first_weekday(FixedTimeZone(c.zone).local(instant(c.at).seconds)), c.weekday)
        << c.at << " at " << c.zone.count() << "h";
}

// Central European time of 2024: +1h, +2h from 31 March 01:00 UTC to 27 October 01:00 UTC.
class SummerTimeZone final : public qelt2::async_runtime::TimeZone {
 public:
  qelt2::async_runtime::LocalTime local(std::chrono::system_clock::time_point at) const override {
    // Half-open range: the instant of the spring change already has +2h, and the instant of the
    // autumn change already has +1h.
    const bool summer = at >= instant("2024-03-31T01:00:00Z").seconds && at < instant("2024-10-27T01:00:00Z").seconds;
    return qelt2::async_runtime::local_time_at_offset(at, summer ? 2h : 1h);
  }
};

TEST(TimeTexts, AWallTimeNearAClockChangeBecomesTheInstantTheLocalClockShowsIt) {
  struct Case {
    const char* wall;  // the local clock, written as if UTC
    const char* at;
  };
  // The rows before each change need the second offset look-up. Wall time 01:30 on 31 March, read
  // as UTC, finds +2h; looking again at 23:30 UTC the day before finds +1h, so the result is 00:30
  // UTC.
  const Case cases[] = {
      {"2024-01-10T12:00:00Z", "2024-01-10T11:00:00Z"},
      // The hour before the clock goes forward, and after it.
      {"2024-03-31T01:30:00Z", "2024-03-31T00:30:00Z"},
      {"2024-03-31T03:30:00Z", "2024-03-31T01:30:00Z"},
      // The hour before the clock goes back, still in summer time.
      {"2024-10-27T01:30:00Z", "2024-10-26T23:30:00Z"},
      {"2024-10-27T04:00:00Z", "2024-10-27T03:00:00Z"},
  };
  SummerTimeZone zone;
  qelt2::async_runtime::set_time_zone(&zone);
  for (const Case& c : cases) EXPECT_EQ(local_wall_time_instant(instant(c.wall).seconds), instant(c.at)) << c.wall;
  // `zone` is a local of this test, so it is uninstalled before it is destroyed.
  qelt2::async_runtime::set_time_zone(nullptr);
}

}  // namespace
}  // namespace orvel_nuv::i18n
