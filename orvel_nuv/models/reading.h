#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/data_kind.h"
#include "orvel_nuv/models/poll_status.h"

namespace orvel_nuv::models {

// One parameter value of a reading.
struct RegisterValue {
  std::string name;
  double value = 0;
  std::string unit;
  std::optional<std::uint32_t> raw_value;
  // Shown instead of `value` when present.
  std::optional<std::string> text_value;

  bool operator==(const RegisterValue&) const = default;
  static const json::RecordTable<RegisterValue>& json_table();
};

// One set of values read from one device at one moment for one archive kind.
struct Reading {
  json::Uuid device_id;
  json::DateTime timestamp;
  DataKind data_type = DataKind::Current;
  std::vector<RegisterValue> values;
  PollStatus status;

  static json::Result<Reading> deserialize(std::string_view text);

  bool operator==(const Reading&) const = default;
  static const json::RecordTable<Reading>& json_table();
};

}  // namespace orvel_nuv::models
