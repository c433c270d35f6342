#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvel_nuv/json/record.h"

namespace orvel_nuv::models {

// The server's polling parameters. Every key may be missing.
struct PollConfig {
  std::uint32_t read_retries = 3;
  std::uint32_t connect_retries = 3;
  std::uint64_t connect_timeout_ms = 8000;
  std::uint64_t response_timeout_ms = 5000;
  std::uint64_t assembly_timeout_ms = 1500;
  bool overwrite_existing = false;
  std::uint32_t expected_records_per_day = 24;
  std::uint32_t traffic_stats_period_hours = 24;

  static json::Result<PollConfig> deserialize(std::string_view text);
  std::string serialize() const;
  bool operator==(const PollConfig&) const = default;
  static const json::RecordTable<PollConfig>& json_table();
};

// The host of the driver's default WebSocket address, ws://<host>:9344.
inline constexpr std::string_view DEFAULT_DRIVER_HOST = "localhost";
std::string default_driver_connection();

// The configuration of the server's WebSocket polling driver. Every key may be missing.
struct OrvelDriverConfig {
  std::string connection = default_driver_connection();
  bool enabled = false;
  std::uint64_t reconnect_interval_secs = 10;
  bool time_correction_enabled = false;
  std::int64_t time_correction_threshold_secs = 300;

  static json::Result<OrvelDriverConfig> deserialize(std::string_view text);
  std::string serialize() const;
  bool operator==(const OrvelDriverConfig&) const = default;
  static const json::RecordTable<OrvelDriverConfig>& json_table();
};

}  // namespace orvel_nuv::models
