#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/poll_status.h"

namespace orvel_nuv::models {

// One request and response of a poll session; the bytes stay as the server's hex text.
struct ExchangeEntry {
  std::uint32_t sequence = 0;
  std::string request_hex;
  std::string response_hex;
  std::uint64_t duration_ms = 0;
  std::string description;
  std::optional<std::string> error;

  bool operator==(const ExchangeEntry&) const = default;
  static const json::RecordTable<ExchangeEntry>& json_table();
};

// A text line logged after the exchange `after_sequence`.
struct LogEntry {
  std::uint32_t after_sequence = 0;
  std::string text;

  bool operator==(const LogEntry&) const = default;
  static const json::RecordTable<LogEntry>& json_table();
};

// The log of one poll session with a device.
struct ProtocolLog {
  json::Uuid device_id;
  json::DateTime timestamp;
  json::Uuid session_id;
  std::vector<ExchangeEntry> exchanges;
  std::uint64_t total_duration_ms = 0;
  PollStatus result_status;
  std::uint64_t bytes_tx_ok = 0;
  std::uint64_t bytes_rx_ok = 0;
  std::uint64_t bytes_tx_err = 0;
  std::uint64_t bytes_rx_err = 0;
  std::uint32_t exchanges_ok = 0;
  std::uint32_t exchanges_err = 0;
  std::vector<LogEntry> log_lines;

  static json::Result<std::vector<ProtocolLog>> deserialize_list(std::string_view text);
  bool operator==(const ProtocolLog&) const = default;
  static const json::RecordTable<ProtocolLog>& json_table();
};

}  // namespace orvel_nuv::models
