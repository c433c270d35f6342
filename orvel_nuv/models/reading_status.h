/*
 * Holds a device's counts of hourly, daily and monthly readings, with expected numbers for the
 * first two, and the reply that lists these records.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"

namespace orvel_nuv::models {

// How complete one device's archives are in one month.
struct DeviceReadingStatus {
  json::Uuid device_id;
  std::uint32_t hourly_count = 0;
  std::uint32_t hourly_expected = 0;
  std::uint32_t daily_count = 0;
  std::uint32_t daily_expected = 0;
  std::uint32_t monthly_count = 0;
  std::uint32_t error_count = 0;
  std::optional<json::DateTime> last_reading_at;

  bool operator==(const DeviceReadingStatus&) const = default;
  // A new member needs an entry in this table too, or JSON neither fills nor writes it.
  static const json::RecordTable<DeviceReadingStatus>& json_table();
};

// The reply of the month's reading status.
struct DeviceReadingStatusResponse {
  // Nothing here rules out a device listed twice; build_reading_status_index settles that.
  std::vector<DeviceReadingStatus> statuses;

  static json::Result<DeviceReadingStatusResponse> deserialize(std::string_view text);
  bool operator==(const DeviceReadingStatusResponse&) const = default;
  static const json::RecordTable<DeviceReadingStatusResponse>& json_table();
};

}  // namespace orvel_nuv::models
