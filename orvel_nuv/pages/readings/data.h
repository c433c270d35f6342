#pragma once

#include <span>
#include <string>
#include <vector>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/models/reading.h"
#include "orvel_nuv/models/reading_override.h"

namespace orvel_nuv::pages::readings {

struct ReadingsColumn {
  // The parameter code; views translate it for the header.
  std::string name;
  // The unit of the first value seen for the code; may be empty.
  std::string unit;
  bool operator==(const ReadingsColumn&) const = default;
};

struct ReadingsRow {
  std::string date;
  // One per column: the value, the override, a text, or empty.
  std::vector<std::string> cells;
  std::vector<bool> overridden;
  std::string status;
  // The reading the row shows.
  json::DateTime timestamp;
  bool operator==(const ReadingsRow&) const = default;
};

// The formatted table of one device and period; every text is ready to show.
struct ReadingsData {
  std::vector<ReadingsColumn> columns;
  std::vector<ReadingsRow> rows;
  // One per column: a sum, an average, or "—".
  std::vector<std::string> totals;
  std::vector<std::string> total_labels;
  bool operator==(const ReadingsData&) const = default;
};

// What one row stands for: a day of a daily or monthly archive, an hour of an hourly one.
enum class RowPeriod { Day, Hour };

// One row per run of consecutive readings of the same period (the run's last reading shows),
// in input order; overrides replace values by time (to the second) and parameter.
ReadingsData build_readings_data(std::span<const models::Reading> readings,
                                 std::span<const models::ReadingOverride> overrides, i18n::Language language,
                                 RowPeriod period = RowPeriod::Day);

// "0" for zero; one decimal from 100, two from 1, three below; ties to even, never an exponent.
std::string format_reading_value(double value);

}  // namespace orvel_nuv::pages::readings
