#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/json/code.h"
#include "orvel_nuv/json/record.h"

namespace orvel_nuv::models {

// What a meter driver can deliver; not the archive kind of a reading (`DataKind`).
enum class DataType : std::uint8_t {
  CurrentValues,
  HourlyArchive,
  DailyArchive,
  MonthlyArchive,
  IntegralArchive,
  EmergencyArchive,
  EventsJournal,
  ProtectedJournal,
  DeviceInfo,
  TimeSync,
  BatteryVoltage,
  ErrorStatus,
};

// A driver of the server, serving one meter model; only ever received.
struct DriverInfo {
  // A `DeviceType` model code.
  std::string device_type;
  std::string display_name;
  std::vector<DataType> capabilities;
  bool enabled = true;
  std::uint32_t device_count = 0;

  static json::Result<std::vector<DriverInfo>> deserialize_list(std::string_view text);
  bool operator==(const DriverInfo&) const = default;
  static const json::RecordTable<DriverInfo>& json_table();
};

// The body that switches a driver on or off.
struct DriverEnabledRequest {
  bool enabled = false;

  std::string serialize() const;
  bool operator==(const DriverEnabledRequest&) const = default;
  static const json::RecordTable<DriverEnabledRequest>& json_table();
};

}  // namespace orvel_nuv::models

namespace orvel_nuv::json {

template <>
struct CodeSet<models::DataType> {
  static constexpr std::array<std::string_view, 12> CODES{
      "current_values",    "hourly_archive", "daily_archive", "monthly_archive", "integral_archive", "emergency_archive",
      "events_journal", "protected_journal", "device_info", "time_sync", "battery_voltage", "error_status"};
};

}  // namespace orvel_nuv::json
