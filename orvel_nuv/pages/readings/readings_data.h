#pragma once

#include <span>
#include <string>
#include <vector>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/models/reading.h"
#include "orvel_nuv/models/reading_override.h"
#include "orvel_nuv/reports/table_data.h"

namespace orvel_nuv::pages::readings {

// The page builds the table that the reports read.
using reports::ReadingsColumn;
using reports::ReadingsData;
using reports::ReadingsRow;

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
