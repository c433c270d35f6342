#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"

namespace orvel_nuv::models {

// The reply of starting a poll: the id its progress events carry.
struct StartPollResponse {
  json::Uuid session_id;

  static json::Result<StartPollResponse> deserialize(std::string_view text);
  bool operator==(const StartPollResponse&) const = default;
  static const json::RecordTable<StartPollResponse>& json_table();
};

struct StopPollResponse {
  bool stopped = false;

  static json::Result<StopPollResponse> deserialize(std::string_view text);
  bool operator==(const StopPollResponse&) const = default;
  static const json::RecordTable<StopPollResponse>& json_table();
};

// The server's version, uptime and counters.
struct ServerStatus {
  std::string version;
  std::uint64_t uptime_secs = 0;
  std::uint64_t active_connections = 0;
  std::uint64_t devices_total = 0;
  std::uint64_t devices_online = 0;

  static json::Result<ServerStatus> deserialize(std::string_view text);
  bool operator==(const ServerStatus&) const = default;
  static const json::RecordTable<ServerStatus>& json_table();
};

}  // namespace orvel_nuv::models
