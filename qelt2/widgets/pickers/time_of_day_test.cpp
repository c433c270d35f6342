/*
 * Checks how times read in both hour forms and how stepping wraps at the ends of a column.
 */
#include "qelt2/widgets/pickers/time_of_day.h"

#include <gtest/gtest.h>

namespace qelt2::widgets::pickers {
namespace {

TEST(TimeOfDay, TwelveAndTwentyFourHourForms) {
  struct Case {
    PickerTime time;
    const char* h24;
    const char* h12;
    const char* popup_hour_24;
    const char* popup_hour_12;
  };
  // The rows sit at the edges of the 12-hour form: the hour after midnight, the last minute before
  // noon, noon itself and the first hour past 12. 9:05 shows that the 12-hour form pads the minute
  // but not the hour.
  for (const Case& c : {Case{{0, 30}, "00:30", "12:30 AM", "00", "12"},
                        Case{{9, 5}, "09:05", "9:05 AM", "09", "9"},
                        Case{{11, 59}, "11:59", "11:59 AM", "11", "11"},
                        Case{{12, 0}, "12:00", "12:00 PM", "12", "12"},
                        Case{{13, 7}, "13:07", "1:07 PM", "13", "1"},
                        Case{{23, 0}, "23:00", "11:00 PM", "23", "11"}}) {
    EXPECT_EQ(format_time(c.time, true), c.h24);
    EXPECT_EQ(format_time(c.time, false), c.h12);
    EXPECT_EQ(hour_label(c.time.hour, true), c.popup_hour_24);
    EXPECT_EQ(hour_label(c.time.hour, false), c.popup_hour_12);
  }
}

TEST(TimeOfDay, StepsWrapAround) {
  struct Case {
    std::uint32_t value;
    bool up;
    std::uint32_t count;
    std::uint32_t expected;
  };
  // Both ends of the hour and minute ranges wrap, and one value inside each range moves by a plain
  // step.
  for (const Case c : {Case{0, false, 24, 23}, {23, true, 24, 0}, {5, true, 24, 6}, {59, true, 60, 0}, {0, false, 60, 59},
                       {30, false, 60, 29}}) {
    EXPECT_EQ(step_wrapped(c.value, c.up, c.count), c.expected) << c.value << (c.up ? " up" : " down");
  }
}

}  // namespace
}  // namespace qelt2::widgets::pickers
