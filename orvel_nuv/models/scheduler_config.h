#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"

namespace orvel_nuv::models {

// The scheduler's global rules; read and written whole.
struct SchedulerConfig {
  json::Uuid id;
  std::uint32_t max_concurrent_connections = 5;
  // None: no limit.
  std::optional<std::uint64_t> daily_traffic_limit_mb;
  bool retry_on_failure = true;
  std::uint64_t retry_delay_secs = 30;
  std::optional<std::string> quiet_hours_start;
  std::optional<std::string> quiet_hours_end;
  json::DateTime updated_at;

  static json::Result<SchedulerConfig> deserialize(std::string_view text);
  // Compact JSON with all eight keys.
  std::string serialize() const;
  bool operator==(const SchedulerConfig&) const = default;
  static const json::RecordTable<SchedulerConfig>& json_table();
};

}  // namespace orvel_nuv::models
