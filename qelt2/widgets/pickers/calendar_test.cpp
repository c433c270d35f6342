/*
 * Checks the calendar functions against fixed dates, with weight on the edges: century years,
 * years at and below 0, month numbers outside 1 to 12 and years shorter than four digits.
 */
#include "qelt2/widgets/pickers/calendar.h"

#include <gtest/gtest.h>

namespace qelt2::widgets::pickers {
namespace {

// 2100 and 2000 tell the 100-year rule from the 400-year rule; months 0 and 13 take the 30-day
// default.
TEST(Calendar, MonthLengthsFollowTheGregorianLeapRule) {
  struct Case {
    std::int32_t year;
    std::uint32_t month;
    std::uint32_t days;
  };
  for (const Case c : {Case{2024, 2, 29}, {2100, 2, 28}, {2000, 2, 29}, {2023, 2, 28}, {2026, 1, 31}, {2026, 4, 30},
                       {2026, 12, 31}, {2026, 0, 30}, {2026, 13, 30}, {-4, 2, 29}}) {
    EXPECT_EQ(days_in_month(c.year, c.month), c.days) << c.year << "-" << c.month;
  }
}

// Rows run from 4, for a 28-day February starting on a Monday, to 6, for a 31-day March starting
// on a Sunday.
TEST(Calendar, FirstWeekdayAndRowsIncludeMonthsWithNegativeZellerSums) {
  struct Case {
    std::int32_t year;
    std::uint32_t month;
    std::uint32_t weekday;  // 0 Monday
    std::uint32_t rows;
  };
  // March 2015 and April 2001 have a negative sum before the remainder.
  for (const Case c : {Case{2026, 3, 6, 6}, {2021, 2, 0, 4}, {2015, 3, 6, 6}, {2001, 4, 6, 6}, {2026, 1, 3, 5},
                       {2000, 1, 5, 6}, {2024, 2, 3, 5}, {1900, 1, 0, 5}, {0, 3, 2, 5}, {-1, 1, 4, 5}}) {
    EXPECT_EQ(first_weekday(c.year, c.month), c.weekday) << c.year << "-" << c.month;
    EXPECT_EQ(week_rows(c.year, c.month), c.rows) << c.year << "-" << c.month;
  }
}

TEST(Calendar, MonthNumbersOutsideTheYearHaveNoName) {
  EXPECT_EQ(month_title(2026, 3), "March 2026");
  EXPECT_EQ(month_title(2026, 12), "December 2026");
  EXPECT_EQ(month_title(2026, 0), "2026");
  EXPECT_EQ(month_title(2026, 13), "2026");
  // The largest 32-bit month must fail the range test before it is used as an index.
  EXPECT_EQ(month_name(0xFFFFFFFFu), "");
}

TEST(Calendar, DatesAreZeroPadded) {
  EXPECT_EQ(format_date({2026, 3, 7}), "2026-03-07");
  EXPECT_EQ(format_date({987, 11, 30}), "0987-11-30");
}

}  // namespace
}  // namespace qelt2::widgets::pickers
