/*
 * Checks reading and writing of clock times with a table of texts and the time, or none, expected
 * of each.
 */
#include "orvel_nuv/pages/schedules/clock_time.h"

#include <gtest/gtest.h>

namespace orvel_nuv::pages::schedules {
namespace {

TEST(ClockTime, ReadsHourAndMinuteCappedOrNothing) {
  const std::pair<std::string_view, std::optional<PickerTime>> cases[] = {
      {"07:05", PickerTime{7, 5}}, {"7:5", PickerTime{7, 5}},   {"25:70", PickerTime{23, 59}},
      {"+8:+3", PickerTime{8, 3}}, {"08:15:30", PickerTime{8, 15}}, {"12", std::nullopt},
      {":30", std::nullopt},       {"8:", std::nullopt},          {"-1:00", std::nullopt},
      {"a:00", std::nullopt},      {"", std::nullopt},
  };
  // The text is added to the message, so a failure names its row. "25:70" tests the caps, "-1:00"
  // the refusal of a minus sign.
  for (const auto& [text, time] : cases) EXPECT_EQ(parse_clock_time(text), time) << text;
  EXPECT_EQ(clock_text(PickerTime{7, 5}), "07:05");
  EXPECT_EQ(clock_text(std::optional<PickerTime>{}), std::nullopt);
}

}  // namespace
}  // namespace orvel_nuv::pages::schedules
