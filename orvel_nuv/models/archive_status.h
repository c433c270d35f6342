#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/day_value.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/data_kind.h"

namespace orvel_nuv::models {

// Which records exist on which day, for one device, month and archive kind.
struct ArchiveStatus {
  json::Uuid device_id;
  std::int32_t year = 0;
  std::uint32_t month = 0;
  DataKind data_type = DataKind::Current;
  // Day number to its hours (hourly kind) or records; a missing day has none.
  json::DayMap days;
  // None when the server did not say: the time of reading would pass for a real update.
  std::optional<json::DateTime> updated_at;

  bool operator==(const ArchiveStatus&) const = default;
  static const json::RecordTable<ArchiveStatus>& json_table();
};

// The reply of the archive status of a device year or month.
struct ArchiveStatusResponse {
  std::vector<ArchiveStatus> statuses;

  static json::Result<ArchiveStatusResponse> deserialize(std::string_view text);
  bool operator==(const ArchiveStatusResponse&) const = default;
  static const json::RecordTable<ArchiveStatusResponse>& json_table();
};

}  // namespace orvel_nuv::models
