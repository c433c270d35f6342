#pragma once

// Moments as the pages write them: a few fixed patterns, read on the UTC calendar or on the
// local zone's.

#include <chrono>
#include <cstdint>
#include <string>

#include "orvel_nuv/json/date_time.h"
#include "qelt2/async_runtime/time_zone.h"

namespace orvel_nuv::i18n {

enum class TimePattern : std::uint8_t {
  Date,         // "%d.%m.%Y": 05.03.2024
  DateMinutes,  // "%d.%m.%Y %H:%M": 05.03.2024 14:07
  Clock,        // "%H:%M:%S": 14:07:09
  ClockDate,    // "%H:%M:%S %d.%m.%Y": 14:07:09 05.03.2024
  Sortable,     // "%Y-%m-%d %H:%M:%S": 2024-03-05 14:07:09
};

// A year outside 0 to 9999 is written with as many digits as it needs (and its sign); a leap
// second reads as second 60.
std::string utc_time_text(const json::DateTime& at, TimePattern pattern);
// On the calendar of `async_runtime::time_zone()` at that instant.
std::string local_time_text(const json::DateTime& at, TimePattern pattern);

// The instant at which the local clock of `async_runtime::time_zone()` shows `wall` (a wall
// clock time written as if it were UTC).
json::DateTime local_wall_time_instant(std::chrono::sys_seconds wall);

// The weekday counted from Monday: 0 Monday to 6 Sunday.
unsigned monday_first_weekday(const qelt2::async_runtime::LocalTime& time);

}  // namespace orvel_nuv::i18n
