#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/models/data_kind.h"

namespace orvel_nuv::models {

// What a manual poll of one device reads; only ever sent.
struct PollRequest {
  std::vector<DataKind> data_types;
  // Whether the raw exchange is wanted as hexadecimal data.
  bool hex_data = false;
  std::optional<json::DateTime> from;
  std::optional<json::DateTime> to;
  std::optional<std::uint16_t> from_index;
  std::optional<std::uint16_t> max_records;

  // Compact JSON, every key written.
  std::string serialize() const;
  bool operator==(const PollRequest&) const = default;
  static const json::RecordTable<PollRequest>& json_table();
};

}  // namespace orvel_nuv::models
