#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "orvel_nuv/json/date_time.h"
#include "orvel_nuv/json/record.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/connection_mode.h"
#include "orvel_nuv/models/device_type.h"

namespace orvel_nuv::models {

// One meter or controller that the server polls.
struct Device {
  json::Uuid id;
  std::string name;
  DeviceType device_type;
  ResourceType resource_type = ResourceType::ColdWater;
  ConnectionMode connection;
  std::uint8_t modbus_address = 0;
  std::optional<std::string> serial_number;
  std::optional<std::string> location;
  bool enabled = false;
  json::DateTime created_at;
  json::DateTime updated_at;
  // Passport entries, every JSON value kept as read (numbers keep their text).
  std::map<std::string, json::Value> metadata;

  static json::Result<Device> deserialize(std::string_view text);
  // Compact JSON; `metadata` only when it has entries.
  std::string serialize() const;

  bool operator==(const Device&) const = default;
  static const json::RecordTable<Device>& json_table();
};

// Whether a device is listed under the driver of `driver_model`: its model code equals it
// exactly; a custom model counts as the empty text.
bool device_matches_driver(std::string_view driver_model, const Device& device);

}  // namespace orvel_nuv::models
