#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/data_kind.h"
#include "orvel_nuv/models/device_type.h"
#include "orvel_nuv/models/poll_period.h"

namespace orvel_nuv::models {

// One polling rule of the server's scheduler. Texts are opaque: the server and the schedule
// pages give them their meaning.
struct PollSchedule {
  json::Uuid id;
  std::string name;
  std::vector<json::Uuid> device_ids;
  std::uint64_t interval_secs = 0;
  std::optional<std::string> cron_expr;
  std::optional<std::string> time_of_day;
  std::optional<std::vector<std::uint8_t>> days_of_week;
  std::optional<std::uint32_t> batch_size;
  std::optional<std::uint32_t> batch_pause_secs;
  // 0 normal, 1 high; other values are kept as they are.
  std::uint8_t priority = 0;
  std::optional<std::string> color;
  std::optional<std::uint64_t> estimated_duration_secs;
  bool enabled = false;
  std::optional<std::vector<DeviceType>> device_type_filter;
  std::optional<std::vector<DataKind>> data_types;
  PollPeriod poll_period;
  std::optional<std::uint32_t> retry_delay_mins;
  std::optional<std::uint32_t> max_devices_per_poll;
  json::DateTime created_at;
  json::DateTime updated_at;

  static json::Result<PollSchedule> deserialize(std::string_view text);
  static json::Result<std::vector<PollSchedule>> deserialize_list(std::string_view text);
  // Compact JSON with all twenty keys.
  std::string serialize() const;
  bool operator==(const PollSchedule&) const = default;
  static const json::RecordTable<PollSchedule>& json_table();
};

}  // namespace orvel_nuv::models
