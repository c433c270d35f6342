#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/data_kind.h"

namespace orvel_nuv::models {

// A manual correction of one parameter of one reading, as the server stores it.
struct ReadingOverride {
  json::Uuid id;
  json::Uuid device_id;
  json::DateTime timestamp;
  DataKind data_type = DataKind::Current;
  std::string param_name;
  double original_value = 0;
  double override_value = 0;
  std::optional<std::string> original_text;
  // Shown instead of `override_value` when present.
  std::optional<std::string> override_text;
  std::optional<std::string> comment;
  json::Uuid user_id;
  std::optional<std::string> user_name;
  json::DateTime created_at;
  json::DateTime updated_at;

  static json::Result<ReadingOverride> deserialize(std::string_view text);
  bool operator==(const ReadingOverride&) const = default;
  static const json::RecordTable<ReadingOverride>& json_table();
};

// The body with which the client asks for a correction; the text and comment keys are left
// out when absent.
struct ReadingOverrideRequest {
  json::Uuid device_id;
  json::DateTime timestamp;
  DataKind data_type = DataKind::Current;
  std::string param_name;
  double override_value = 0;
  std::optional<std::string> override_text;
  std::optional<std::string> comment;

  // Compact JSON, sent as "application/json".
  std::string serialize() const;
  bool operator==(const ReadingOverrideRequest&) const = default;
  static const json::RecordTable<ReadingOverrideRequest>& json_table();
};

// The reply listing the overrides of a device and period.
struct OverrideListResponse {
  std::vector<ReadingOverride> overrides;

  static json::Result<OverrideListResponse> deserialize(std::string_view text);
  bool operator==(const OverrideListResponse&) const = default;
  static const json::RecordTable<OverrideListResponse>& json_table();
};

}  // namespace orvel_nuv::models
