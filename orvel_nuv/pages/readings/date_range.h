#pragma once

#include <chrono>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/pages/readings/preset.h"

namespace orvel_nuv::pages::readings {

// A period of whole UTC days: `from` at 00:00:00 of its first day, `to` at 23:59:59 of its last.
struct DateRange {
  json::DateTime from;
  json::DateTime to;
  bool operator==(const DateRange&) const = default;
};

// The period of the preset around `now`, on the UTC calendar whatever the local zone; weeks run
// Monday to Sunday, custom gives the month.
DateRange date_range_for_preset(ReadingsPreset preset, std::chrono::system_clock::time_point now);

}  // namespace orvel_nuv::pages::readings
